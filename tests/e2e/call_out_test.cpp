#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <vector>

#include "core/game_time_manger.h"
#include "core/state_storage.h"
#include "engine/time/time.h"
#include "engine/waypoint/waypoint_mover.h"
#include "simulation/fireman.h"
#include "simulation/garage.h"
#include "simulation/hotline_room.h"
#include "simulation/player_manager.h"
#include "support/booted_station_fixture.h"
#include "wiring/game_controller.h"

namespace {

using State = PlayerActionState;

class CallOut : public StationFixture {
 protected:
  // A player past the tutorial on map 101, with the truck's crew out of the queue.
  void BootPastTheTutorial() {
    engine::Random::Seed(1234);
    BootIntoGame();
    FinishTutorial();
    Map().SaveMapData();
    ASSERT_TRUE(Restart());
    ASSERT_TRUE(StepUntil([&] { return InGame(); }));
    StepSeconds(6);
    ASSERT_TRUE(CPlayerManager::GetInstance().GetPlayer(RoleType_Enum::FiremanType, crew));
    ASSERT_EQ(crew.size(), 4u);
  }
  static CGarage* Garage() { return dynamic_cast<CGarage*>(Building(101)); }
  static CHotlineRoom* Hotline() { return dynamic_cast<CHotlineRoom*>(Building(102)); }
  std::vector<CPlayerBase*> crew;
};

TEST_F(CallOut, AWholeCallOutRunsThroughEveryStateAndPaysOnce) {
  BootPastTheTutorial();
  CGarage* garage = Garage();
  CHotlineRoom* room = Hotline();
  ASSERT_TRUE(garage && room);
  int trips = -1;
  garage->CheckFireTruckAttendanceTaskState(trips);
  ASSERT_EQ(trips, 0);
  ASSERT_TRUE(garage->FireTruckDictionary.count(1100));
  const std::int64_t pay = garage->CalculationBuildingTotalMoney();
  // No hourly credit in between: every coin that comes is the trip's.
  CGameTimeManger::GetInstance().SetFixedIncomeUpdateAction({});
  ASSERT_GT(pay, 0);

  std::map<std::uint32_t, std::vector<State>> seen;
  auto record = [&] {
    for (CPlayerBase* f : crew) {
      auto& s = seen[f->PlayerID()];
      if (s.empty() || s.back() != f->PlayerAction()) s.push_back(f->PlayerAction());
    }
  };
  room->CurFireAttendanceNumber = 0;
  room->RefreshAttendanceNumber(1, BuildingType_Enum::GarageType);
  ASSERT_TRUE(StepUntil([&] { record(); return !garage->FireTruckDictionary[1100].empty(); }, 30));
  EXPECT_EQ(room->CurFireAttendanceNumber, 0) << "the call was taken off once";
  const std::int64_t coins = Player().PlayerCoin();
  engine::Object* parked = Item(101, 1100)->FurnitureObject.Get();
  bool drove = false;
  ASSERT_TRUE(StepUntil(
      [&] {
        record();
        if (!parked->activeSelf()) drove = true;
        const bool home = garage->FireTruckDictionary[1100].empty();
        if (!home) {
          EXPECT_EQ(Player().PlayerCoin(), coins) << "nothing is paid while the crew is out";
        }
        return home || Player().PlayerCoin() != coins;
      },
      30 * 180));
  EXPECT_TRUE(drove) << "the truck drove out";
  EXPECT_TRUE(garage->FireTruckDictionary[1100].empty()) << "home exactly when paid";
  EXPECT_TRUE(parked->activeSelf());
  EXPECT_EQ(Player().PlayerCoin(), coins + pay);
  EXPECT_EQ(garage->CurFireTruckAttendanceCount, 1);
  int saved = 0;
  StateStorage::TryLoadData<int>(garage->AttendanceCountKey, saved);
  EXPECT_EQ(saved, 1);

  // Back through the gear and a rest room to idle.
  ASSERT_TRUE(StepUntil(
      [&] {
        record();
        return std::all_of(crew.begin(), crew.end(), [&](CPlayerBase* f) { return seen[f->PlayerID()].back() == State::Casual && seen[f->PlayerID()].size() > 2; });
      },
      30 * 240));
  // EndOfAttendance lasts no frame: the cycle's top turns it into Busy at once.
  const std::vector<State> expected = {State::Casual,          State::StartAttendance, State::GetEquipment,
                                       State::ReadyForAttendance, State::FireTruckSetOff, State::EndOfFireTruck,
                                       State::ReturnEquipment, State::Busy,            State::Casual};
  for (CPlayerBase* f : crew) EXPECT_EQ(seen[f->PlayerID()], expected) << "fireman " << f->PlayerID();
}

// The garage keeps its trip buffers from one call-out to the next: the second
// trip must run exactly like the first, with the same crew of four and its own pay.
TEST_F(CallOut, ASecondCallOutRunsLikeTheFirst) {
  BootPastTheTutorial();
  CGarage* garage = Garage();
  CHotlineRoom* room = Hotline();
  ASSERT_TRUE(garage && room);
  int trips = -1;
  garage->CheckFireTruckAttendanceTaskState(trips);
  CGameTimeManger::GetInstance().SetFixedIncomeUpdateAction({});
  // Only the two calls raised here: the desks stay silent.
  for (auto& desk : room->CommanderTimeList) desk.MaxTime = std::numeric_limits<float>::max();
  const std::int64_t pay = garage->CalculationBuildingTotalMoney();
  // The crew's rest between trips earns too: the trips' own credits are counted.
  std::vector<std::int64_t> paid;
  auto token = Map().FireTruckIncomeAction().Add([&](std::int64_t amount, bool diamonds) {
    if (!diamonds) paid.push_back(amount);
  });
  std::vector<std::uint32_t> ids;
  for (CPlayerBase* f : crew) ids.push_back(f->PlayerID());
  std::sort(ids.begin(), ids.end());

  std::map<std::uint32_t, std::vector<State>> seen;
  std::vector<std::vector<std::uint32_t>> dispatched;
  bool out = false;
  room->CurFireAttendanceNumber = 0;
  room->RefreshAttendanceNumber(2, BuildingType_Enum::GarageType);
  const std::vector<State> trip = {State::GetEquipment,   State::ReadyForAttendance, State::FireTruckSetOff,
                                   State::EndOfFireTruck, State::ReturnEquipment,    State::Busy,
                                   State::Casual};
  std::vector<State> expected = {State::Casual};
  for (int i = 0; i < 2; ++i) expected.insert(expected.end(), trip.begin(), trip.end());
  ASSERT_TRUE(StepUntil(
      [&] {
        for (CPlayerBase* f : crew) {
          auto& s = seen[f->PlayerID()];
          // StartAttendance may last no frame: the cycle's top can turn it into
          // GetEquipment in the frame the call-out starts, as routines fall.
          const State now = f->PlayerAction();
          if (now != State::StartAttendance && (s.empty() || s.back() != now)) s.push_back(now);
        }
        const auto& onBoard = garage->FireTruckDictionary[1100];
        if (!onBoard.empty() && !out) dispatched.push_back(onBoard);
        out = !onBoard.empty();
        return std::all_of(crew.begin(), crew.end(), [&](CPlayerBase* f) { return seen[f->PlayerID()].size() >= expected.size(); });
      },
      30 * 900));
  ASSERT_EQ(dispatched.size(), 2u);
  for (const auto& sent : dispatched) EXPECT_EQ(sent, ids) << "each trip takes the four, once each";
  for (CPlayerBase* f : crew) EXPECT_EQ(seen[f->PlayerID()], expected) << "fireman " << f->PlayerID();
  EXPECT_EQ(paid, (std::vector<std::int64_t>{pay, pay}));
  EXPECT_EQ(garage->CurFireTruckAttendanceCount, trips + 2);
  EXPECT_EQ(room->CurFireAttendanceNumber, 0);
}

TEST_F(CallOut, DispatchNeedsFourIdleCrewAndAHomeVehicle) {
  BootPastTheTutorial();
  CGarage* garage = Garage();
  CHotlineRoom* room = Hotline();
  // Three idle: the call stays pending.
  crew[0]->SetPlayerAction(State::Busy, {});
  room->CurFireAttendanceNumber = 0;
  room->RefreshAttendanceNumber(2, BuildingType_Enum::GarageType);
  garage->DispatchPass(*room);
  EXPECT_TRUE(garage->FireTruckDictionary[1100].empty());
  EXPECT_EQ(room->CurFireAttendanceNumber, 2);
  // Four idle: the first four of the crew in crew order go, one call.
  crew[0]->SetPlayerAction(State::Casual, {});
  garage->DispatchPass(*room);
  std::vector<std::uint32_t> ids;
  for (CPlayerBase* f : crew) ids.push_back(f->PlayerID());
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(garage->FireTruckDictionary[1100], ids);
  EXPECT_EQ(room->CurFireAttendanceNumber, 1);
  // A vehicle that is out is passed over.
  garage->DispatchPass(*room);
  EXPECT_EQ(room->CurFireAttendanceNumber, 1);
  // Counters stay within 0..99.
  room->RefreshAttendanceNumber(500, BuildingType_Enum::GarageType);
  EXPECT_EQ(room->CurFireAttendanceNumber, 99);
  room->RefreshAttendanceNumber(-500, BuildingType_Enum::GarageType);
  EXPECT_EQ(room->CurFireAttendanceNumber, 0);
  room->RefreshAttendanceNumber(3, BuildingType_Enum::LoungeType);
  EXPECT_EQ(room->GetAttendanceNumber(BuildingType_Enum::LoungeType), 0);
}

TEST_F(CallOut, DesksRaiseCallsOnTheirTimers) {
  // In the tutorial the first desk's first call comes after 1 s.
  BootIntoGame();
  CHotlineRoom* room = Hotline();
  ASSERT_EQ(room->CommanderTimeList.size(), 1u);
  EXPECT_FLOAT_EQ(room->CommanderTimeList[0].MaxTime, 1.0f);
  EXPECT_FALSE(room->GuideHotineTimeState);
  ASSERT_TRUE(StepUntil([&] { return room->CurFireAttendanceNumber + room->CurRescueAttendanceNumber > 0; }, 30 * 3));
  EXPECT_FLOAT_EQ(room->CommanderTimeList[0].MaxTime, room->AttendanceTime()) << "then the room's time";
  engine::Object* board = room->GetBuindingObject().Find("Other/TaskBoard/TextTaskNum").Get();
  ASSERT_NE(board, nullptr);
}

TEST_F(CallOut, LeavingTheMapMidTripPaysNothingAndLeavesNothingRunning) {
  BootPastTheTutorial();
  CGarage* garage = Garage();
  int trips = 0;
  garage->CheckFireTruckAttendanceTaskState(trips);
  Hotline()->RefreshAttendanceNumber(1, BuildingType_Enum::GarageType);
  engine::Object* parked = Item(101, 1100)->FurnitureObject.Get();
  ASSERT_TRUE(StepUntil([&] { return !parked->activeSelf(); }, 30 * 120)) << "the truck left";
  const std::int64_t coins = Player().PlayerCoin();
  CGameController::GetInstance().LoadGameMap();
  EXPECT_EQ(CPlayerManager::GetInstance().AliveDictionary().size(), 0u);
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  StepSeconds(3);
  EXPECT_EQ(Player().PlayerCoin(), coins);
  int saved = -1;
  StateStorage::TryLoadData<int>(Garage()->AttendanceCountKey, saved);
  EXPECT_EQ(saved, trips);
  EXPECT_TRUE(Garage()->FireTruckDictionary[1100].empty());
}

// A saved trip count at its limit (a long game, or an edited save) stays
// there: a return counts no further rather than wrapping below zero.
TEST_F(CallOut, ATripCountAtItsLimitStaysThere) {
  BootPastTheTutorial();
  CGarage* garage = Garage();
  CHotlineRoom* room = Hotline();
  ASSERT_TRUE(garage && room);
  int trips = -1;
  garage->CheckFireTruckAttendanceTaskState(trips);
  StateStorage::SaveData<int>(garage->AttendanceCountKey, std::numeric_limits<int>::max());
  room->CurFireAttendanceNumber = 0;
  room->RefreshAttendanceNumber(1, BuildingType_Enum::GarageType);
  ASSERT_TRUE(StepUntil([&] { return !garage->FireTruckDictionary[1100].empty(); }, 30));
  ASSERT_TRUE(StepUntil([&] { return garage->FireTruckDictionary[1100].empty(); }, 30 * 180));
  int saved = 0;
  StateStorage::TryLoadData<int>(garage->AttendanceCountKey, saved);
  EXPECT_EQ(saved, std::numeric_limits<int>::max());
  EXPECT_EQ(garage->CurFireTruckAttendanceCount, std::numeric_limits<int>::max());
}

}  // namespace

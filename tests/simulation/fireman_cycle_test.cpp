#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <vector>

#include "core/game_main.h"
#include "data/game_data_mgr.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "simulation/building_path_manager.h"
#include "simulation/fireman.h"
#include "simulation/furniture_capacity.h"
#include "simulation/player_manager.h"
#include "support/booted_station_fixture.h"

namespace {

using State = PlayerActionState;

class FiremanCycle : public StationFixture {
 protected:
  void SetUp() override {
    StationFixture::SetUp();
    BootIntoGame();
    TakeCharactersOff();
  }
  // A fireman of the garage made at once, his own cycle stopped: the test drives him.
  CFireman* Still(int home = 101) { return Spawn(home, true); }
  // The same with his cycle running.
  CFireman* Spawn(int home, bool still) {
    auto point = CBuildingPathManager::GetInstance().GetRandSpawnPointTransform(true);
    auto& players = CPlayerManager::GetInstance();
    const std::uint32_t id = players.SpawnPlayer(1, RoleType_Enum::FiremanType, point);
    CPlayerBase* p = nullptr;
    if (!players.GetPlayer(id, p)) return nullptr;
    auto* f = dynamic_cast<CFireman*>(p);
    if (still) GameMain::ST(f->BehaviourLogic());
    const CBuildingData* row = nullptr;
    CGameDataMgr::Instance().BuildingDataMgr.GetBuidingData(home, row);
    f->CurBuildingData = row;
    return f;
  }
  static std::vector<int> Ids(const std::vector<CBuildingBase*>& list) {
    std::vector<int> ids;
    for (CBuildingBase* b : list) ids.push_back(b->BuildingID());
    std::sort(ids.begin(), ids.end());
    return ids;
  }
};

TEST_F(FiremanCycle, TheStateAdvancesAtTheTopAndPicksTheRooms) {
  CFireman* f = Still();
  ASSERT_NE(f, nullptr);
  struct Case {
    State at;
    State becomes;
    std::vector<int> rooms;  // for the state it becomes
  };
  const Case cases[] = {
      {State::Casual, State::Casual, {104}},            // Kind 2
      {State::Busy, State::Casual, {104}},
      {State::StartAttendance, State::GetEquipment, {103}},  // type 6 for a fire garage
      {State::EndOfFireTruck, State::ReturnEquipment, {103}},
      {State::EndOfAttendance, State::Busy, {105, 106}},    // Kind 1
      {State::ReadyForAttendance, State::ReadyForAttendance, {101}},  // his own garage's type
      {State::GetEquipment, State::GetEquipment, {103}},
  };
  for (const Case& c : cases) {
    f->SetPlayerAction(c.at, {});
    f->AdvanceStateAtTop();
    EXPECT_EQ(f->PlayerAction(), c.becomes) << static_cast<int>(c.at);
    EXPECT_EQ(Ids(f->CandidateBuildings()), c.rooms) << static_cast<int>(c.at);
  }
  // Called out or in the truck, he keeps the list found before.
  f->SetPlayerAction(State::GetEquipment, {});
  f->CandidateBuildings();
  f->SetPlayerAction(State::FireTruckSetOff, {});
  EXPECT_EQ(Ids(f->CandidateBuildings()), std::vector<int>{103});
  // Guide mode: busy, the marked one eats, the others shower.
  f->SetPlayerAction(State::Busy, {});
  f->SetGuideInteractiveTime(true, true);
  EXPECT_EQ(Ids(f->CandidateBuildings()), std::vector<int>{105});
  f->SetGuideInteractiveTime(true, false);
  EXPECT_EQ(Ids(f->CandidateBuildings()), std::vector<int>{106});
  // An ambulance garage's man fetches his gear in a rescue equipment room (type 7, none here).
  CFireman* medic = Still(101);
  const CBuildingData* garage = nullptr;
  ASSERT_TRUE(CGameDataMgr::Instance().BuildingDataMgr.GetBuidingData(101, garage));
  CBuildingData eight = *garage;
  eight.BuildingType = 8;
  medic->CurBuildingData = &eight;
  medic->SetPlayerAction(State::GetEquipment, {});
  EXPECT_TRUE(medic->CandidateBuildings().empty());
  // The vehicle item comes with the call.
  CFurniture* truck = Item(101, 1100);
  f->SetPlayerAction(State::StartAttendance, {std::any(truck)});
  EXPECT_EQ(f->CurAttendanceFurniture, truck);
}

TEST_F(FiremanCycle, ALineFillsMovesUpAndACallOutLeavesItExceptAtTheHead) {
  CBuildingBase* lounge = Building(104);
  CFurniture* sofa = Item(104, 4100);
  ASSERT_TRUE(lounge && sofa);
  // A line of three places in front of the lounge.
  auto& world = engine::World::Get();
  engine::ObjectHandle line = world.CreateObject("TestLine", lounge->GetBuindingObject());
  for (int i = 0; i < 3; ++i) {
    engine::ObjectHandle place = world.CreateObject(std::to_string(i), line);
    place.Get()->transform().localPosition = {-4.0f + 2.0f * i, 0, -9};
  }
  sofa->InteractivePalyerIDSet.insert(999999);  // taken by someone else
  const int lineId = 104;
  std::vector<CFireman*> men;
  for (int i = 0; i < 5; ++i) {
    CFireman* f = Still();
    ASSERT_NE(f, nullptr);
    f->CurActionBuilding = lounge;
    lounge->AddFurnitureQueuing(lineId, f->PlayerID());
    GameMain::SC(f->WaitInLineBehavioralLogic(line, {sofa}, lineId, true));
    men.push_back(f);
  }
  StepSeconds(16);
  auto placeOf = [&](CFireman* f) {
    const auto& l = lounge->QueuingFurnitureDictionary[lineId];
    return static_cast<int>(std::find(l.begin(), l.end(), f->PlayerID()) - l.begin());
  };
  for (int i = 0; i < 5; ++i) EXPECT_EQ(placeOf(men[i]), i);
  // The fourth and the fifth both wait on the last place.
  const glm::vec3 last = line.Get()->child(2)->position();
  // (crowd avoidance keeps them a body apart)
  for (int i = 2; i < 5; ++i) EXPECT_LT(glm::length(men[i]->GetPlayerPostion() - last), 1.8f) << i;

  // A call-out away from the head: he leaves at once, his place is vacated.
  men[2]->SetPlayerAction(State::StartAttendance, {});
  // At the head a call-out does not take him out of the line.
  men[0]->SetPlayerAction(State::StartAttendance, {});
  StepSeconds(2);
  EXPECT_EQ(lounge->QueuingFurnitureDictionary[lineId][0], men[0]->PlayerID());
  EXPECT_EQ(placeOf(men[3]), 2) << "moved up over the vacated place";

  // The sofa comes free (and nobody here takes it): each head leaves in
  // turn, the others move up, and the last one out removes the line.
  sofa->InteractivePalyerIDSet.clear();
  StepSeconds(20);
  EXPECT_EQ(lounge->QueuingFurnitureDictionary.count(lineId), 0u);
}

// Called out, he lines up for a taken gear rack on the way to the truck and
// again on the way back: the second line is new and holds only him, though
// it is made from the first one's leftovers.
TEST_F(FiremanCycle, ALineHeStartsAfterClosingOneHoldsOnlyHim) {
  CBuildingBase* gearRoom = Building(103);
  CFurniture* rack = Item(103, 3100);
  CFurniture* truck = Item(101, 1100);
  ASSERT_TRUE(gearRoom && rack && truck);
  auto takeRack = [&] {
    for (int i = 0; i < FurnitureCapacity::SeatCount(*rack); ++i) rack->InteractivePalyerIDSet.insert(900000u + static_cast<std::uint32_t>(i));
  };
  CFireman* f = Spawn(101, false);
  ASSERT_NE(f, nullptr);
  const std::vector<std::uint32_t> onlyHim{f->PlayerID()};
  const auto& lines = gearRoom->QueuingFurnitureDictionary;
  const int toTruck = 103 * 100, back = 103 * 100 + 1;  // the room's two lines

  takeRack();
  f->SetPlayerAction(State::StartAttendance, {std::any(truck)});
  ASSERT_TRUE(StepUntil([&] { return lines.count(toTruck) != 0; }, 1800));
  EXPECT_EQ(lines.at(toTruck), onlyHim);
  rack->InteractivePalyerIDSet.clear();
  ASSERT_TRUE(StepUntil([&] { return f->PlayerAction() == State::FireTruckSetOff; }, 3600));
  EXPECT_EQ(lines.count(toTruck), 0u) << "the last one out closes the line";

  takeRack();
  f->SetPlayerAction(State::EndOfFireTruck, {});
  ASSERT_TRUE(StepUntil([&] { return lines.count(back) != 0; }, 1800));
  EXPECT_EQ(lines.at(back), onlyHim);
  EXPECT_EQ(lines.count(toTruck), 0u);
  rack->InteractivePalyerIDSet.clear();
  ASSERT_TRUE(StepUntil([&] { return f->PlayerAction() == State::Busy; }, 3600));
  EXPECT_EQ(lines.count(back), 0u);
}

}  // namespace

// The station's economy run headless, with no HUD built: the hourly credit,
// the doubled income rate and the two boosts that set it, the speed-up
// energy and the star track.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "data/player_test_support.h"
#include "data/role_card_data.h"
#include "simulation/building_base.h"
#include "simulation/double_event.h"
#include "simulation/double_income.h"
#include "simulation/hourly_income.h"
#include "simulation/speed_up_energy.h"
#include "simulation/star_track.h"
#include "simulation/station_economy.h"
#include "ui/game_ui_manager.h"

namespace {

// Drives the station economy through the map manager that owns it, with the player data and the
// saved keys as the other places where effects show. EnterStation has to run before a test uses
// the rooms' income, since it logs in, enters the map and adds the two rooms that make up the
// revenue of 50. From there a test starts a boost, holds the speed-up or adds stars, moves time on
// by frames or timer updates, and checks the live values against the stored ones. Restart tests
// relaunch and fetch the economy again, so what they see afterwards comes from storage.
class StationEconomy : public PlayerProgressTest {
 protected:
  void SetUp() override {
    PlayerProgressTest::SetUp();
    CGameMapManager::ResetInstance();
  }
  void TearDown() override {
    CGameMapManager::ResetInstance();
    // The time scale is global to the engine, and a test may end with the speed-up still held at
    // 3. Without this line the next test would run at that pace.
    engine::Time::SetTimeScale(1.0f);
    PlayerProgressTest::TearDown();
  }
  // Logged in on map 101, tutorial done (so coins are saved), with two
  // rooms earning 40 and 10 coins an hour (no scene is loaded here).
  void EnterStation() {
    AddTuning();
    Login();
    // Has to come before any coins are earned: the tests compare the stored coin count, which is
    // written only once the tutorial is done.
    FinishTutorial();
    EnterMap();
    int id = 900;
    for (float income : {40.0f, 10.0f}) {
      auto room = std::make_unique<CBuildingBase>();
      room->CurPropertyDictionary[ArticlePropertyType_Enum::MoneyType] = income;
      Map().BuildingDictionary.emplace_back(id++, std::move(room));
    }
  }
  static CGameMapManager& Map() { return CGameMapManager::GetInstance(); }
  static CStationEconomy& Economy() { return Map().Economy(); }
  // Adding 0.5 rounds to the nearest whole frame, so a quotient that lands just under a whole
  // number does not lose a frame.
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }
};

TEST_F(StationEconomy, NoHudIsBuilt) {
  EnterStation();
  // Guards the premise of the suite: the results of the other tests come from the simulation and
  // not from a panel that happens to be open.
  EXPECT_FALSE(CGameUIManager::GetInstance().IsGameUIObject(GameUIEnum::MainUI));
}

TEST_F(StationEconomy, TheHourlyCreditPaysTheLastRevenueAndSavesIt) {
  EnterStation();
  const std::int64_t revenue = Map().CalculationGameRevenue();
  ASSERT_EQ(revenue, 50);
  // Revenue() holds the result of the last calculation, and CreditHour pays that stored figure.
  EXPECT_EQ(Economy().HourlyIncome().Revenue(), revenue);
  const std::int64_t coins = Player().PlayerCoin();
  EXPECT_EQ(Economy().HourlyIncome().CreditHour(), revenue);
  EXPECT_EQ(Player().PlayerCoin(), coins + revenue);
  EXPECT_EQ(StateStorage::LoadData<std::int64_t>(Key("{0}PlayerCoin")), coins + revenue);

  // A revenue that would take the coins below 0 is refused: nothing is paid.
  Economy().HourlyIncome().SetRevenue(-(coins + revenue) - 1);
  // With C coins held the revenue was set to -C - 1, which would leave -1: the smallest loss that
  // has to be refused.
  EXPECT_EQ(Economy().HourlyIncome().CreditHour(), 0);
  EXPECT_EQ(Player().PlayerCoin(), coins + revenue);
}

// "Double" pays twice the income, whatever the other terms of the rate.
TEST_F(StationEconomy, DoubleIncomeDoublesTheWholeRateExactly) {
  struct Case {
    const char* name;
    std::function<void(CPlayerController&)> setup;
    float off;
  };
  // The terms add up and do not multiply: 1 + 0.02 for the card + 0.15 for ten medals + 0.2 for
  // the dog = 1.37.
  const std::vector<Case> cases = {
      {"baseline", [](CPlayerController&) {}, 1.0f},
      {"medals", [](CPlayerController& p) { p.PlayerData().AddMedalCount(10); }, 1.15f},
      {"dog", [](CPlayerController&) { StateStorage::SaveData<bool>("DogState - 18888", true); }, 1.2f},
      {"card, medals and dog",
       [](CPlayerController& p) {
         p.PlayerData().AddCardData(RoleCardData(1, 0, 1, 0));  // income +0.02
         p.PlayerData().SaveRoleCardData();
         p.PlayerData().AddMedalCount(10);
         StateStorage::SaveData<bool>("DogState - 18888", true);
       },
       1.37f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the case before has saved, such as the dog's state, before the relaunch reads
    // the store. Otherwise the bonuses would pile up from case to case.
    engine::Preferences::DeleteAll();
    Relaunch();
    c.setup(Progress());
    EnterMap();
    CLocalPlayerData& player = Player();
    player.SetPlayerCoinMagnification(0);
    const float off = Progress().GetPlayerIncomeRate();
    EXPECT_FLOAT_EQ(off, c.off);
    player.SetPlayerCoinMagnification(kDoubleIncomeMagnification);
    // An exact comparison works because doubling a float loses no bits. It also tells doubling
    // from adding 1: a rate of 1.37 has to become 2.74, not 2.37.
    EXPECT_EQ(Progress().GetPlayerIncomeRate(), 2.0f * off);
    player.SetPlayerCoinMagnification(0);
  }
}

TEST_F(StationEconomy, ADoubleIncomeRunDoublesTheRevenueUntilItsCountdownEnds) {
  EnterStation();
  const std::int64_t off = Map().CalculationGameRevenue();
  CDoubleIncome& boost = Economy().DoubleIncome();
  int told = 0;
  ListenerToken t = boost.ChangedAction().Add([&] { ++told; });
  boost.Start(600, 2);
  EXPECT_TRUE(boost.Running());
  EXPECT_EQ(boost.Seconds(), 600);
  EXPECT_EQ(boost.AdCount(), 2);
  EXPECT_EQ(Player().PlayerCoinMagnification(), kDoubleIncomeMagnification);
  EXPECT_EQ(off, 50);
  // Nobody asks for a new calculation here: starting the boost has to refresh the stored revenue
  // itself, or the next hourly credit would still pay 50.
  EXPECT_EQ(Economy().HourlyIncome().Revenue(), 100);
  EXPECT_GT(told, 0);

  // A shorter start never shortens the run; the cap is 240 minutes.
  boost.Start(10, 2);
  EXPECT_EQ(boost.Seconds(), 600);
  boost.Start(1'000'000, 2);
  EXPECT_EQ(boost.Seconds(), 240 * 60);

  // One update per second of the capped run of 14400 seconds, and two more so that the last tick
  // is surely past.
  for (int i = 0; i < 240 * 60 + 2; ++i) CTimerManager::Instance().Update(1.0f);
  EXPECT_FALSE(boost.Running());
  EXPECT_EQ(boost.Seconds(), 0);
  EXPECT_EQ(Player().PlayerCoinMagnification(), 0);
  EXPECT_EQ(Economy().HourlyIncome().Revenue(), off);
}

TEST_F(StationEconomy, AnAdExtendsTheRunSavesItsEndAndARestartRestoresIt) {
  EnterStation();
  CDoubleIncome& boost = Economy().DoubleIncome();
  boost.Start(230 * 60, 4);
  const std::uint32_t diamonds = Player().PlayerDiamond();
  const CActionResult ad = boost.WatchAd();
  // The result reports the whole time left after the ad, not the time added: 230 + 15 minutes, cut
  // to 240.
  EXPECT_EQ(ad.Granted.DoubleIncomeSeconds, 240 * 60) << "capped, not 245 minutes";
  EXPECT_EQ(ad.Granted.Diamonds, 40) << "the fifth ad";
  // The count went from 4 to 5, which paid the diamonds and put it back to 0 for the next round of
  // five.
  EXPECT_EQ(boost.AdCount(), 0);
  EXPECT_EQ(Player().PlayerDiamond(), diamonds + 40);
  EXPECT_EQ(StateStorage::LoadData<std::int32_t>(Key("_WatchAdCount_={0}")), 0);

  SetNow(2024, 3, 5, 12, 10, 0);  // ten minutes later, a new process
  // Drops the running boost together with its map manager, so Restore has only the saved end to
  // work from. The reference taken above must not be used after this; the economy is fetched again
  // below.
  CGameMapManager::ResetInstance();
  Relaunch();
  EnterMap();
  CDoubleIncome& again = Economy().DoubleIncome();
  again.Restore();
  EXPECT_TRUE(again.Running());
  // The end was saved as a point in time, so the ten minutes away count: 240 - 10 = 230 minutes,
  // give or take a second for rounding.
  EXPECT_NEAR(again.Seconds(), 230 * 60, 1);
  EXPECT_EQ(Player().PlayerCoinMagnification(), kDoubleIncomeMagnification);
}

TEST_F(StationEconomy, ADoubleEventRunsFromItsSavedEndAndTellsItsEnd) {
  EnterStation();
  const std::int64_t off = Map().CalculationGameRevenue();
  CDoubleEvent& buff = Economy().DoubleEvent();
  int ended = 0;
  ListenerToken t = buff.EndedAction().Add([&] { ++ended; });
  buff.Extend(3);
  EXPECT_EQ(buff.SavedSecondsLeft(), 3);
  // Extend has only moved the saved end; Arrive is the call that starts the countdown from it.
  buff.Arrive();
  EXPECT_TRUE(buff.Running());
  EXPECT_EQ(buff.Seconds(), 3);
  EXPECT_EQ(Economy().HourlyIncome().Revenue(), 2 * off);
  buff.Arrive();  // a second arrival does not start a second countdown
  StepSeconds(2.1f);
  // Two ticks have passed, 3 - 2 = 1. A second countdown from the repeated Arrive would have used
  // up the time already.
  EXPECT_EQ(buff.Seconds(), 1);
  StepSeconds(1.5f);
  EXPECT_FALSE(buff.Running());
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(Player().PlayerCoinMagnification(), 0);
  EXPECT_EQ(Economy().HourlyIncome().Revenue(), off);
}

TEST_F(StationEconomy, TheMagnificationStaysWhileEitherBoostRuns) {
  EnterStation();
  const std::int64_t off = Map().CalculationGameRevenue();
  Economy().DoubleIncome().Start(600, 0);
  CDoubleEvent& buff = Economy().DoubleEvent();
  buff.Extend(1);
  buff.Arrive();
  EXPECT_EQ(Economy().HourlyIncome().Revenue(), 2 * off) << "two boosts still double, not triple";
  StepSeconds(2.5f);
  // Has to hold before the checks below mean anything: the event that ended must not clear a
  // magnification the other boost still needs.
  ASSERT_FALSE(buff.Running());
  EXPECT_EQ(Player().PlayerCoinMagnification(), kDoubleIncomeMagnification);
  EXPECT_EQ(Economy().HourlyIncome().Revenue(), 2 * off);
}

TEST_F(StationEconomy, TheEnergyDrainsWhileHeldRefillsOtherwiseAndIsSaved) {
  EnterStation();
  CSpeedUpEnergy& energy = Economy().SpeedUpEnergy();
  EXPECT_FLOAT_EQ(energy.CurEnergyValue(), 30.0f) << "a full gauge without a saved value";
  std::vector<bool> exhausted;
  ListenerToken t = energy.ExhaustedAction().Add([&](bool paceBack) { exhausted.push_back(paceBack); });
  energy.SetCurEnergyValue(2.0f);
  EXPECT_FLOAT_EQ(StateStorage::LoadData<float>(Key("=={0}Energy===")), 2.0f);

  ASSERT_TRUE(energy.SetHeld(true));
  // SetHeld returns whether the state changed, so holding twice reports false the second time.
  EXPECT_FALSE(energy.SetHeld(true));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 3.0f);
  // A step returns 1 while the gauge drains and 0.5 while it refills. Draining takes 1 off the
  // gauge per step, refilling adds 0.1.
  EXPECT_FLOAT_EQ(energy.Step(), 1.0f);
  EXPECT_FLOAT_EQ(energy.CurEnergyValue(), 1.0f);
  energy.Step();
  EXPECT_FLOAT_EQ(energy.CurEnergyValue(), 0.0f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "an empty gauge ends the fast pace";
  EXPECT_TRUE(energy.Held()) << "until the button is let go";
  energy.Step();
  // The step that empties the gauge passes true, as the pace drops back there. The next step finds
  // it empty with the button still held and passes false.
  EXPECT_EQ(exhausted, (std::vector<bool>{true, false}));

  ASSERT_TRUE(energy.SetHeld(false));
  EXPECT_FLOAT_EQ(energy.Step(), 0.5f);
  EXPECT_NEAR(energy.CurEnergyValue(), 0.1f, 1e-6f);
  energy.SetCurEnergyValue(29.95f);
  energy.Step();
  EXPECT_FLOAT_EQ(energy.CurEnergyValue(), 30.0f) << "capped at a full gauge";
  EXPECT_FLOAT_EQ(StateStorage::LoadData<float>(Key("=={0}Energy===")), 30.0f);
}

TEST_F(StationEconomy, TheEnergyRoutineRunsOnRealTime) {
  EnterStation();
  CSpeedUpEnergy& energy = Economy().SpeedUpEnergy();
  energy.SetCurEnergyValue(10.0f);
  energy.SetHeld(true);  // three times the pace: the drain keeps its real-time step
  energy.StartRoutine();
  energy.StartRoutine();  // once
  Step(30 * 4);           // four real seconds
  // One step per real second takes about 5 off, and the tolerance allows one step more or less.
  // Two routines, or one running on the tripled game time, would have emptied the gauge.
  EXPECT_NEAR(energy.CurEnergyValue(), 5.0f, 1.01f);
}

TEST_F(StationEconomy, AFastChargeAdFillsTheGaugeAndEveryFifthPaysDiamonds) {
  EnterStation();
  CSpeedUpEnergy& energy = Economy().SpeedUpEnergy();
  energy.SetCurEnergyValue(0.5f);
  const std::uint32_t diamonds = Player().PlayerDiamond();
  for (int ad = 1; ad <= 5; ++ad) {
    const CActionResult result = energy.WatchFastChargeAd();
    EXPECT_EQ(result.Granted.Diamonds, ad == 5 ? 40 : 0) << ad;
  }
  EXPECT_FLOAT_EQ(energy.CurEnergyValue(), 30.0f);
  EXPECT_EQ(energy.FastChargeAdCount(), 0);
  EXPECT_EQ(Player().PlayerDiamond(), diamonds + 40);
  EXPECT_TRUE(energy.WatchFastChargeAd().Allowed());
  // The sixth ad opens a new round, so the stored count is 1 and not 6.
  EXPECT_EQ(StateStorage::LoadData<std::int32_t>(Key("_FastChargeWatchAdCount_={0}")), 1);
}

TEST_F(StationEconomy, TheStarTrackUnlocksEveryStepTheStarsReachAndSavesEach) {
  // Without this saved flag there is no track, as the last test shows. It is stored before
  // EnterStation so that it is already there at login.
  StateStorage::SaveData<bool>(Key("StarLockState==={0}"), true);
  EnterStation();
  CStarTrack& track = Economy().StarTrack();
  ASSERT_TRUE(track.Exists());
  EXPECT_EQ(track.NextIndex(), 1);
  const CStarUnlocDataMgr& rows = CGameDataMgr::Instance().StarUnlockMgr;
  const CStarUnlockData* third = nullptr;
  ASSERT_TRUE(rows.GetStarUnlockData(3, third));
  const CStarUnlockData* fourth = nullptr;
  ASSERT_TRUE(rows.GetStarUnlockData(4, fourth));
  // The test gives exactly the stars of step 3 and expects step 4 to stay locked, which works only
  // if step 4 needs more.
  ASSERT_LT(third->Number, fourth->Number) << "the table's steps need rising star counts";

  const CStarTrackCheck none = track.CatchUp();
  EXPECT_TRUE(none.Unlocked.empty());
  ASSERT_NE(none.Next, nullptr);
  EXPECT_EQ(none.Next->ID, 1);
  // Reachable only answers what a star count would open; CatchUp is the call that unlocks and
  // saves.
  EXPECT_EQ(track.Reachable(third->Number), (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_TRUE(Progress().StarLockIDSet().empty()) << "asking unlocks nothing";

  ASSERT_TRUE(Player().ChangePlayerStar(third->Number));
  const CStarTrackCheck check = track.CatchUp();
  std::vector<int> ids;
  for (const CStarUnlockData& row : check.Unlocked) ids.push_back(row.ID);
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3})) << "in id order, in one check";
  ASSERT_NE(check.Next, nullptr);
  EXPECT_EQ(check.Next->ID, 4);
  EXPECT_FALSE(check.Complete);
  EXPECT_EQ(track.NextIndex(), 4);
  EXPECT_EQ(Progress().StarLockIDSet(), (std::set<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(StateStorage::LoadData<std::set<std::int32_t>>(Key("_StarLockIDSet_={0}")),
            (std::set<std::int32_t>{1, 2, 3}));

  // A restart picks the track up where it stopped; all the stars finish it.
  Relaunch();
  EnterMap();
  CStarTrack& again = Economy().StarTrack();
  EXPECT_EQ(again.NextIndex(), 4);
  ASSERT_TRUE(Player().ChangePlayerStar(1'000'000));
  const CStarTrackCheck rest = again.CatchUp();
  EXPECT_TRUE(rest.Complete);
  EXPECT_EQ(rest.Next, nullptr);
  // A finished track counts as gone, so a further CatchUp has nothing to hand out.
  EXPECT_FALSE(again.Exists());
  EXPECT_TRUE(again.CatchUp().Unlocked.empty());
}

TEST_F(StationEconomy, WithoutTheStarTrackFlagThereIsNoTrack) {
  EnterStation();
  CStarTrack& track = Economy().StarTrack();
  EXPECT_FALSE(track.Exists());
  ASSERT_TRUE(Player().ChangePlayerStar(1'000'000));
  EXPECT_TRUE(track.Reachable(1'000'000).empty());
  EXPECT_TRUE(track.CatchUp().Unlocked.empty());
  EXPECT_TRUE(Progress().StarLockIDSet().empty());
}

}  // namespace

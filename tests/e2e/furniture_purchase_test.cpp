// The furniture purchase as the simulation's action, without the panel: the
// query says what a step costs, the execute pays and steps, and the coins
// and the room's items reach the store together or not at all.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/prefs/preferences.h"
#include "simulation/furniture_purchase.h"
#include "support/booted_station_fixture.h"
#include "support/store_fault.h"

namespace {

class FurniturePurchase : public StationFixture {
 protected:
  std::int64_t StoredCoins() {
    return StateStorage::LoadData<std::int64_t>(fmt::format("{0}PlayerCoin", Player().PlayerID()));
  }
};

TEST_F(FurniturePurchase, TheQueryPricesAStepAndTheExecuteBuysItWithoutThePanel) {
  BootIntoGame();
  FinishTutorial();
  Player().ChangePlayerCoin(1000000);
  const std::int64_t coins = Player().PlayerCoin();
  const float roomLevel = Building(104)->CurBuildingLevel();

  const CActionResult q = CFurniturePurchase::Query(104, 4200);
  ASSERT_TRUE(q.Allowed());
  EXPECT_EQ(q.Level, 1);
  EXPECT_EQ(q.PriceCurrency, CurrencyType::Gold);
  EXPECT_GT(q.Price, 0);
  EXPECT_TRUE(q.CompletesLevel);  // building an item is one step

  const CActionResult done = CFurniturePurchase::Execute(104, 4200);
  EXPECT_EQ(done.Status, ActionStatus::Done);
  EXPECT_TRUE(done.CompletesLevel);
  EXPECT_EQ(done.Price, q.Price);
  EXPECT_EQ(Player().PlayerCoin(), coins - q.Price);
  EXPECT_EQ(StoredCoins(), coins - q.Price);
  EXPECT_EQ(Item(104, 4200)->CurLevel, 1);
  EXPECT_FLOAT_EQ(Building(104)->CurBuildingLevel(), roomLevel + 1);

  ASSERT_TRUE(Restart());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  EXPECT_EQ(Player().PlayerCoin(), coins - q.Price);
  EXPECT_EQ(Item(104, 4200)->CurLevel, 1);
}

TEST_F(FurniturePurchase, WhatTheQueryRefuses) {
  BootIntoGame();
  FinishTutorial();
  Player().ChangePlayerCoin(-Player().PlayerCoin());
  EXPECT_EQ(CFurniturePurchase::Query(104, 4200).Status, ActionStatus::TooFew);
  EXPECT_EQ(CFurniturePurchase::Execute(104, 4200).Status, ActionStatus::TooFew);
  EXPECT_EQ(Item(104, 4200)->CurLevel, 0);
  EXPECT_EQ(CFurniturePurchase::Query(104, 999999).Status, ActionStatus::NotFound);
  EXPECT_EQ(CFurniturePurchase::Execute(999999, 4200).Status, ActionStatus::NotFound);
  EXPECT_TRUE(Logged("which the map does not have"));
}

// A store that refuses a write between the coins and the room's items: the
// store holds both changes or neither, and so does the game.
class FurniturePurchaseFailure : public FurniturePurchase, public ::testing::WithParamInterface<int> {};

TEST_P(FurniturePurchaseFailure, LeavesCoinsAndLevelAsTheyWere) {
  BootIntoGame();
  FinishTutorial();
  Player().ChangePlayerCoin(1000000);
  const std::int64_t coins = Player().PlayerCoin();
  const float roomLevel = Building(104)->CurBuildingLevel();
  const float revenueBefore = static_cast<float>(Building(104)->CalculationBuildingTotalMoney());

  const CActionResult done = WithWriteFailingAfter(GetParam(), [] { return CFurniturePurchase::Execute(104, 4200); });
  EXPECT_EQ(done.Status, ActionStatus::SaveFailed);
  EXPECT_EQ(Player().PlayerCoin(), coins);
  EXPECT_EQ(StoredCoins(), coins);
  EXPECT_EQ(Item(104, 4200)->CurLevel, 0);
  EXPECT_FLOAT_EQ(Building(104)->CurBuildingLevel(), roomLevel);
  EXPECT_FLOAT_EQ(static_cast<float>(Building(104)->CalculationBuildingTotalMoney()), revenueBefore);
  EXPECT_TRUE(Logged("rolled back"));

  ASSERT_TRUE(Restart());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  EXPECT_EQ(Player().PlayerCoin(), coins);
  EXPECT_EQ(Item(104, 4200)->CurLevel, 0);

  // The next attempt, with a sound store, buys.
  EXPECT_EQ(CFurniturePurchase::Execute(104, 4200).Status, ActionStatus::Done);
}

// 0: the coins' write fails; 1: the items' write, after the coins', fails.
INSTANTIATE_TEST_SUITE_P(Writes, FurniturePurchaseFailure, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == 0 ? std::string("CoinsWriteFails") : std::string("ItemsWriteFails");
                         });

}  // namespace

// A new game, end to end: it boots headless into map 101 with its default
// rooms, the HUD and the currency bar show the player's state, and every
// game hour credits the revenue the map computed.
#include <gtest/gtest.h>

#include "core/game_common.h"
#include "core/game_time_manger.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "support/booted_station_fixture.h"
#include "ui/information_ui.h"
#include "ui/main_ui.h"

namespace {

class StationIncome : public StationFixture {};

TEST_F(StationIncome, EveryGameHourCreditsTheStationsRevenue) {
  BootIntoGame();
  EXPECT_EQ(Map().BuildingDictionary.size(), 6u);
  TakeCharactersOff();
  auto* hud = PanelOf<CMainUI>(GameUIEnum::MainUI);
  auto* bar = PanelOf<CInformationUI>(GameUIEnum::InformationUI);
  ASSERT_TRUE(hud->IsActiveState());
  ASSERT_TRUE(bar->IsActiveState());
  // Nothing but the HUD's surface lies at the centre: taps there reach the station.
  EXPECT_EQ(engine::ui::EventSystem::RaycastAll({375, 667}).size(), 1u);

  auto& clock = CGameTimeManger::GetInstance();
  const std::int64_t revenue = Map().CalculationGameRevenue();
  ASSERT_GT(revenue, 0);
  for (int hour = 0; hour < 2; ++hour) {
    const int next = (clock.CurHour + 1) % 24;
    const std::int64_t coins = Player().PlayerCoin();
    // 60 game minutes at the shipped pace of half a real second each.
    ASSERT_TRUE(StepUntil([&] { return clock.CurHour == next; }, 60 * 15 + 30));
    EXPECT_EQ(Player().PlayerCoin(), coins + revenue) << "hour " << hour;
  }
  StepSeconds(0.5f);
  EXPECT_EQ(bar->GetRootMainUI().Find("Panel/Money/Text_Money").GetComponent<engine::ui::Text>()->text,
            GameCommon::MoneyConvertUnitToText(Player().PlayerCoin()));
}

TEST_F(StationIncome, ABuiltRoomRaisesTheNextHoursCredit) {
  BootIntoGame();
  TakeCharactersOff();
  auto& clock = CGameTimeManger::GetInstance();
  Map().LoadGameBuilding(200, true);
  const std::int64_t revenue = Map().CalculationGameRevenue();  // pushed to the HUD
  EXPECT_GT(revenue, 89);
  const int next = (clock.CurHour + 1) % 24;
  const std::int64_t coins = Player().PlayerCoin();
  ASSERT_TRUE(StepUntil([&] { return clock.CurHour == next; }, 60 * 15 + 30));
  EXPECT_EQ(Player().PlayerCoin(), coins + revenue);
}

}  // namespace

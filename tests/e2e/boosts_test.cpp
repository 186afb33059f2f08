// The HUD's boosts end to end: the double income bought with a rewarded
// ad on the desktop host, the speed-up held on its button, the fast charge.
#include <gtest/gtest.h>

#include "engine/time/time.h"
#include "screens/boost_popups.h"
#include "simulation/double_income.h"
#include "simulation/station_economy.h"
#include "simulation/income_boosts.h"
#include "simulation/speed_up_energy.h"
#include "support/booted_station_fixture.h"
#include "ui/main_ui.h"
#include "ui/panel_controls.h"

namespace {

TEST(IncomeBoosts, DoubleIncomeIsCappedAndEveryFifthAdPaysTheBonus) {
  const CBoostTuning t;
  EXPECT_EQ(DoubleIncomeAfterAd(0, t), 900);
  EXPECT_EQ(DoubleIncomeAfterAd(230 * 60, t), 240 * 60);  // not 245 minutes
  EXPECT_EQ(DoubleIncomeAfterAd(240 * 60, t), 240 * 60);
  EXPECT_EQ(DoubleIncomeAfterAd(300 * 60, t), 300 * 60);  // never shortened
  const CAdCount fourth = AdCountAfterAd(3, t);
  EXPECT_EQ(fourth.Count, 4);
  EXPECT_FALSE(fourth.Bonus);
  const CAdCount fifth = AdCountAfterAd(4, t);
  EXPECT_EQ(fifth.Count, 0);
  EXPECT_TRUE(fifth.Bonus);
}

class Boosts : public StationFixture {
 protected:
  CMainUI* Hud() { return PanelOf<CMainUI>(GameUIEnum::MainUI); }
};

TEST_F(Boosts, ARewardedAdDoublesTheIncomeShownAndCredited) {
  BootIntoGame();
  FinishTutorial();
  const std::int64_t revenue = Map().CalculationGameRevenue();
  engine::ObjectHandle hud = Hud()->GetRootMainUI();
  hud.Find("Bottom/Right").SetActive(true);  // the tuning that offers double income
  Click(hud, "Bottom/Right/Btn_people");
  StepSeconds(0.5f);
  auto* popup = PanelOf<CDoubleIncomeUI>(GameUIEnum::DoubleIncomeUI);
  ASSERT_TRUE(popup->GameUIAnimationState());
  const std::uint32_t diamonds = Player().PlayerDiamond();
  Map().Economy().DoubleIncome().Start(0, 4);
  Click(popup->GetRootMainUI(), "View/Button");
  ASSERT_TRUE(Host()->adPlaying());
  StepSeconds(4);  // the ad plays and reports its reward
  EXPECT_NEAR(Hud()->GetDoubleIncomeTime(), 15 * 60, 2);
  EXPECT_EQ(Player().PlayerCoinMagnification(), 2);
  const std::int64_t boosted = Map().CalculationGameRevenue();
  EXPECT_GT(boosted, revenue);
  EXPECT_EQ(Hud()->GetCurOnlineEarnings(), boosted);
  EXPECT_EQ(Player().PlayerDiamond(), diamonds + 40);  // the fifth ad
  EXPECT_EQ(Hud()->GetWatchAdCount(), 0);
  // The boost survives a restart (the counts: below).
  ASSERT_TRUE(Restart());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  Step();
  EXPECT_NEAR(Hud()->GetDoubleIncomeTime(), 15 * 60, 3);
  EXPECT_EQ(Player().PlayerCoinMagnification(), 2);
}

TEST_F(Boosts, HoldingTheSpeedUpTriplesThePaceUntilTheEnergyRunsOut) {
  BootIntoGame();
  CMainUI* hud = Hud();
  ASSERT_TRUE(hud->GetRootMainUI().Find("Bottom/Hasten").Get()->activeSelf());
  struct Row {
    GameEventTriggerType type;
    bool on;
  };
  const Row rows[] = {{GameEventTriggerType::PointerDown, true}, {GameEventTriggerType::Press, true},
                      {GameEventTriggerType::PointerUp, false},  {GameEventTriggerType::PointerExit, false},
                      {GameEventTriggerType::PointerClick, false}, {GameEventTriggerType::Drag, false}};
  for (const Row& r : rows) {
    hud->OnHastenButtonEvent(r.type);
    EXPECT_EQ(hud->GetCurEnergyState(), r.on) << static_cast<int>(r.type);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), r.on ? 3.0f : 1.0f);
  }
  hud->SetCurEnergyValue(2);
  hud->OnHastenButtonEvent(GameEventTriggerType::PointerDown);
  // Energy drains on real time: three steps of a second each.
  for (int i = 0; i < 4 * 30 && engine::Time::timeScale() > 1.0f; ++i) Step();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(hud->CurEnergyValue(), 0.0f);
  EXPECT_TRUE(CGameUIManager::GetInstance().IsGameUIObject(GameUIEnum::FastChargeUI));
  EXPECT_FALSE(WidgetInteractable(hud->GetRootMainUI().Find("Bottom/Hasten")));
  hud->OnHastenButtonEvent(GameEventTriggerType::PointerDown);  // not interactable: off
  EXPECT_FALSE(hud->GetCurEnergyState());
}

TEST_F(Boosts, AFastChargeAdFillsTheGauge) {
  BootIntoGame();
  CMainUI* hud = Hud();
  hud->SetCurEnergyValue(1);
  hud->OnHastenButtonEvent(GameEventTriggerType::PointerUp);  // shows the charge button
  engine::ObjectHandle root = hud->GetRootMainUI();
  ASSERT_TRUE(root.Find("Bottom/HastenAdv").Get()->activeSelf());
  Click(root, "Bottom/HastenAdv");
  StepSeconds(0.5f);
  auto* popup = PanelOf<CFastChargeUI>(GameUIEnum::FastChargeUI);
  Click(popup->GetRootMainUI(), "View/Button");
  EXPECT_FALSE(CGameUIManager::GetInstance().IsGameUIObject(GameUIEnum::FastChargeUI));  // gone as the ad starts
  StepSeconds(4);
  EXPECT_FLOAT_EQ(hud->CurEnergyValue(), 30.0f);
  EXPECT_EQ(hud->GetFastChargeWatchAdCount(), 1);
}

// Both ad counts are saved as they change: after a restart the HUD and the
// economy go on counting from them, so the fifth ad's bonus is not reset by
// quitting.
TEST_F(Boosts, TheAdCountsOfDoubleIncomeAndFastChargeSurviveARestart) {
  BootIntoGame();
  FinishTutorial();
  engine::ObjectHandle hud = Hud()->GetRootMainUI();
  hud.Find("Bottom/Right").SetActive(true);
  Click(hud, "Bottom/Right/Btn_people");
  StepSeconds(0.5f);
  auto* income = PanelOf<CDoubleIncomeUI>(GameUIEnum::DoubleIncomeUI);
  ASSERT_TRUE(income->GameUIAnimationState());
  Click(income->GetRootMainUI(), "View/Button");
  StepSeconds(4);
  ASSERT_EQ(Hud()->GetWatchAdCount(), 1);
  Click(income->GetRootMainUI(), "Bg/CloseMark");  // the popup stays open after its ad
  StepSeconds(0.5f);
  hud.Find("Bottom/Right").SetActive(false);  // one boost per configuration: it covers the charge button

  Hud()->SetCurEnergyValue(1);
  Hud()->OnHastenButtonEvent(GameEventTriggerType::PointerUp);
  ASSERT_TRUE(hud.Find("Bottom/HastenAdv").Get()->activeSelf());
  Click(hud, "Bottom/HastenAdv");
  StepSeconds(0.5f);
  auto* charge = PanelOf<CFastChargeUI>(GameUIEnum::FastChargeUI);
  ASSERT_NE(charge, nullptr);
  ASSERT_TRUE(charge->GetRootMainUI());
  Click(charge->GetRootMainUI(), "View/Button");
  StepSeconds(4);
  ASSERT_EQ(Hud()->GetFastChargeWatchAdCount(), 1);

  ASSERT_TRUE(Restart());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  Step();
  EXPECT_EQ(Map().Economy().DoubleIncome().AdCount(), 1);
  EXPECT_EQ(Map().Economy().SpeedUpEnergy().FastChargeAdCount(), 1);
  EXPECT_EQ(Hud()->GetWatchAdCount(), 1);
  EXPECT_EQ(Hud()->GetFastChargeWatchAdCount(), 1);
}

}  // namespace

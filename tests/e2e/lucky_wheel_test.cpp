// The lucky wheel end to end: opened from the HUD, a free spin turns onto
// its drawn slice and pays it, the wait until the next free spin runs, the
// coupon button takes over, closing mid-spin pays and counts nothing, and a
// restart keeps what was paid.
#include <gtest/gtest.h>

#include <cmath>

#include "activities/turntable_ui.h"
#include "screens/shop_ui.h"
#include "data/player_tuning.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "support/booted_station_fixture.h"
#include "support/widget_reads.h"
#include "ui/main_ui.h"
#include "ui/roll_text_ui.h"

namespace {

class LuckyWheel : public StationFixture {
 protected:
  CTurntableUI* Screen() { return PanelOf<CTurntableUI>(GameUIEnum::TurntableUI); }
  static CPlayerController& Progress() { return CPlayerController::GetInstance(); }
  engine::ObjectHandle Hud() { return CGameUIManager::GetInstance().GetGameUIObject(GameUIEnum::MainUI)->GetRootMainUI(); }
  void OpenWheel(int p, int a) {
    Click(Hud(), "Button_turntable");
    ASSERT_TRUE(CGameUIManager::GetInstance().IsGameUIObject(GameUIEnum::TurntableUI));
    Screen()->SetSpinRandom([p, a](int lo, int) { return lo == 1 ? p : a; });
  }
  void GiveFreeSpins() {
    *playertuning::TurntableIntervalDataList() = {300, 600, 1200};
    Progress().SetPlayerTurntableCount(3);
    Progress().SetPlayerTurntableCountdown(0);
  }
  engine::ObjectHandle View(const char* path) { return Screen()->GetRootMainUI().Find(std::string("View/") + path); }
  static bool Interactable(engine::ObjectHandle h) { return h.GetComponent<engine::ui::Button>()->interactable; }
  static std::string TextOf(engine::ObjectHandle o) { return o.GetComponent<engine::ui::Text>()->text; }
};

TEST_F(LuckyWheel, AFreeSpinTurnsOntoItsSliceAndPaysItAcrossARestart) {
  BootIntoGame();
  OpenTheHudFeatures();
  FinishTutorial();
  GiveFreeSpins();
  OpenWheel(600, 7);  // slot 3 (running sums 300, 450, 650, ...): 50 wood, 7 degrees off its centre
  EXPECT_TRUE(View("Button_Free").Get()->activeSelf());
  EXPECT_FALSE(View("Button_Adv").Get()->activeSelf());
  EXPECT_EQ(TextOf(View("ViewBG/BG2/Slice3/Text")), "X50");
  const std::int64_t wood = Player().PlayerXMoney();
  Click(Screen()->GetRootMainUI(), "View/Button_Free");
  EXPECT_TRUE(Screen()->Spinning());
  StepSeconds(2.0f);
  EXPECT_EQ(Player().PlayerXMoney(), wood) << "paid when the turn ends";
  StepSeconds(1.6f);
  EXPECT_FALSE(Screen()->Spinning());
  EXPECT_EQ(Player().PlayerXMoney(), wood + 50);
  // Slice 2 (0-based) under the pointer, 7 degrees off.
  const float angle = std::fmod(Screen()->WheelAngle() + 3600.0f, 360.0f);
  EXPECT_NEAR(angle, std::fmod(-120.0f - 7.0f + 3600.0f, 360.0f), 0.5f);
  EXPECT_EQ(Progress().PlayerTurntableCount(), 2);
  EXPECT_NEAR(Progress().PlayerTurntableCountdown(), 300, 1) << "the wait after the first spin";
  EXPECT_FALSE(View("Button_Free").Get()->activeSelf()) << "the wait has begun";
  EXPECT_TRUE(View("Button_Adv").Get()->activeSelf());
  EXPECT_FALSE(Interactable(View("Button_Adv"))) << "no coupons";
  EXPECT_EQ(TextOf(View("Button_Adv/ImageBG/Text_Num")), "0/4");
  StepSeconds(2.0f);
  EXPECT_EQ(TextOf(View("Text_LastNum")).rfind("下次免费：04:5", 0), 0u) << TextOf(View("Text_LastNum"));

  ASSERT_TRUE(Restart());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  OpenTheHudFeatures();
  EXPECT_EQ(Player().PlayerXMoney(), wood + 50);
  EXPECT_EQ(Progress().PlayerTurntableCount(), 2);
  EXPECT_GT(Progress().PlayerTurntableCountdown(), 0);
}

TEST_F(LuckyWheel, ACardPackSliceDrawsItsBoxAndStartsTheOpeningShow) {
  BootIntoGame();
  OpenTheHudFeatures();
  GiveFreeSpins();
  OpenWheel(880, 0);  // slot 5: the common box
  EXPECT_EQ(TextOf(View("ViewBG/BG2/Slice5/Text")), "X1");
  const std::size_t owned = Player().GetCardDic().size();
  Click(Screen()->GetRootMainUI(), "View/Button_Free");
  StepSeconds(3.6f);
  ASSERT_FALSE(Screen()->Spinning());
  EXPECT_GT(Player().GetCardDic().size(), owned) << "the cards are in the collection";
  auto* shop = PanelOf<CShopUI>(GameUIEnum::ShopUI);
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->ShowRunning());
}

TEST_F(LuckyWheel, ClosingDuringACouponSpinKeepsTheCouponsAndPaysNothing) {
  BootIntoGame();
  OpenTheHudFeatures();
  Progress().SetPlayerTurntableCouponsCount(3);
  OpenWheel(1, 0);
  EXPECT_TRUE(View("Button_Adv").Get()->activeSelf()) << "no free spin is ready";
  EXPECT_FALSE(Interactable(View("Button_Adv"))) << "three coupons do not pay a spin of four";
  Click(Screen()->GetRootMainUI(), "BG/Button_Close");
  Step();
  Progress().SetPlayerTurntableCouponsCount(4);
  OpenWheel(1, 0);
  ASSERT_TRUE(Interactable(View("Button_Adv")));
  const std::int64_t coins = Player().PlayerCoin();
  Click(Screen()->GetRootMainUI(), "View/Button_Adv");
  ASSERT_TRUE(Screen()->Spinning());
  StepSeconds(1.0f);
  Click(Screen()->GetRootMainUI(), "BG/Button_Close");
  StepSeconds(4.0f);
  EXPECT_FALSE(CGameUIManager::GetInstance().IsGameUIObject(GameUIEnum::TurntableUI));
  EXPECT_EQ(Progress().PlayerTurntableCouponsCount(), 4);
  EXPECT_EQ(Player().PlayerCoin(), coins);
}

// The wheel opens at its stars before any free spin comes with them: it
// says when they come, shows no dot for a spin nobody can take, and a coupon
// spin the coupons do not pay for says why.
TEST_F(LuckyWheel, AtItsUnlockTheWheelPromisesOnlyWhatItHasAndARefusedSpinSaysWhy) {
  BootIntoGame();
  FinishTutorial();
  auto& steps = CGameDataMgr::Instance().StarUnlockMgr;
  int wheelStars = 0, freeSpinStars = 0;
  for (int id = 1; id <= steps.GetTotalStarUnlockDataCount(); ++id) {
    const CStarUnlockData* row = nullptr;
    ASSERT_TRUE(steps.GetStarUnlockData(id, row));
    if (row->UnlockType == StarUnlockType::WheelOfFortune) wheelStars = row->Number;
    if (row->UnlockType == StarUnlockType::Turntable && !freeSpinStars) freeSpinStars = row->Number;
  }
  ASSERT_LT(wheelStars, freeSpinStars) << "the shipped track opens the wheel before its free spins";
  ASSERT_TRUE(Player().ChangePlayerStar(wheelStars));
  // Stars no action credited: the HUD is asked to check, as a panel that changed them asks it.
  CGameUIManager::GetInstance().Get<CMainUI>()->CheckStarUnlockUI(true);
  StepSeconds(3.0f);  // the unlock's icon lands on the wheel button
  EXPECT_FALSE(Hud().Find("Button_turntable/Image_Lock").Get()->activeSelf());
  EXPECT_FALSE(Hud().Find("Button_turntable/Image_tanhao").Get()->activeSelf()) << "no spin to take";
  // The unlock's own tutorial makes way for the player's taps.
  CGameUIManager::GetInstance().DestoryGameUIOjbect(GameUIEnum::GuideUI);
  Step();

  OpenWheel(1, 0);
  EXPECT_EQ(TextOf(View("Text_LastNum")), "集满" + std::to_string(freeSpinStars) + "颗星星后每天可免费转动");
  ASSERT_TRUE(View("Button_Adv").Get()->activeSelf());
  EXPECT_FALSE(Interactable(View("Button_Adv")));
  Click(Screen()->GetRootMainUI(), "View/Button_Adv");
  EXPECT_FALSE(Screen()->Spinning());
  bool told = false;
  for (const auto& toast : CRollTextUI::Instance().VerticalRollTextObjList())
    told = told || AnyTextIs(toast.VerticalRollUIObj, "转盘券不足：每次需要4张，现有0张");
  EXPECT_TRUE(told) << "the refused spin says why";

  // Coupons enough for a spin light the dot.
  Progress().SetPlayerTurntableCouponsCount(4);
  EXPECT_TRUE(Hud().Find("Button_turntable/Image_tanhao").Get()->activeSelf());
}

}  // namespace

// The HUD's red dots on the running game: a feature still locked by stars
// never calls for attention, whatever waits behind it, and its dot comes
// once its stars open it, at once and after a restart.
#include <gtest/gtest.h>

#include <functional>

#include "activities/fire_raid_ui.h"
#include "data/game_data_mgr.h"
#include "data/player_tuning.h"
#include "screens/shop_ui.h"
#include "support/booted_station_fixture.h"
#include "ui/main_ui.h"

namespace {

class HudRedDots : public StationFixture {
 protected:
  static CMainUI* Hud() { return PanelOf<CMainUI>(GameUIEnum::MainUI); }
  static bool Shown(const std::string& path) {
    engine::ObjectHandle h = Hud()->GetRootMainUI().Find(path);
    EXPECT_TRUE(h) << path;
    return h && h.Get()->activeInHierarchy();
  }
  static CPlayerController& Progress() { return CPlayerController::GetInstance(); }
  static int FirstStepStars() {
    const CStarUnlockData* row = nullptr;
    EXPECT_TRUE(CGameDataMgr::Instance().StarUnlockMgr.GetStarUnlockData(1, row));
    EXPECT_EQ(row ? row->UnlockType : StarUnlockType::Turntable, StarUnlockType::KingOfMind);
    return row ? row->Number : 0;
  }
};

// Something waits behind every locked button; none of their dots shows.
TEST_F(HudRedDots, ALockedFeatureShowsNoRedDotWhateverWaitsBehindIt) {
  BootIntoGame();
  StepSeconds(1.0f);
  struct Row {
    const char* feature;
    const char* lock;
    const char* dot;
    std::function<void()> giveItSomethingToShow;
  };
  const Row rows[] = {
      {"quiz", "Button_Answer/Image_Lock", "Button_Answer/Image_tanhao",
       [] { Hud()->ShowAnswerRedDianTips(true, false); }},  // a new player's first questions are open
      {"wheel", "Button_turntable/Image_Lock", "Button_turntable/Image_tanhao",
       [] {
         Progress().SetPlayerTurntableCouponsCount(playertuning::Value(&GameConstant::TurntableItems, 4));
         Hud()->RefeshTurntableMark();
         Hud()->RefreshTurntableCountText(0);
       }},
      {"card", "Right/Btn_Card/Image_Lock", "Right/Btn_Card/Image_tanhao",
       [] { ASSERT_TRUE(CShopUI::RefreshFreeBoxReceiveTips()) << "a new player's free box is ready"; }},
      {"raid", "Right/Btn_Raid/Image_Lock", "Right/Btn_Raid/Image_tanhao",
       [] {
         Player().AddCardData(RoleCardData(1, 0, 1, 5));
         Player().AddCardData(RoleCardData(2, 0, 1, 5));
         CFireRaidUI::RefreshFireRaidRedDianTips();
       }},
      {"letters", "Right/Btn_Mail/Image_Lock", "Right/Btn_Mail/Image_tanhao",
       [] {
         Progress().AddPlayerMailData(1);
         Hud()->RefreshMailUI();
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.feature);
    ASSERT_TRUE(Shown(r.lock));
    EXPECT_FALSE(Shown(r.dot)) << "on a new station";
    r.giveItSomethingToShow();
    Step();
    EXPECT_FALSE(Shown(r.dot)) << "while locked";
  }
  // Built again over the same waiting things, the HUD still keeps them quiet.
  CGameUIManager::GetInstance().DestoryGameUIOjbect(GameUIEnum::MainUI);
  Step();
  CGameUIManager::GetInstance().GetGameUIObject(GameUIEnum::MainUI)->ShowUI(true);
  Step();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.feature);
    ASSERT_TRUE(Shown(r.lock));
    EXPECT_FALSE(Shown(r.dot));
  }
}

TEST_F(HudRedDots, TheQuizDotComesWithItsUnlockAndStaysAfterARestart) {
  BootIntoGame();
  FinishTutorial();
  CPlayerController::GetInstance().SaveLoginRewardData();  // no login popup over the HUD after the restart
  StepSeconds(1.0f);
  EXPECT_FALSE(Shown("Button_Answer/Image_tanhao"));
  ASSERT_TRUE(Player().ChangePlayerStar(FirstStepStars()));
  Hud()->CheckStarUnlockUI(true);
  EXPECT_FALSE(Shown("Button_Answer/Image_tanhao")) << "before the unlock icon lands";
  StepSeconds(3.0f);
  ASSERT_FALSE(Shown("Button_Answer/Image_Lock"));
  EXPECT_TRUE(Shown("Button_Answer/Image_tanhao"));
  // The wheel, still locked, stays quiet beside it.
  EXPECT_FALSE(Shown("Button_turntable/Image_tanhao"));

  ASSERT_TRUE(Restart());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  CGameUIManager::GetInstance().DestoryGameUIOjbect(GameUIEnum::LoginRewardUI);
  Step();
  ASSERT_FALSE(Shown("Button_Answer/Image_Lock"));
  EXPECT_TRUE(Shown("Button_Answer/Image_tanhao"));
}

}  // namespace

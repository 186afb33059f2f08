// The HUD's star track on the booted game: the locks over the features, the
// unlocks when the stars arrive (saved, with their pop-ups, guides and
// extra wheel and quiz waits) and the shipped order of the steps.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "data/game_data_mgr.h"
#include "data/map_data_mgr.h"
#include "data/player_tuning.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/booted_station_fixture.h"
#include "ui/information_ui.h"
#include "ui/main_ui.h"

namespace {

struct Lock {
  StarUnlockType kind;
  const char* path;  // the lock image
  const char* button;
  GameUIEnum panel;
};
const Lock kLocks[] = {
    {StarUnlockType::KingOfMind, "Button_Answer/Image_Lock", "Button_Answer/Btn_Image", GameUIEnum::AnswerUI},
    {StarUnlockType::WheelOfFortune, "Button_turntable/Image_Lock", "Button_turntable", GameUIEnum::TurntableUI},
    {StarUnlockType::RecruitTheCaptain, "Right/Btn_Card/Image_Lock", "Right/Btn_Card", GameUIEnum::CardUI},
    {StarUnlockType::UrgentTask, "Right/Btn_Raid/Image_Lock", "Right/Btn_Raid", GameUIEnum::FireRaidUI},
    {StarUnlockType::LettersFromCitizens, "Right/Btn_Mail/Image_Lock", "Right/Btn_Mail", GameUIEnum::EmailUI},
};

class StarTrack : public StationFixture {
 protected:
  static CMainUI* Main() { return PanelOf<CMainUI>(GameUIEnum::MainUI); }
  static engine::ObjectHandle At(const std::string& path) { return Main()->GetRootMainUI().Find(path); }
  static bool Shown(const std::string& path) {
    auto h = At(path);
    return h && h.Get()->activeSelf();
  }
  static std::string TextOf(engine::ObjectHandle h) {
    return h ? h.GetComponent<engine::ui::Text>()->text.get() : "<missing>";
  }
  static std::string SpriteOf(engine::ObjectHandle h) {
    return h ? h.GetComponent<engine::ui::Image>()->sprite : "<missing>";
  }
  // A copy: a restart loads the tables again.
  static CStarUnlockData Row(int id) {
    const CStarUnlockData* row = nullptr;
    EXPECT_TRUE(CGameDataMgr::Instance().StarUnlockMgr.GetStarUnlockData(id, row)) << id;
    return row ? *row : CStarUnlockData{};
  }
  static std::vector<engine::ObjectHandle> Popups(const std::string& name) {
    std::vector<engine::ObjectHandle> out;
    if (engine::Object* prompt = CBaseUI::GetUIRootTransform("PromptUI").Get())
      for (engine::ObjectHandle c : prompt->children())
        if (c.Get()->name() == name) out.push_back(c);
    return out;
  }
  // Stars that no action credited: the HUD, when it is up, is asked to
  // check, as a panel that changed the stars asks it.
  static void HoldStars(std::int64_t stars) {
    ASSERT_TRUE(Player().ChangePlayerStar(stars - Player().PlayerStar()));
    if (CGameUIManager::GetInstance().IsGameUIObject(GameUIEnum::MainUI)) Main()->CheckStarUnlockUI(true);
  }
  static std::set<std::int32_t> Unlocked() { return CPlayerController::GetInstance().StarLockIDSet(); }
  void RestartIntoGame() {
    ASSERT_TRUE(Restart());
    ASSERT_TRUE(StepUntil([&] { return InGame(); }));
    // The returning player's login reward would cover the HUD.
    CGameUIManager::GetInstance().DestoryGameUIOjbect(GameUIEnum::GuideUI);
    CGameUIManager::GetInstance().DestoryGameUIOjbect(GameUIEnum::LoginRewardUI);
    Step();
  }
};

// The shipped track: every locked feature opens once, the stars needed never
// fall, and the first step comes within a few furniture levels.
TEST_F(StarTrack, TheShippedStepsOpenTheFeaturesInOrder) {
  BootIntoGame();
  const auto& rows = CGameDataMgr::Instance().StarUnlockMgr;
  const StarUnlockType order[] = {StarUnlockType::KingOfMind,
                                  StarUnlockType::WheelOfFortune,
                                  StarUnlockType::RecruitTheCaptain,
                                  StarUnlockType::UrgentTask,
                                  StarUnlockType::LettersFromCitizens,
                                  StarUnlockType::Turntable,
                                  StarUnlockType::Answer,
                                  StarUnlockType::UnlockMap};
  ASSERT_EQ(rows.GetTotalStarUnlockDataCount(), static_cast<int>(std::size(order)));
  int before = 0;
  for (int id = 1; id <= rows.GetTotalStarUnlockDataCount(); ++id) {
    const CStarUnlockData* row = nullptr;
    ASSERT_TRUE(rows.GetStarUnlockData(id, row)) << id;
    EXPECT_EQ(row->UnlockType, order[id - 1]) << id;
    EXPECT_GE(row->Number, before) << id;
    EXPECT_FALSE(row->Icon.empty()) << id;
    EXPECT_FALSE(row->Name.empty()) << id;
    before = row->Number;
    const bool extra = row->UnlockType == StarUnlockType::Turntable || row->UnlockType == StarUnlockType::Answer;
    EXPECT_EQ(!row->ParameterList.empty(), extra) << id;
    // A lock's guide points at its button; the extra steps have none.
    EXPECT_EQ(row->GuideID != 0, row->UnlockType <= StarUnlockType::LettersFromCitizens) << id;
  }
  // The first step comes within a few furniture levels; the last once the
  // second map level's stars are held, so the map step never points at a
  // level still out of reach.
  EXPECT_LE(Row(1).Number, 5);
  const CMapData* second = nullptr;
  ASSERT_TRUE(CGameDataMgr::Instance().MapDataMgr.GetMapData(101, second, 2));
  EXPECT_GE(Row(rows.GetTotalStarUnlockDataCount()).Number, second->StarConditon);
}

TEST_F(StarTrack, ANewPlayerSeesEveryLockAndTheNextStep) {
  BootIntoGame();
  for (const Lock& l : kLocks) EXPECT_TRUE(Shown(l.path)) << l.path;
  ASSERT_TRUE(Shown("StarUnlock"));
  EXPECT_EQ(TextOf(At("StarUnlock/Content/StarNum")), std::to_string(Row(1).Number));
  EXPECT_EQ(SpriteOf(At("StarUnlock")), Row(1).Icon);
  // Every locked button gives the prompt of the row whose id is its kind.
  auto* bar = PanelOf<CInformationUI>(GameUIEnum::InformationUI);
  for (const Lock& l : kLocks) {
    Click(Main()->GetRootMainUI(), l.button);
    EXPECT_FALSE(CGameUIManager::GetInstance().IsGameUIObject(l.panel)) << l.button;
    EXPECT_EQ(TextOf(bar->GetStarPromptObject().Find("Text")),
              fmt::format("需要{0}颗星星解锁", Row(static_cast<int>(l.kind)).Number))
        << l.button;
  }
  // The panel's info box names the step and hides itself after 3 s.
  EXPECT_FALSE(Shown("StarUnlock/UnlockInfo"));
  Click(Main()->GetRootMainUI(), "StarUnlock");
  EXPECT_TRUE(Shown("StarUnlock/UnlockInfo"));
  EXPECT_EQ(TextOf(At("StarUnlock/UnlockInfo/Text_Name")), Row(1).Name);
  StepSeconds(4.0f);
  EXPECT_FALSE(Shown("StarUnlock/UnlockInfo"));
}

TEST_F(StarTrack, ALockOpensWhenItsStarsArriveOnceAndStaysOpenAfterARestart) {
  BootIntoGame();
  FinishTutorial();
  HoldStars(Row(1).Number - 1);
  EXPECT_TRUE(Unlocked().empty());
  EXPECT_TRUE(Popups("SystemUnlock").empty());

  HoldStars(Row(1).Number);
  EXPECT_EQ(Unlocked(), (std::set<std::int32_t>{1}));
  ASSERT_EQ(Popups("SystemUnlock").size(), 1u);
  EXPECT_TRUE(Shown("Button_Answer/Image_Lock"));  // until the icon lands on it
  StepSeconds(3.0f);
  EXPECT_FALSE(Shown("Button_Answer/Image_Lock"));
  EXPECT_TRUE(Shown("Button_turntable/Image_Lock"));
  EXPECT_TRUE(Popups("SystemUnlock").empty());
  EXPECT_TRUE(Player().IsGuideID(Row(1).GuideID));
  EXPECT_EQ(TextOf(At("StarUnlock/Content/StarNum")), std::to_string(Row(2).Number));

  // Another star short of the next step plays nothing again.
  HoldStars(Row(1).Number + 1);
  EXPECT_TRUE(Popups("SystemUnlock").empty());

  RestartIntoGame();
  EXPECT_EQ(Unlocked(), (std::set<std::int32_t>{1}));
  EXPECT_FALSE(Shown("Button_Answer/Image_Lock"));
  EXPECT_TRUE(Shown("Button_turntable/Image_Lock"));
  EXPECT_TRUE(Popups("SystemUnlock").empty());
  Click(Main()->GetRootMainUI(), "Button_Answer/Btn_Image");
  EXPECT_TRUE(CGameUIManager::GetInstance().IsGameUIObject(GameUIEnum::AnswerUI));
}

TEST_F(StarTrack, StarsForThreeStepsUnlockThemInOrderWithThreePopupsThenShowTheFourth) {
  BootIntoGame();
  EXPECT_FALSE(Shown("Right/Btn_Card/Image_tanhao"));
  HoldStars(Row(3).Number);
  EXPECT_EQ(Unlocked(), (std::set<std::int32_t>{1, 2, 3}));
  const auto popups = Popups("SystemUnlock");
  ASSERT_EQ(popups.size(), 3u);
  // All with the icon the panel showed when the check began.
  for (engine::ObjectHandle p : popups) EXPECT_EQ(SpriteOf(p.Find("SystemIcon")), Row(1).Icon);
  EXPECT_EQ(TextOf(At("StarUnlock/Content/StarNum")), std::to_string(Row(4).Number));
  EXPECT_EQ(SpriteOf(At("StarUnlock")), Row(4).Icon);
  StepSeconds(3.0f);
  for (const Lock& l : kLocks) {
    const bool open = l.kind == StarUnlockType::KingOfMind || l.kind == StarUnlockType::WheelOfFortune ||
                      l.kind == StarUnlockType::RecruitTheCaptain;
    EXPECT_EQ(Shown(l.path), !open) << l.path;
  }
  EXPECT_TRUE(Popups("SystemUnlock").empty());
  // The opened features show what waits there: a new player's free card box.
  EXPECT_TRUE(Shown("Right/Btn_Card/Image_tanhao"));
}

TEST_F(StarTrack, StepsReachedWhileTheHudWasAwayOpenSilentlyWhenItIsBuilt) {
  BootIntoGame();
  auto& registry = CGameUIManager::GetInstance();
  registry.DestoryGameUIOjbect(GameUIEnum::MainUI);
  Step();
  HoldStars(Row(2).Number);
  EXPECT_TRUE(Unlocked().empty());
  registry.GetGameUIObject(GameUIEnum::MainUI)->ShowUI(true);
  Step();
  EXPECT_EQ(Unlocked(), (std::set<std::int32_t>{1, 2}));
  EXPECT_FALSE(Shown("Button_Answer/Image_Lock"));
  EXPECT_FALSE(Shown("Button_turntable/Image_Lock"));
  EXPECT_TRUE(Shown("Right/Btn_Card/Image_Lock"));
  EXPECT_TRUE(Popups("SystemUnlock").empty());
  EXPECT_FALSE(Player().IsGuideID(Row(1).GuideID));
  EXPECT_FALSE(Player().IsGuideID(Row(2).GuideID));
  EXPECT_EQ(TextOf(At("StarUnlock/Content/StarNum")), std::to_string(Row(3).Number));
}

TEST_F(StarTrack, TheExtraSpinsStepGrantsItsSpinsAndWaitsOnceAcrossARestart) {
  BootIntoGame();
  FinishTutorial();
  const auto progress = [] { return &CPlayerController::GetInstance(); };
  const std::int32_t spins = progress()->PlayerTurntableCount();
  const CStarUnlockData extra = Row(6);
  ASSERT_EQ(extra.UnlockType, StarUnlockType::Turntable);
  HoldStars(extra.Number);
  ASSERT_TRUE(Unlocked().count(6));
  EXPECT_EQ(progress()->PlayerTurntableCount(), spins + static_cast<std::int32_t>(extra.ParameterList.size()));
  EXPECT_EQ(*playertuning::TurntableIntervalDataList(), extra.ParameterList);
  const auto reward = Popups("MailReward");
  ASSERT_EQ(reward.size(), 1u);
  EXPECT_EQ(TextOf(reward[0].Find("View/Image_Count_Bg/Text_Count")), extra.Describe);
  StepSeconds(3.0f);
  EXPECT_TRUE(Popups("MailReward").empty());

  RestartIntoGame();
  EXPECT_EQ(progress()->PlayerTurntableCount(), spins + static_cast<std::int32_t>(extra.ParameterList.size()));
  EXPECT_EQ(*playertuning::TurntableIntervalDataList(), extra.ParameterList);
  EXPECT_TRUE(Popups("MailReward").empty());
}

TEST_F(StarTrack, TheLastStepHidesThePanelAndLaterChecksDoNothing) {
  BootIntoGame();
  const int last = CGameDataMgr::Instance().StarUnlockMgr.GetTotalStarUnlockDataCount();
  HoldStars(Row(last).Number);
  EXPECT_EQ(static_cast<int>(Unlocked().size()), last);
  EXPECT_FALSE(Shown("StarUnlock"));
  EXPECT_FALSE(Main()->CheckStarUnlockUI(true));
  ASSERT_EQ(*playertuning::AnswerIntervalDataList(), Row(7).ParameterList);
}

TEST_F(StarTrack, WithoutTheTrackFlagEveryFeatureIsOpen) {
  BootIntoGame();
  FinishTutorial();
  StateStorage::ClearData(fmt::format("StarLockState==={0}", Player().PlayerID()));
  RestartIntoGame();
  EXPECT_FALSE(Shown("StarUnlock"));
  for (const Lock& l : kLocks) {
    EXPECT_FALSE(Shown(l.path)) << l.path;
    Click(Main()->GetRootMainUI(), l.button);
    EXPECT_TRUE(CGameUIManager::GetInstance().IsGameUIObject(l.panel)) << l.button;
    CGameUIManager::GetInstance().DestoryGameUIOjbect(l.panel);
    Step();
  }
}

}  // namespace

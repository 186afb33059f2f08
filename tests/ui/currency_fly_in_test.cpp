// The currency bar on the booted game: its counters follow the save model
// and the reward fly-ins credit when their icons arrive, and never lose a
// reward when the map is left or the app pauses mid-flight.
#include <gtest/gtest.h>

#include "core/game_common.h"
#include "engine/ui/text.h"
#include "support/booted_station_fixture.h"
#include "ui/custom_dialog.h"
#include "ui/information_ui.h"
#include "ui/pending_reward_credits.h"
#include "ui/ui_canvas.h"

namespace {

class CurrencyFlyIn : public StationFixture {
 protected:
  static CInformationUI* Bar() { return PanelOf<CInformationUI>(GameUIEnum::InformationUI); }
  // Counts only direct children of the UI root, by name, which is where the flying icons hang
  // during a fly-in.
  static int Icons(const std::string& name) {
    int n = 0;
    for (engine::ObjectHandle c : FindUIRootPoint("").Get()->children())
      if (c.Get()->name() == name) ++n;
    return n;
  }
  static std::int64_t Amount(CurrencyType type) {
    switch (type) {
      case CurrencyType::Gold: return Player().PlayerCoin();
      case CurrencyType::Diamond: return Player().PlayerDiamond();
      case CurrencyType::XCurrency: return Player().PlayerXMoney();
      case CurrencyType::Star: return Player().PlayerStar();
    }
    return 0;
  }
  // A path that is not found gives "<missing>", so the comparison fails with a readable value.
  static std::string TextAt(const char* path) {
    auto h = Bar()->GetRootMainUI().Find(path);
    return h ? h.GetComponent<engine::ui::Text>()->text.get() : "<missing>";
  }
};

// Each case looks at the balance just before and just after the icons should arrive. For gold that
// is about 1.9 s and 2.1 s after the first frame, for a star 0.7 s and 0.9 s. The cases run on one
// booted game, so each compares with the balance it started from.
TEST_F(CurrencyFlyIn, IconsFlyAndTheAmountIsCreditedWhenTheyArrive) {
  BootIntoGame();
  struct Case {
    int minNum, maxNum;
    CurrencyType type;
    std::int64_t value;
    // True starts the flight at the Medal control; false passes an empty handle.
    bool fromControl;
    const char* icon;
    // The upper number is exclusive, so 30..50 gives 30 to 49 icons, while equal numbers such as
    // 5..5 give exactly that many.
    int fewest, most;
    float creditAfter, goneAfter;
  };
  const Case cases[] = {
      {30, 50, CurrencyType::Gold, 500, false, "Money", 30, 49, 2.0f, 5.0f},
      {10, 20, CurrencyType::Diamond, 40, true, "Diamond", 10, 19, 2.0f, 5.0f},
      {5, 5, CurrencyType::XCurrency, 12, false, "Wood", 5, 5, 2.0f, 5.0f},
      {1, 1, CurrencyType::Star, 1, true, "Star", 1, 1, 0.8f, 2.6f},
      {30, 50, CurrencyType::Star, 3, false, "Star", 1, 1, 0.8f, 2.6f},  // stars fly as one
      {0, 0, CurrencyType::Gold, 7, false, "Money", 0, 0, 2.0f, 5.0f},   // no icons, still paid
  };
  engine::ObjectHandle start = Bar()->GetRootMainUI().Find("Medal");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.icon << " " << c.minNum << ".." << c.maxNum);
    const std::int64_t before = Amount(c.type);
    Bar()->PlayCurrencyEffect(c.minNum, c.maxNum, c.type, c.value, c.fromControl ? start : engine::ObjectHandle{});
    Step();
    const int icons = Icons(c.icon);
    EXPECT_GE(icons, c.fewest);
    EXPECT_LE(icons, c.most);
    StepSeconds(c.creditAfter - 0.1f);
    EXPECT_EQ(Amount(c.type), before);
    StepSeconds(0.2f);
    EXPECT_EQ(Amount(c.type), before + c.value);
    StepSeconds(c.goneAfter - c.creditAfter - 0.3f);  // 0.1 s before the end
    EXPECT_EQ(Icons(c.icon), icons);
    StepSeconds(0.2f);
    EXPECT_EQ(Icons(c.icon), 0);
    // Nothing may be left waiting for payment, or a later pause or exit could pay it again.
    EXPECT_EQ(CPendingRewardCredits::GetInstance().Count(), 0u);
  }
}

// Covers both ways a flight is cut short. Pausing and leaving the map must each pay at once what
// is still in the air, and the normal arrival must not pay it a second time.
TEST_F(CurrencyFlyIn, ARewardStillFlyingIsPaidWhenTheMapIsLeftOrTheAppPauses) {
  BootIntoGame();
  const std::int64_t coins = Player().PlayerCoin();
  Bar()->PlayCurrencyEffect(30, 50, CurrencyType::Gold, 500, {});
  // Half way to the gold credit at 2 s, so the coins paid below come from the pause.
  StepSeconds(1);
  engine::World::Get().SetApplicationPaused(true);
  EXPECT_EQ(Player().PlayerCoin(), coins + 500);
  engine::World::Get().SetApplicationPaused(false);
  // Now 3 s in all, past the moment when the icons would have paid.
  StepSeconds(2);
  EXPECT_EQ(Player().PlayerCoin(), coins + 500);  // paid once

  const std::int64_t stars = Player().PlayerStar();
  Bar()->PlayCurrencyEffect(1, 1, CurrencyType::Star, 2, {});
  Bar()->PlayCurrencyEffect(30, 50, CurrencyType::Gold, 300, {});
  Bar()->PlayCurrentMedalEffect(4);
  // Five frames only, so that all three effects are still under way when the map is left.
  Step(5);
  CGameController::GetInstance().DeatoryGameData();
  // 500 from the paused flight and 300 from this one.
  EXPECT_EQ(Player().PlayerCoin(), coins + 800);
  EXPECT_EQ(Player().PlayerStar(), stars + 2);
  EXPECT_EQ(Player().MedalCount(), 4u);
  Step(5);
  EXPECT_EQ(Icons("Money"), 0);  // the icons went with their routines
  EXPECT_EQ(Icons("Star"), 0);
}

// With a dialog over the HUD the medal is held back, not lost. It is still uncredited after 4 s,
// yet 3.2 s are enough once the dialog is closed, so the first wait was not simply too short.
TEST_F(CurrencyFlyIn, TheMedalWaitsForTheHudOnTop) {
  BootIntoGame();
  ASSERT_TRUE(CCustomDialog::OpenCustomDialogUI("确定退出游戏吗", nullptr, "系 统"));
  Bar()->PlayCurrentMedalEffect(3);
  StepSeconds(4);
  EXPECT_EQ(Player().MedalCount(), 0u);
  Click(CCustomDialog::CustomDialogObj(), "ImageBG/ButtonCancel");
  StepSeconds(3.2f);
  EXPECT_EQ(Player().MedalCount(), 3u);
  EXPECT_EQ(TextAt("Medal/Text"), "3");
}

// Checks the counters of a new game first, then after changes made straight on the player, without
// any fly-in.
TEST_F(CurrencyFlyIn, CountersShowThePlayersState) {
  BootIntoGame();
  EXPECT_EQ(TextAt("Panel/Money/Text_Money"), "5000");
  EXPECT_EQ(TextAt("Panel/Diamond/Text_Diamond"), "0");
  EXPECT_EQ(TextAt("Panel/wood/Text_Diamond"), "0");
  EXPECT_EQ(TextAt("Panel/Statistics/Text_Statistics"), "89 /半分钟");
  // A new player plays the star track: the star counter shows.
  EXPECT_TRUE(Bar()->GetRootMainUI().Find("Star").Get()->activeSelf());
  // ChangePlayerCoin takes a difference, so this adds 118456 to the 5000 coins and lands on
  // 123456.
  Player().ChangePlayerCoin(123456 - Player().PlayerCoin());
  Player().ChangePlayerDiamond(25);
  Player().ChangePlayerXMoney(2500);
  Player().ChangePlayerStar(6);
  StepSeconds(0.5f);
  // Large amounts are shortened to thousands with one decimal: 123456 becomes 123.5K, while the
  // 2500 below is written out.
  EXPECT_EQ(TextAt("Panel/Money/Text_Money"), "123.5K");
  EXPECT_EQ(TextAt("Panel/Diamond/Text_Diamond"), "25");
  EXPECT_EQ(TextAt("Panel/wood/Text_Diamond"), "2500");
  EXPECT_EQ(TextAt("Star/Text"), "6");
  Map().LoadGameBuilding(200, true);
  Map().CalculationGameRevenue();
  // Only asks that the income text has moved on from its starting value once a building is loaded
  // and the revenue recalculated.
  EXPECT_NE(TextAt("Panel/Statistics/Text_Statistics"), "89 /半分钟");
}

// The checks at 0.9 s and 1.1 s bracket the moment of hiding, which leaves room for the length of
// a frame.
TEST_F(CurrencyFlyIn, TheStarPromptShowsForOneSecond) {
  BootIntoGame();
  engine::Object* prompt = Bar()->GetStarPromptObject().Get();
  ASSERT_NE(prompt, nullptr);
  EXPECT_FALSE(prompt->activeSelf());
  Bar()->ShowStarPromptText(20);
  EXPECT_TRUE(prompt->activeSelf());
  EXPECT_EQ(prompt->Find("Text").GetComponent<engine::ui::Text>()->text, "需要20颗星星解锁");
  StepSeconds(0.9f);
  EXPECT_TRUE(prompt->activeSelf());
  StepSeconds(0.2f);
  EXPECT_FALSE(prompt->activeSelf());
}

}  // namespace

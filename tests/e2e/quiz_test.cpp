// The quiz end to end: opened from the HUD, five right answers pay their
// rewards and the group bonus, a wrong answer offers the ad retry or the
// next question, the star lock stops the player, and a restart keeps it all.
#include <gtest/gtest.h>

#include "activities/answer_ui.h"
#include "data/game_data_mgr.h"
#include "engine/ui/text.h"
#include "engine/ui/image.h"
#include "support/booted_station_fixture.h"
#include "support/widget_reads.h"
#include "ui/roll_text_ui.h"

namespace {

// Plays the quiz through its real widgets: it opens it from the HUD, taps options by the text they
// show, and compares coins, progress and labels with the question data. Answer reads the current
// question from the screen's progress, so repeated calls work through the questions in order. One
// test follows a full group into the star lock and across a restart, the other follows both ways
// out of a wrong answer.
class Quiz : public StationFixture {
 protected:
  CAnswerUI* Screen() { return PanelOf<CAnswerUI>(GameUIEnum::AnswerUI); }
  engine::ObjectHandle Hud() { return CGameUIManager::GetInstance().GetGameUIObject(GameUIEnum::MainUI)->GetRootMainUI(); }
  void OpenQuiz() {
    Click(Hud(), "Button_Answer/Btn_Image");
    StepSeconds(0.5f);
    // A fatal assertion in a helper leaves only the helper; the calling test runs on.
    ASSERT_TRUE(CGameUIManager::GetInstance().IsGameUIObject(GameUIEnum::AnswerUI));
  }
  static std::string TextOf(engine::ObjectHandle o) {
    auto* t = o ? o.GetComponent<engine::ui::Text>() : nullptr;
    return t ? t->text.get() : "<none>";
  }
  // The option row showing `text`.
  std::string OptionPath(const std::string& text) {
    engine::ObjectHandle content = Screen()->GetRootMainUI().Find("BG/AnswerContent");
    // Hidden rows are skipped, so one that holds the same text cannot be picked. The path returned
    // is relative to the panel's root.
    for (engine::ObjectHandle c : content.Get()->children())
      if (c.Get()->activeSelf() && TextOf(c.Find("Text")) == text) return "BG/AnswerContent/" + c.Get()->name();
    return "";
  }
  // Positions count from zero, while the title on screen counts from one: position 0 is shown as
  // "第1题". The result stays null if the lookup fills nothing in.
  const CQuestionData* Question(int position) {
    const CQuestionData* q = nullptr;
    CGameDataMgr::Instance().QuestionDataMgr.GetQuestionData(position, q);
    return q;
  }
  void Answer(bool right) {
    const CQuestionData* q = Question(Screen()->Progress().CurAnswerIndex);
    ASSERT_NE(q, nullptr);
    // The data lists the right option first, and the last one serves as the wrong one. Finding the
    // row by its text makes the order on screen irrelevant.
    const std::string path = OptionPath(right ? q->OptionsList.front() : q->OptionsList.back());
    ASSERT_FALSE(path.empty());
    Click(Screen()->GetRootMainUI(), path);
  }
};

TEST_F(Quiz, AGroupOfFiveRightAnswersPaysItsBonusAndTheStarLockHoldsAfterARestart) {
  BootIntoGame();
  OpenTheHudFeatures();
  FinishTutorial();
  CPlayerController::GetInstance().SaveLoginRewardData();  // no login popup over the HUD after the restart
  OpenQuiz();
  engine::ObjectHandle root = Screen()->GetRootMainUI();
  EXPECT_EQ(TextOf(root.Find("BG/Question/Text_CurNum")), "第1题");
  EXPECT_EQ(TextOf(root.Find("BG/Question/Text")), Question(0)->Describe);
  EXPECT_FALSE(root.Find("BG/AnswerLock").Get()->activeSelf());
  // Revenue and coins are read before the first answer, since the rewards are worked out from the
  // one and added to the other.
  const std::int64_t revenue = Map().CalculationGameRevenue();
  const std::int64_t coins = Player().PlayerCoin();
  for (int i = 0; i < 5; ++i) Answer(true);
  // Five question rewards (100 + 0.5 R) and the bonus of the first group (500 + R).
  const std::int64_t perQuestion = static_cast<std::int64_t>(100.0f + 0.5f * static_cast<float>(revenue));
  // The fraction is cut from each reward before the sum. With a revenue of 89, a question pays 144
  // (from 144.5) and the bonus is 589, so the group pays 5 * 144 + 589 = 1309; cutting only at the
  // end would give 1311.
  const std::int64_t bonus = static_cast<std::int64_t>(500.0f + 1.0f * static_cast<float>(revenue));
  EXPECT_EQ(Player().PlayerCoin(), coins + 5 * perQuestion + bonus);
  EXPECT_EQ(Screen()->Progress().CurExtraIndex, 1);
  EXPECT_EQ(TextOf(root.Find("BG/Question/RightNum")), "累计答对5题");
  // Question 6 needs 5 stars.
  EXPECT_TRUE(Screen()->QuestionLocked());
  EXPECT_TRUE(root.Find("BG/AnswerLock").Get()->activeSelf());
  EXPECT_EQ(TextOf(root.Find("BG/AnswerLock/Tips_TextStar/Text")), "需要5颗星星解锁");
  // The options of the locked question are not read through the lock.
  engine::ObjectHandle lock = root.Find("BG/AnswerLock");
  // Full opacity and full cover are both needed: a see-through lock, or one that leaves a row's
  // edge free, would let the options be read.
  EXPECT_FLOAT_EQ(lock.GetComponent<engine::ui::Image>()->color.a, 1.0f);
  for (engine::ObjectHandle option : root.Find("BG/AnswerContent").Get()->children())
    if (option.Get()->activeSelf()) {
      EXPECT_TRUE(RectCovers(CanvasRectOf(lock), CanvasRectOf(option))) << option.Get()->name();
    }
  Click(root, "BG/AnswerLock");
  EXPECT_EQ(Screen()->Progress().CurAnswerIndex, 5) << "the lock takes the tap";

  ASSERT_TRUE(Restart());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  OpenTheHudFeatures();
  // The tutorial panel is removed after the restart so that it cannot take the tap on the HUD's
  // quiz button.
  CGameUIManager::GetInstance().DestoryGameUIOjbect(GameUIEnum::GuideUI);
  Step();
  // Equal coins show that the rewards were saved and not paid twice. No game hour may turn in
  // between, because its credit would add to the sum.
  EXPECT_EQ(Player().PlayerCoin(), coins + 5 * perQuestion + bonus);
  OpenQuiz();
  EXPECT_EQ(Screen()->Progress().CurAnswerIndex, 5);
  EXPECT_EQ(Screen()->Progress().CurProperNum, 5);
  EXPECT_TRUE(Screen()->QuestionLocked());
}

TEST_F(Quiz, AWrongAnswerIsRetriedAfterAnAdOrSkippedToTheNextQuestion) {
  BootIntoGame();
  OpenTheHudFeatures();
  OpenQuiz();
  Answer(true);
  Answer(false);
  engine::ObjectHandle popup = Screen()->FailedPopup();
  ASSERT_TRUE(popup);
  // A wrong answer does not move on by itself; the index waits for the player's choice in the
  // popup.
  EXPECT_EQ(Screen()->Progress().CurAnswerIndex, 1);
  Click(popup, "ImageBG/Button_Continue");
  ASSERT_TRUE(Host()->adPlaying());
  // Waits for the ad to end and the popup to go; the result is left to the next check.
  StepUntil([&] { return !Host()->adPlaying() && !Screen()->FailedPopup(); }, 300);
  EXPECT_FALSE(Screen()->FailedPopup()) << "the rewarded ad gives the question back";
  // The retry keeps the run at 2, and the right answer after it makes 3. Giving a question up,
  // further down, sets it to 0.
  EXPECT_EQ(Screen()->Progress().CurContinuousNum, 2);
  Answer(true);
  EXPECT_EQ(Screen()->Progress().CurAnswerIndex, 2);
  EXPECT_EQ(Screen()->Progress().CurContinuousNum, 3);

  Answer(false);
  ASSERT_TRUE(Screen()->FailedPopup());
  // The box leaves the wrong mark in sight.
  engine::ObjectHandle wrong = Screen()->GetRootMainUI().Find(OptionPath(Question(2)->OptionsList.back()));
  ASSERT_TRUE(wrong.Find("ImageWrong").Get()->activeSelf());
  EXPECT_FALSE(RectsOverlap(CanvasRectOf(Screen()->FailedPopup().Find("ImageBG")), CanvasRectOf(wrong)));
  // A question given up is told.
  const auto toasts = CRollTextUI::Instance().VerticalRollTextObjList().size();
  Click(Screen()->FailedPopup(), "ImageBG/ButtonBack");
  const auto& rolled = CRollTextUI::Instance().VerticalRollTextObjList();
  ASSERT_EQ(rolled.size(), toasts + 1);
  EXPECT_EQ(TextOf(rolled.back().VerticalRollUIObj.Find("Text")), "正确答案是：" + Question(2)->OptionsList.front());
  EXPECT_FALSE(Screen()->FailedPopup());
  EXPECT_EQ(Screen()->Progress().CurAnswerIndex, 3);
  EXPECT_EQ(Screen()->Progress().CurMaxExtraNum, 5) << "the group starts again";
  EXPECT_EQ(Screen()->Progress().CurContinuousNum, 0);
  EXPECT_EQ(TextOf(Screen()->GetRootMainUI().Find("BG/Question/Text_CurNum")), "第4题");
}

}  // namespace

// The quiz actions: the answer sequence with its rewards and group bonus,
// the skip, the star gate of the reward rows, the saved counters and the
// option order.
#include <gtest/gtest.h>

#include "data/player_test_support.h"
#include "simulation/quiz_answer_action.h"

namespace {

// Runs the quiz actions against two small reward tables defined here. A test starts from a
// logged-in player and a fresh CQuizProgress, passes that progress to ExecuteQuizAnswer or
// ExecuteQuizSkip, and compares the result with the player's coins and the counters that
// LoadQuizProgress reads back. The question asked is the one at CurAnswerIndex, so a test can jump
// ahead by setting that field first.
const char* kRewards =
    "Index,Type,MoneyMulrate,RewatdValue,NeddStar\n"
    "index,type,mul,value,stars\n"
    "10,1,0.5,100,0\n"
    "20,2,0,5,30\n";
const char* kBonuses =
    "Group,Type,MoneyMul,RewardValue\n"
    "group,type,mul,value\n"
    "1,2,0,10\n"
    "2,5,0,100\n";

class QuizActions : public PlayerProgressTest {
 protected:
  QuizActions()
      : PlayerProgressTest(ShippedTables({{"AnswerCsv.txt", kRewards}, {"AnswerGroundReward.txt", kBonuses}})) {}
  void SetUp() override {
    PlayerProgressTest::SetUp();
    Login();
  }
  // The right answer stands first in OptionsList, so Right takes the front and Wrong the back,
  // which needs at least two options. A position without a question gives an empty string.
  static std::string Right(int position) {
    const CQuestionData* q = nullptr;
    CGameDataMgr::Instance().QuestionDataMgr.GetQuestionData(position, q);
    return q ? q->OptionsList.front() : "";
  }
  static std::string Wrong(int position) {
    const CQuestionData* q = nullptr;
    CGameDataMgr::Instance().QuestionDataMgr.GetQuestionData(position, q);
    return q ? q->OptionsList.back() : "";
  }
  CQuizProgress quiz;
  const int open = 20;
  const std::int64_t revenue = 1000;
};

TEST_F(QuizActions, FiveRightAnswersPayFiveRewardsAndTheGroupBonus) {
  const std::int64_t coins = Player().PlayerCoin();
  const std::uint32_t diamonds = Player().PlayerDiamond();
  for (int i = 0; i < 5; ++i) {
    const CActionResult q = ExecuteQuizAnswer(quiz, open, Right(i), revenue);
    ASSERT_TRUE(q.Allowed() && q.Won) << i;
    EXPECT_EQ(q.Granted.Coins, 600) << "100 + 0.5 x 1000";
    EXPECT_EQ(q.CompletesLevel, i == 4);
    EXPECT_EQ(q.Granted.Diamonds, i == 4 ? 10 : 0) << "the group bonus";
  }
  EXPECT_EQ(Player().PlayerCoin(), coins + 5 * 600);
  EXPECT_EQ(Player().PlayerDiamond(), diamonds + 10) << "group bonus 0";
  EXPECT_EQ(quiz.CurMaxExtraNum, 5);
  EXPECT_EQ(quiz.CurExtraIndex, 1);
  EXPECT_EQ(quiz.CurAnswerIndex, 5);
  EXPECT_EQ(quiz.CurProperNum, 5);
  EXPECT_EQ(quiz.CurContinuousNum, 5);
  const CQuizProgress saved = LoadQuizProgress();
  EXPECT_EQ(saved.CurAnswerIndex, 5);
  EXPECT_EQ(saved.CurExtraIndex, 1);
  EXPECT_EQ(saved.CurProperNum, 5);
}

TEST_F(QuizActions, AnswerSequences) {
  // R right, W wrong, S skip after a wrong answer, A a rewarded ad retry.
  struct Case {
    const char* steps;
    int index, extraNum, extraIndex, continuous, proper;
  };
  // RWAR traced: R gives index 1 and run 1, W leaves both, A lifts the run to 2, and the last R
  // ends at index 2, run 3 and 5 - 2 = 3 answers still to go in the group. In RRRWS it is the skip
  // that clears the run and sets the group back to 5.
  const Case cases[] = {
      {"RRRWS", 4, 5, 0, 0, 3},   // the group starts again: no bonus for three
      {"RRRWSRRRRR", 9, 5, 1, 5, 8},
      {"RWAR", 2, 3, 0, 3, 2},    // the retried question counts once, the run by two
      {"W", 0, 5, 0, 0, 0},
  };
  for (const Case& c : cases) {
    CQuizProgress q;
    for (const char* s = c.steps; *s; ++s) {
      if (*s == 'R') ExecuteQuizAnswer(q, open, Right(q.CurAnswerIndex), revenue);
      if (*s == 'W') ExecuteQuizAnswer(q, open, Wrong(q.CurAnswerIndex), revenue);
      if (*s == 'S') ExecuteQuizSkip(q);
      if (*s == 'A') q.CurContinuousNum += 1;  // what the ad's reward does
    }
    EXPECT_EQ(q.CurAnswerIndex, c.index) << c.steps;
    EXPECT_EQ(q.CurMaxExtraNum, c.extraNum) << c.steps;
    EXPECT_EQ(q.CurExtraIndex, c.extraIndex) << c.steps;
    EXPECT_EQ(q.CurContinuousNum, c.continuous) << c.steps;
    EXPECT_EQ(q.CurProperNum, c.proper) << c.steps;
    const CQuizProgress saved = LoadQuizProgress();
    // The cases share one store. W comes after a case that saved index 2, so reading 0 here shows
    // that a wrong answer saves too.
    EXPECT_EQ(saved.CurAnswerIndex, c.index) << c.steps;
  }
}

TEST_F(QuizActions, TheStarsOpenQuestionsAndALockedQuestionTakesNoAnswer) {
  int maxIndex = 0;
  CGameDataMgr::Instance().QuestionDataMgr.GetAnswerQuestionMaxIndex(10, maxIndex);
  EXPECT_EQ(maxIndex, 10) << "10 stars open positions 0 to 9";
  CGameDataMgr::Instance().QuestionDataMgr.GetAnswerQuestionMaxIndex(30, maxIndex);
  EXPECT_EQ(maxIndex, 20);
  EXPECT_EQ(QuizQuestionReward(0, revenue).Amount, 600);
  EXPECT_EQ(QuizQuestionReward(10, revenue).Amount, 600) << "position 10 takes the row of Index 10";
  // The row used is the first whose Index is not below the position: 0 and 10 take row 10, 11
  // takes row 20.
  EXPECT_EQ(QuizQuestionReward(11, revenue).Type, 2);
  quiz.CurAnswerIndex = 10;
  const std::int64_t coins = Player().PlayerCoin();
  // The answer given is the right one, so only the gate can refuse it: with 10 questions open,
  // position 10 is the first closed one.
  EXPECT_EQ(ExecuteQuizAnswer(quiz, 10, Right(10), revenue).Status, ActionStatus::NotNow);
  EXPECT_EQ(quiz.CurAnswerIndex, 10);
  EXPECT_EQ(Player().PlayerCoin(), coins);
  quiz.CurAnswerIndex = 1000;
  EXPECT_FALSE(ExecuteQuizAnswer(quiz, 2000, "119", revenue).Allowed()) << "past the last question";
}

TEST_F(QuizActions, OptionsShowInTheOrderTheDrawsPick) {
  std::vector<int> draws = {2, 0, 1, 0};
  std::size_t next = 0;
  std::vector<int> sizes;
  // Each draw picks among the options still left, so n shrinks by one per call. From 0 1 2 3 draw
  // 2 takes 2, from 0 1 3 draw 0 takes 0, from 1 3 draw 1 takes 3, and 1 remains.
  const auto order = QuizOptionOrder(4, [&](int n) {
    sizes.push_back(n);
    return draws[next++];
  });
  EXPECT_EQ(order, (std::vector<int>{2, 0, 3, 1}));
  EXPECT_EQ(sizes, (std::vector<int>{4, 3, 2, 1}));
  EXPECT_EQ(QuizOptionOrder(3, [](int) { return 99; }), (std::vector<int>{2, 1, 0})) << "a draw past the end is clamped";
  EXPECT_TRUE(QuizOptionOrder(0, {}).empty());
}

}  // namespace

/*
 * Judges a quiz answer, pays for it and stores how far the player has come. QueryQuizAnswer works
 * out the outcome without changing anything; ExecuteQuizAnswer asks it first and goes on only when
 * the result is allowed. Both price through QuizQuestionReward and QuizGroupBonus, so the result
 * reports the amounts that are credited. The right answer is the first entry of a question's
 * options, and QuizOptionOrder provides an order to show them in.
 */
#include "simulation/quiz_answer_action.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/state_storage.h"
#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "engine/prefs/preferences.h"
#include "simulation/action_save.h"

namespace {

// The player id is filled in at each call, so every player has separate progress. The format
// arrives as a parameter, hence fmt::runtime.
std::string Key(const char* format) {
  return fmt::format(fmt::runtime(format), CPlayerController::GetInstance().PlayerData().PlayerID());
}

// These texts name saved values: changing one cuts players off from what they saved under it.
constexpr const char* kIndex = "= Answer== Index {0} =";
constexpr const char* kExtraNum = "= Answer== ExtraNum {0} =";
constexpr const char* kExtraIndex = "= Answer== ExtraIndex {0} =";
constexpr const char* kContinuous = "= Answer== ContinuousNum {0} =";
constexpr const char* kProper = "= Answer== ProperNum {0} =";

}  // namespace

CQuizProgress LoadQuizProgress() {
  CQuizProgress q;
  StateStorage::TryLoadData<int>(Key(kIndex), q.CurAnswerIndex);
  StateStorage::TryLoadData<int>(Key(kExtraNum), q.CurMaxExtraNum);
  StateStorage::TryLoadData<int>(Key(kExtraIndex), q.CurExtraIndex);
  StateStorage::TryLoadData<int>(Key(kContinuous), q.CurContinuousNum);
  StateStorage::TryLoadData<int>(Key(kProper), q.CurProperNum);
  return q;
}

void SaveQuizProgress(const CQuizProgress& q) {
  // One transaction for all five, because they depend on each other: an index saved without its
  // remaining count would shift the group bonus.
  engine::Preferences::Transaction tx;
  StateStorage::SaveData<int>(Key(kIndex), q.CurAnswerIndex);
  StateStorage::SaveData<int>(Key(kExtraNum), q.CurMaxExtraNum);
  StateStorage::SaveData<int>(Key(kExtraIndex), q.CurExtraIndex);
  StateStorage::SaveData<int>(Key(kContinuous), q.CurContinuousNum);
  StateStorage::SaveData<int>(Key(kProper), q.CurProperNum);
  StateStorage::CommitOrLog(tx, "the quiz progress");
}

// A position without a row gives an empty reward. Coins are scaled by the revenue; other kinds
// keep the amount of the table.
CActivityReward QuizQuestionReward(int position, std::int64_t revenue) {
  const CAnswerRewardData* row = nullptr;
  if (!CGameDataMgr::Instance().QuestionDataMgr.GetQuestionRewardData(position, row)) return {};
  CActivityReward r{row->Type, row->RewatdValue};
  if (row->Type == ActivityRewardCode_Coins) r.Amount = RevenueScaledAmount(row->RewatdValue, row->MoneyMulrate, revenue);
  return r;
}

CActivityReward QuizGroupBonus(int index, std::int64_t revenue) {
  const CAnswerGroundRewardData* row = nullptr;
  if (!CGameDataMgr::Instance().QuestionDataMgr.GetAnswerGroundRewardData(index, row)) return {};
  CActivityReward r{row->Type, row->RewardValue};
  if (row->Type == ActivityRewardCode_Coins) r.Amount = RevenueScaledAmount(row->RewardValue, row->MoneyMul, revenue);
  return r;
}

CActionResult QueryQuizAnswer(const CQuizProgress& quiz, int maxOpenIndex, const std::string& chosen,
                              std::int64_t revenue) {
  CActionResult q;
  q.Row = quiz.CurAnswerIndex;
  const CQuestionData* question = nullptr;
  if (!CGameDataMgr::Instance().QuestionDataMgr.GetQuestionData(quiz.CurAnswerIndex, question)) return q;
  // Set ahead of the checks so that the early return carries it. maxOpenIndex is exclusive: with
  // 5, question 4 can be answered and question 5 cannot.
  q.Status = ActionStatus::NotNow;
  if (quiz.CurAnswerIndex >= maxOpenIndex || question->OptionsList.empty()) return q;
  q.Status = ActionStatus::Done;
  // Compared by text, so the caller passes the option's wording, not its place on the screen. A
  // wrong choice is still Done, with Won false.
  q.Won = chosen == question->OptionsList.front();
  if (!q.Won) return q;
  const CActivityReward reward = QuizQuestionReward(quiz.CurAnswerIndex, revenue);
  q.Kind = reward.Type;
  AddToGrant(q.Granted, reward);
  // CurMaxExtraNum counts the right answers the group still needs; at 1, this answer completes it.
  if (quiz.CurMaxExtraNum - 1 <= 0) {
    q.CompletesLevel = true;
    AddToGrant(q.Granted, QuizGroupBonus(quiz.CurExtraIndex, revenue));
  }
  return q;
}

CActionResult ExecuteQuizAnswer(CQuizProgress& quiz, int maxOpenIndex, const std::string& chosen,
                                std::int64_t revenue) {
  const CActionResult q = QueryQuizAnswer(quiz, maxOpenIndex, chosen, revenue);
  if (!q.Allowed()) return q;
  CActionSave save("the quiz answer");
  // The copy is taken before the first change, because undoing the save alone would leave the
  // caller's struct advanced. The struct is held by reference and must outlive the save.
  save.OnRollback([&quiz, was = quiz] { quiz = was; });
  if (q.Won) {
    // Paid before the index moves on, since the index selects the reward row.
    CreditActivityReward(QuizQuestionReward(quiz.CurAnswerIndex, revenue));
    quiz.CurMaxExtraNum -= 1;
    if (quiz.CurMaxExtraNum <= 0) {
      // The same order for the group: with 1 left and group 2, the count falls to 0, the bonus of
      // group 2 is paid, then group 3 starts with a full count.
      CreditActivityReward(QuizGroupBonus(quiz.CurExtraIndex, revenue));
      quiz.CurMaxExtraNum = CQuizProgress::MaxNumPreGroud;
      quiz.CurExtraIndex += 1;
    }
    quiz.CurAnswerIndex += 1;
    quiz.CurContinuousNum += 1;
    quiz.CurProperNum += 1;
  }
  SaveQuizProgress(quiz);
  if (!save.Commit()) return Refused(q);
  return q;
}

// Skipping ends the streak and restarts the group's count, but CurExtraIndex stays, so the same
// bonus is still to be earned. Only the three changed values are written.
void ExecuteQuizSkip(CQuizProgress& quiz) {
  quiz.CurContinuousNum = 0;
  quiz.CurMaxExtraNum = CQuizProgress::MaxNumPreGroud;
  quiz.CurAnswerIndex += 1;
  engine::Preferences::Transaction tx;
  StateStorage::SaveData<int>(Key(kIndex), quiz.CurAnswerIndex);
  StateStorage::SaveData<int>(Key(kContinuous), quiz.CurContinuousNum);
  StateStorage::SaveData<int>(Key(kExtraNum), quiz.CurMaxExtraNum);
  StateStorage::CommitOrLog(tx, "the quiz progress");
}

// Draws without repeats: for count 3 and picks 2, 0, 0 the order is 2, 0, 1. Without a pick
// function the options keep their order; a count of 0 gives an empty list.
std::vector<int> QuizOptionOrder(int count, const std::function<int(int)>& pick) {
  std::vector<int> left;
  for (int i = 0; i < count; ++i) left.push_back(i);
  std::vector<int> order;
  while (!left.empty()) {
    const int n = static_cast<int>(left.size());
    // An out-of-range pick is pulled to the nearest end, so the indexing below stays inside the
    // list.
    const int k = std::clamp(pick ? pick(n) : 0, 0, n - 1);
    order.push_back(left[static_cast<std::size_t>(k)]);
    left.erase(left.begin() + k);
  }
  return order;
}

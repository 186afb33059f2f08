// The quiz's progress and its two actions, each a query and an execute: an
// answer (a right one pays the question's reward and, with every fifth right
// answer of a group, the group bonus) and the skip to the next question
// after a wrong answer (the group starts again).
//
//   CQuizProgress quiz = LoadQuizProgress();
//   int open = 0; tables.GetAnswerQuestionMaxIndex(stars, open);
//   CActionResult q = QueryQuizAnswer(quiz, open, chosenText, revenue);
//   if (q.Allowed()) ExecuteQuizAnswer(quiz, open, chosenText, revenue);   // one store transaction
//
// The five counters live under "= Answer== Index {0} =" and its companions;
// they are written whatever the tutorial state. Amounts are 64-bit. A locked
// question (position at or past the open ones) or a finished quiz takes no
// answer (NotNow). A refused save puts the counters and the rewards back.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "simulation/activity_reward.h"

struct CQuizProgress {
  static constexpr int MaxNumPreGroud = 5;
  int CurAnswerIndex = 0;     // the current question's position
  int CurMaxExtraNum = MaxNumPreGroud;  // right answers still needed for the group bonus
  int CurExtraIndex = 0;      // the next group bonus row
  int CurContinuousNum = 0;   // the run counter
  int CurProperNum = 0;       // right answers in total
};

// The saved counters, each at its default when absent.
CQuizProgress LoadQuizProgress();
void SaveQuizProgress(const CQuizProgress& quiz);

// The reward of a question position or a group bonus row, with R the
// station's revenue per game hour; Type 0 when there is no row.
CActivityReward QuizQuestionReward(int position, std::int64_t revenue);
CActivityReward QuizGroupBonus(int row, std::int64_t revenue);

// Row: the question's position; Won: the answer is right; Kind: the
// question reward's code; CompletesLevel: it also pays the group bonus;
// Granted: the question's reward and the bonus together.
CActionResult QueryQuizAnswer(const CQuizProgress& quiz, int maxOpenIndex, const std::string& chosen,
                              std::int64_t revenue);
// Applies the answer and saves the five counters with the rewards.
CActionResult ExecuteQuizAnswer(CQuizProgress& quiz, int maxOpenIndex, const std::string& chosen,
                                std::int64_t revenue);
// The next question after a wrong answer: the run and the group restart.
void ExecuteQuizSkip(CQuizProgress& quiz);

// The order in which the options of a question are shown: entry i is the
// option shown in place i. `pick(n)` draws an integer in [0, n).
std::vector<int> QuizOptionOrder(int count, const std::function<int(int)>& pick);

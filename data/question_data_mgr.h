// The quiz: questions "Question.txt" (option 0 is the right answer), the
// reward and star gate per question "AnswerCsv.txt", and the bonuses of
// completed question groups "AnswerGroundReward.txt".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct CQuestionData {
  std::uint32_t ID = 0;
  int Type = 0;
  std::string Describe;
  std::vector<std::string> OptionsList;  // the non-empty options in column order
};

struct CAnswerRewardData {
  int Index = 0;         // question number from which the row applies
  int Type = 0;          // reward code
  float MoneyMulrate = 0;
  int RewatdValue = 0;
  int NeddStar = 0;      // stars needed for the questions up to Index
};

struct CAnswerGroundRewardData {
  int Type = 0;
  float MoneyMul = 0;
  int RewardValue = 0;
};

class CQuestionDataMgr {
 public:
  void LoadAnswerRewardDataFile();
  void LoadQuestionDataFile();
  void LoadAnswerGroundRewardDataFile();

  // The question at that position (from 0); false and nullptr outside the list.
  bool GetQuestionData(int QuestionIndex, const CQuestionData*& QuestionData) const;
  // The first reward row whose Index is at least the argument, else the
  // last row; false and nullptr for an empty table.
  bool GetQuestionRewardData(int Index, const CAnswerRewardData*& OutRewardData) const;
  // The group bonus at that position; false and nullptr outside the list.
  bool GetAnswerGroundRewardData(int Index, const CAnswerGroundRewardData*& OutRewardData) const;
  // Raises MaxQuestionIndex to the highest Index whose NeddStar the stars
  // reach; the value passed in is a floor.
  void GetAnswerQuestionMaxIndex(std::int64_t PlayerStar, int& MaxQuestionIndex) const;

  std::vector<std::unique_ptr<CQuestionData>> QuestionDataList;
  std::vector<std::unique_ptr<CAnswerRewardData>> AnswerRewardDataList;
  std::vector<std::unique_ptr<CAnswerGroundRewardData>> AnswerGroundRewardDataList;
};

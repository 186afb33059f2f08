/*
 * Loads the quiz questions and two reward tables from text files into lists that own their rows,
 * then answers lookups on them. Loaders append without clearing, in the order rows arrive, and the
 * lookups depend on that order. Returned pointers belong to the manager, and a failed lookup
 * leaves the output null.
 */
#include "data/question_data_mgr.h"

#include "data/table_row.h"

void CQuestionDataMgr::LoadQuestionDataFile() {
  LoadTableRows("Question.txt", "CQuestionDataMgr::LoadQuestionDataFile", [&](const CTableRow& row) {
    auto q = std::make_unique<CQuestionData>();
    q->ID = row.Get<std::uint32_t>(0);
    q->Type = row.Get<int>(1);
    q->Describe = row.Get<std::string>(2);
    // Empty cells are skipped, so options close up: with only columns 3 and 5 filled, they become
    // options 0 and 1.
    for (int column = 3; column <= 6; ++column)
      if (const std::string& option = row.Cell(column); !option.empty()) q->OptionsList.push_back(option);
    QuestionDataList.push_back(std::move(q));
  });
}

void CQuestionDataMgr::LoadAnswerRewardDataFile() {
  LoadTableRows("AnswerCsv.txt", "CQuestionDataMgr::LoadAnswerRewardDataFile", [&](const CTableRow& row) {
    auto r = std::make_unique<CAnswerRewardData>();
    r->Index = row.Get<int>(0);
    r->Type = row.Get<int>(1);
    r->MoneyMulrate = row.Get<float>(2);
    r->RewatdValue = row.Get<int>(3);
    r->NeddStar = row.Get<int>(4);
    AnswerRewardDataList.push_back(std::move(r));
  });
}

void CQuestionDataMgr::LoadAnswerGroundRewardDataFile() {
  LoadTableRows("AnswerGroundReward.txt", "CQuestionDataMgr::LoadAnswerGroundRewardDataFile", [&](const CTableRow& row) {
    auto r = std::make_unique<CAnswerGroundRewardData>();
    r->Type = row.Get<int>(1);
    r->MoneyMul = row.Get<float>(2);
    r->RewardValue = row.Get<int>(3);
    AnswerGroundRewardDataList.push_back(std::move(r));
  });
}

// QuestionIndex is a position in the list, not a question's ID; negative values are refused before
// the unsigned cast.
bool CQuestionDataMgr::GetQuestionData(int QuestionIndex, const CQuestionData*& QuestionData) const {
  QuestionData = nullptr;
  if (QuestionIndex >= 0 && static_cast<std::size_t>(QuestionIndex) < QuestionDataList.size())
    QuestionData = QuestionDataList[static_cast<std::size_t>(QuestionIndex)].get();
  return QuestionData != nullptr;
}

// Takes the first row whose Index reaches the one asked for, so rows must ascend. With rows 1, 5
// and 10, asking for 3 gives row 5, and 12 falls back to row 10. Only an empty table returns
// false.
bool CQuestionDataMgr::GetQuestionRewardData(int Index, const CAnswerRewardData*& OutRewardData) const {
  OutRewardData = nullptr;
  for (const auto& r : AnswerRewardDataList) {
    OutRewardData = r.get();
    if (r->Index >= Index) break;
  }
  return OutRewardData != nullptr;
}

bool CQuestionDataMgr::GetAnswerGroundRewardData(int Index, const CAnswerGroundRewardData*& OutRewardData) const {
  OutRewardData = nullptr;
  if (Index >= 0 && static_cast<std::size_t>(Index) < AnswerGroundRewardDataList.size())
    OutRewardData = AnswerGroundRewardDataList[static_cast<std::size_t>(Index)].get();
  return OutRewardData != nullptr;
}

// Only ever raises MaxQuestionIndex, so the caller's starting value is the floor and must be set
// beforehand.
void CQuestionDataMgr::GetAnswerQuestionMaxIndex(std::int64_t PlayerStar, int& MaxQuestionIndex) const {
  for (const auto& r : AnswerRewardDataList)
    if (static_cast<std::int64_t>(r->NeddStar) <= PlayerStar && r->Index > MaxQuestionIndex) MaxQuestionIndex = r->Index;
}

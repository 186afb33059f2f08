/*
 * Turns the letter table into owned records and answers lookups by id, by type, or by type and
 * condition. Loading fills EmailDataDictionary row by row; the lookups only read it and hand out
 * pointers to its records. Those pointers go stale once the tables are cleared.
 */
#include "data/email_data_mgr.h"

#include "data/table_row.h"

void CEmailDataMgr::LoadEmailDataFile() {
  LoadTableRows("EmailCSV.txt", "CEmailDataMgr::LoadEmailDataFile", [&](const CTableRow& row) {
    using table_cell::Parse;
    auto e = std::make_unique<CEmailData>();
    e->ID = row.Get<int>(0);
    e->Icon = row.Get<std::string>(1);
    e->Name = row.Get<std::string>(2);
    e->Title = row.Get<std::string>(3);
    e->FrontID = row.Get<int>(4);
    e->Type = row.Get<int>(5);
    // A cell "2#5#30" gives ConditionType 2 and the values {5, 30}.
    const auto condition = CReadCsvBase::Split(row.Cell(6), '#');
    e->ConditionType = Parse<int>(condition[0]);
    for (std::size_t k = 1; k < condition.size(); ++k) e->ConditionValueList.push_back(Parse<int>(condition[k]));
    e->ContentID = row.Get<int>(7);
    // Columns 8 and 9 hold options 0 and 1. An empty cell adds no entry, so a letter may have just
    // option 1. A short cell "12#0" becomes {12, 0, 0, 0}, and parts after the fourth are ignored.
    for (int option : {0, 1}) {
      const std::string& cell = row.Cell(8 + option);
      if (cell.empty()) continue;
      std::array<int, 4> reply{0, 0, 0, 0};
      const auto parts = CReadCsvBase::Split(cell, '#');
      for (std::size_t k = 0; k < parts.size() && k < reply.size(); ++k) reply[k] = Parse<int>(parts[k]);
      e->ReplyDataDictionary[option] = reply;
    }
    const auto reward = CReadCsvBase::Split(row.Cell(10), '#');
    e->RewardType = Parse<int>(reward[0]);
    if (reward.size() > 1) e->RewardValue = Parse<int>(reward[1]);
    e->WaitingForReplyTime = row.Get<int>(11);
    // Copied first because the record is moved away in the same call.
    const int id = e->ID;
    AddTableRecord(EmailDataDictionary, id, std::move(e), row, 0);
  });
}

void CEmailDataMgr::GetEmailData(int ID, const CEmailData*& OutEmailData) const {
  OutEmailData = EmailDataDictionary.Find(ID);
}

void CEmailDataMgr::GetEmailData(int Type, std::vector<const CEmailData*>& OutEmailDataList) const {
  OutEmailDataList.clear();
  for (const auto& [id, e] : EmailDataDictionary)
    if (e.Type == Type) OutEmailDataList.push_back(&e);
}

void CEmailDataMgr::GetEmailData(int Type, int ConditionType, std::vector<const CEmailData*>& OutEmailDataList) const {
  OutEmailDataList.clear();
  for (const auto& [id, e] : EmailDataDictionary)
    if (e.Type == Type && e.ConditionType == ConditionType) OutEmailDataList.push_back(&e);
}

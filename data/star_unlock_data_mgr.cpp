#include "data/star_unlock_data_mgr.h"

#include "data/table_row.h"

void CStarUnlocDataMgr::LoadStarUnlocDataFile() {
  LoadTableRows("StarUnlockCsv.txt", "CStarUnlocDataMgr::LoadStarUnlocDataFile", [&](const CTableRow& row) {
    auto s = std::make_unique<CStarUnlockData>();
    s->ID = row.Get<int>(0);
    s->Number = row.Get<int>(1);
    s->UnlockType = row.Get<StarUnlockType>(2);
    s->Icon = row.Get<std::string>(3);
    if (const std::string& params = row.Cell(4); !params.empty())
      for (const std::string& part : CReadCsvBase::Split(params, '|')) s->ParameterList.push_back(table_cell::Parse<int>(part));
    s->Name = row.Get<std::string>(5);
    s->Describe = row.Get<std::string>(6);
    s->IsShow = row.Get<int>(7) != 0;
    s->GuideID = row.Get<int>(8);
    const int id = s->ID;
    // The track's next step is the count of unlocked steps + 1: a gap or a
    // step out of order would stall it.
    if (id != GetTotalStarUnlockDataCount() + 1) row.Fail(0, "star steps run 1, 2, 3 ... in file order without gaps");
    AddTableRecord(StarUnlockDataDictionary, id, std::move(s), row, 0);
  });
}

bool CStarUnlocDataMgr::GetStarUnlockData(int ID, const CStarUnlockData*& OutStarUnlockData) const {
  OutStarUnlockData = StarUnlockDataDictionary.Find(ID);
  return OutStarUnlockData != nullptr;
}

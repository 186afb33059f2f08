/*
 * Loads the login reward table into a dictionary keyed by day and hands out pointers to its rows,
 * which stay the dictionary's property.
 */
#include "data/login_reward_data_mgr.h"

#include "data/table_row.h"

void CLoginRewardDataMgr::LoadLoginRewardDataFile() {
  LoadTableRows("LoginRewardCsv.txt", "CLoginRewardDataMgr::LoadLoginRewardDataFile", [&](const CTableRow& row) {
    auto r = std::make_unique<CLoginRewardData>();
    r->DayNum = row.Get<int>(0);
    r->RewardType = row.Get<int>(1);
    r->RewardParam = row.Get<int>(2);
    r->RewardNum = row.Get<std::uint32_t>(3);
    r->TipsData = row.Get<std::string>(4);
    // The day is copied first, since reading it through r in the same call that moves r could meet
    // an empty pointer.
    const int day = r->DayNum;
    AddTableRecord(LoginRewardDataDictionary, day, std::move(r), row, 0);
  });
}

bool CLoginRewardDataMgr::GetLoginRewardData(int DayNum, const CLoginRewardData*& OutLoginRewardData) const {
  OutLoginRewardData = LoginRewardDataDictionary.Find(DayNum);
  return OutLoginRewardData != nullptr;
}

bool CLoginRewardDataMgr::GetAllLoginRewardData(std::vector<const CLoginRewardData*>& OutLoginRewardDataList) const {
  OutLoginRewardDataList.clear();
  for (const auto& [day, r] : LoginRewardDataDictionary) OutLoginRewardDataList.push_back(&r);
  return true;
}

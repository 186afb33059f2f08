// The daily login reward "LoginRewardCsv.txt": days 1 to 9 in file order.
// Reward codes of this table: 1 coins, 2 diamonds, 3 a staff card.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/table_dictionary.h"

struct CLoginRewardData {
  int DayNum = 0;
  int RewardType = 0;
  int RewardParam = 0;         // the card id of a card reward
  std::uint32_t RewardNum = 0;
  std::string TipsData;        // a backslash followed by n is a line break
};

class CLoginRewardDataMgr {
 public:
  void LoadLoginRewardDataFile();
  bool GetLoginRewardData(int DayNum, const CLoginRewardData*& OutLoginRewardData) const;
  // Every row in file order; always true.
  bool GetAllLoginRewardData(std::vector<const CLoginRewardData*>& OutLoginRewardDataList) const;

  TableDictionary<int, CLoginRewardData> LoginRewardDataDictionary;
};

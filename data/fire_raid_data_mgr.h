// The fire-raid levels "FireRaidCsv.txt": levels 1 to n in file order.
#pragma once

#include <cstdint>

#include "data/table_dictionary.h"

struct CFireRaidData {
  std::uint8_t ID = 0;
  std::uint8_t MaxMemberNum = 0;
  std::uint32_t RaidHp = 0;
  std::uint8_t RewardType = 0;     // 1 coins, 2 diamonds, 3 a card box, 4 coupons, 5 wood
  std::uint32_t RewardValue = 0;   // the amount, or the box id for code 3
  std::uint8_t MedalReward = 0;
  std::int16_t LimitTime = 0;      // seconds
  float MedalAddHpRate = 0;
  float MedalAddCoinRate = 0;
};

class CFireRaidDataMgr {
 public:
  void LoadFireRaidDataFile();
  // The row, or nullptr.
  const CFireRaidData* GetFireRaidData(std::uint8_t ID) const { return RaidDataDictionary.Find(ID); }
  // The manager's own dictionary, enumerated in file order.
  const TableDictionary<std::uint8_t, CFireRaidData>& GetFireRaidDataDic() const { return RaidDataDictionary; }

  TableDictionary<std::uint8_t, CFireRaidData> RaidDataDictionary;
};

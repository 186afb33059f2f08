// The card boxes "ShopCsv.txt": 100 free, 101 common, 102 rare, 103 legendary.
#pragma once

#include <cstdint>
#include <string>

#include "data/table_dictionary.h"

struct CShopData {
  std::uint8_t ID = 0;
  std::string Name;
  std::uint8_t CardTotalNum = 0;
  std::uint8_t BlueCarNum = 0;    // rare cards always included
  std::uint8_t PurpleCarNum = 0;  // legendary cards always included
  std::int16_t BlueWeight = 0;
  std::int16_t PurpleWeight = 0;
  std::int16_t CommonWeight = 0;
  std::int16_t DiamondPrice = 0;
  std::int16_t AdvPrice = 0;      // ads to watch instead
  std::string Icon;
};

class CShopDataMgr {
 public:
  void LoadShopDataFile();
  bool GetShopData(std::uint8_t ID, const CShopData*& OutshopData) const;

  TableDictionary<std::uint8_t, CShopData> ShopDataDictionary;
};

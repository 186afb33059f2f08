// The staff cards "CardCsv.txt" with the copies needed per card level
// "CardLevelCsv.txt".
//
//   const CCardData* card = nullptr;
//   if (cards.GetCardData(3, card)) ...
//   const std::vector<std::uint8_t>* rare = cards.GetCardList(CardQulity_Enum::CardQulity_Rare);
//   std::uint16_t need = cards.GetCardUpLvNeedNum(level);   // copies for level -> level + 1
//
// A level cost the table lacks is logged and answers UnreachableLevelCost,
// never 0, so a damaged table does not level a card for free. The save model
// reads the cost as a signed 16-bit number, so the stand-in is the largest
// value that stays positive there: 32767 spare copies, which no player
// collects (and the content lint keeps the real costs between 1 and 32767).
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "data/table_dictionary.h"

// The staff-card bonus kinds (CCardData::Type).
enum class PropertyType_Enum : int {
  OfflineTimeType = 1,          // minutes added to the offline cap
  BuildingConsumptionType = 2,  // fraction off furniture step prices
  OfflineRevenueType = 3,       // fraction added to the offline income rate
  ConstructionRevenueType = 4,  // added to the income rate
  MoneyGainsType = 5,           // fraction added to event coin rewards
  ShowerITType = 6,             // fraction off the shower time
  RestaurantITType = 7,         // fraction off the restaurant time
  FireTruckATType = 8,          // fraction off the truck's time at the call site
  HotlineTimeType = 9,          // fraction off the hotline time between calls
  DoubleMoneyType = 10,         // chance of double event money
  FireTruckRewardType = 11,     // chance of bonus diamonds after a trip
};

enum class CardQulity_Enum : int {
  CardQulity_Common = 0,
  CardQulity_Rare = 1,
  CardQulity_Legend = 2,
  CardQulity_Max = 3,
};

struct CCardData {
  std::uint8_t ID = 0;
  std::string Name;
  std::uint8_t Quality = 0;  // 1 common, 2 rare, 3 legendary
  std::string Prefab;
  std::string Icon;
  std::uint16_t Damage = 0;
  std::uint16_t AddDam = 0;
  float CritcalRate = 0;
  float AddCritcalRate = 0;
  float CritcalDamMul = 0;
  float AddCritcalDamMul = 0;
  std::uint16_t Strength = 0;
  std::uint16_t AddStrength = 0;
  float Speed = 0;
  float AddSpeed = 0;
  PropertyType_Enum Type{};
  float AttributeValue = 0;     // bonus at level 1
  float AttributeAddValue = 0;  // bonus added per level above 1
  std::string Description;      // "{0}" the bonus
  std::string AddLvDescription; // "{0}" the bonus before, "{1}" after
};

class CCardDataMgr {
 public:
  static constexpr std::uint16_t UnreachableLevelCost = std::numeric_limits<std::int16_t>::max();
  static constexpr int MaxCardLevel = 30;

  void LoadCardDataFile();

  bool GetCardData(std::uint8_t ID, const CCardData*& OutcardData) const;
  const TableDictionary<std::uint8_t, CCardData>& GetCardDataDic() const { return CardDataDictionary; }
  // The manager's own id list of quality + 1, or nullptr for a quality
  // outside 0 to 2 or one without cards.
  const std::vector<std::uint8_t>* GetCardList(CardQulity_Enum qulity) const;
  // Copies needed from level curlv to curlv + 1; 0 from level 30 up.
  std::uint16_t GetCardUpLvNeedNum(std::uint8_t curlv) const;

  TableDictionary<std::uint8_t, CCardData> CardDataDictionary;
  std::array<std::optional<std::vector<std::uint8_t>>, 3> CardQulityList;
  std::vector<std::uint16_t> LvUpNeedCardNumList;
};

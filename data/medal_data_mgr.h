// The medal table "MedalCsv.txt": income-rate additions by medal count, in
// rising Number order.
//
//   float addition = 0;
//   medals.GetMedalAddition(17, addition);   // the leading rows reached by 17
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct CMedalData {
  int Number = 0;      // medal count from which the row applies
  float Addition = 0;  // added to the income multiplier
  std::string Description;
};

class CMedalDataMgr {
 public:
  void LoadMedalDataFile();

  // Every row in file order; always true.
  bool GetMedalDataList(std::vector<const CMedalData*>& OutMedalDataList) const;
  // The sum of Addition over the rows in file order up to the first whose
  // Number is above MedalCount; rows after that one never count. Always true.
  bool GetMedalAddition(std::uint32_t MedalCount, float& Addition) const;

  std::vector<std::unique_ptr<CMedalData>> MedalDataList;
};

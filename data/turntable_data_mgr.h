// The lucky wheel "LuckyTurntableCsv.txt": six slots in file order. Each
// row stores the running sum of the per-mille chances up to itself, so the
// last row holds the total (1000 for a complete wheel).
//
//   int slot = 1;
//   wheel.GetTurntableDataIDByProbatility(engine::Random::Range(1, 1001), slot);
#pragma once

#include <memory>
#include <string>
#include <vector>

struct CTurntableData {
  int ID = 0;
  int Type = 0;        // 1 coins, 2 diamonds, 3 a card box, 5 wood
  float MoneyMul = 0;  // coins are Reward + MoneyMul x hourly earnings
  int Reward = 0;
  std::string IconName;
  int Probability = 0; // running sum of the chances so far
};

class CTurntableDataMgr {
 public:
  void LoadTurntableDataFile();
  // ID of the first slot whose running sum reaches Probability; 1 when none
  // does. Always true.
  bool GetTurntableDataIDByProbatility(int Probability, int& ID) const;

  std::vector<std::unique_ptr<CTurntableData>> TurntableDataList;
};

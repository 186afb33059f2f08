/*
 * Loads the wheel slots with cumulative chances and maps a drawn number to a slot. The lookup
 * depends on the list staying in load order, because the sums grow along it.
 */
#include "data/turntable_data_mgr.h"

#include "data/table_row.h"

void CTurntableDataMgr::LoadTurntableDataFile() {
  int runningSum = 0;
  LoadTableRows("LuckyTurntableCsv.txt", "CTurntableDataMgr::LoadTurntableDataFile", [&](const CTableRow& row) {
    auto t = std::make_unique<CTurntableData>();
    t->IconName = row.Get<std::string>(4);
    t->ID = row.Get<int>(0);
    t->Type = row.Get<int>(1);
    t->MoneyMul = row.Get<float>(2);
    t->Reward = row.Get<int>(3);
    // Chances of 100, 250 and 650 are stored as 100, 350 and 1000.
    runningSum += row.Get<int>(6);
    t->Probability = runningSum;
    TurntableDataList.push_back(std::move(t));
  });
}

bool CTurntableDataMgr::GetTurntableDataIDByProbatility(int Probability, int& ID) const {
  ID = 1;
  // With sums 100, 350 and 1000, draws 1 to 100 take the first slot and 101 to 350 the second. A
  // later slot with chance 0 repeats the previous sum and is never reached.
  for (const auto& slot : TurntableDataList) {
    if (slot->Probability >= Probability) {
      ID = slot->ID;
      break;
    }
  }
  return true;
}

/*
 * Loads the medal rows in file order and sums the additions a medal count has reached.
 */
#include "data/medal_data_mgr.h"

#include "data/table_row.h"

void CMedalDataMgr::LoadMedalDataFile() {
  LoadTableRows("MedalCsv.txt", "CMedalDataMgr::LoadMedalDataFile", [&](const CTableRow& row) {
    auto m = std::make_unique<CMedalData>();
    m->Number = row.Get<int>(0);
    m->Addition = row.Get<float>(1);
    m->Description = row.Get<std::string>(2);
    MedalDataList.push_back(std::move(m));
  });
}

bool CMedalDataMgr::GetMedalDataList(std::vector<const CMedalData*>& OutMedalDataList) const {
  OutMedalDataList.clear();
  for (const auto& m : MedalDataList) OutMedalDataList.push_back(m.get());
  return true;
}

bool CMedalDataMgr::GetMedalAddition(std::uint32_t MedalCount, float& Addition) const {
  Addition = 0;
  for (const auto& m : MedalDataList) {
    // With rows at 5, 10 and 20, a count of 17 adds the first two and stops at 20. Widening both
    // sides keeps a negative Number from turning into a large unsigned value.
    if (static_cast<std::int64_t>(m->Number) > static_cast<std::int64_t>(MedalCount)) break;
    Addition += m->Addition;
  }
  return true;
}

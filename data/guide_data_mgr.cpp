/*
 * Reads tutorial steps and files each under its group, which owns them in file order. The step id
 * itself is not kept in the record.
 */
#include "data/guide_data_mgr.h"

#include "data/table_row.h"

void CGuideDataMgr::LoadGuideDataFile() {
  LoadTableRows("Guide.txt", "CGuideDataMgr::LoadGuideDataFile", [&](const CTableRow& row) {
    auto g = std::make_unique<CGuideData>();
    const int stepID = row.Get<int>(0);
    row.GetIfSet(1, g->UIEnum);
    g->UIPath = row.Get<std::string>(2);
    // The cell reads text|x*y*z. "Tap here|10*-20" gives the text "Tap here" and the position (10,
    // -20, 0): a coordinate that is missing or does not parse stays 0.
    if (const std::string& prompt = row.Cell(3); !prompt.empty()) {
      const auto parts = CReadCsvBase::Split(prompt, '|');
      g->PromptText = parts[0];
      if (parts.size() > 1) {
        const auto xyz = CReadCsvBase::Split(parts[1], '*');
        for (std::size_t k = 0; k < xyz.size() && k < 3; ++k) {
          float v = 0;
          if (table_cell::TryParse(xyz[k], v)) g->PromptPostion[static_cast<glm::length_t>(k)] = v;
        }
      }
    }
    row.GetIfSet(4, g->Transparent);
    row.GetIfSet(5, g->ShowDirection);
    row.GetIfSet(6, g->Shape);
    row.GetIfSet(7, g->ShapeScale);
    row.GetIfSet(8, g->ScaleTime);
    row.GetIfSet(9, g->MoveType);
    row.GetIfSet(10, g->MoveTime);
    row.GetIfSet(11, g->AutomaticCloseUIEvent);

    // Step 1003 goes to group 1000, which is created when its first step arrives.
    GuideDataDictionary.FindOrAdd(GroupOfStep(stepID)).push_back(std::move(g));
  });
}

// The pointers are borrowed from the group's records.
void CGuideDataMgr::GetGuideData(int GuidID, std::vector<const CGuideData*>& OutGuideDataList) const {
  OutGuideDataList.clear();
  if (const auto* steps = GuideDataDictionary.Find(GuidID))
    for (const auto& step : *steps) OutGuideDataList.push_back(step.get());
}

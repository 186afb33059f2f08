// The tutorial table "Guide.txt": tutorial steps grouped by group id (step
// id / 1000 x 1000: steps 1000 to 1999 form group 1000), each group's steps
// in file order. Every column but the step id and the path keeps the
// record's default for an empty cell.
//
//   std::vector<const CGuideData*> steps;
//   CGameDataMgr::Instance().GuideDataMgr.GetGuideData(1000, steps);   // empty for an absent group
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "data/table_dictionary.h"

struct CGuideData {
  bool Transparent = false;
  bool AutomaticCloseUIEvent = false;
  int UIEnum = 0;
  int Shape = 0;
  float ShapeScale = 0;
  float ScaleTime = 0;
  int MoveType = 0;
  float MoveTime = 0;
  int ShowDirection = -1;  // -1: no pointing finger
  std::string UIPath;
  std::string PromptText;
  glm::vec3 PromptPostion{0.0f};
};

class CGuideDataMgr {
 public:
  void LoadGuideDataFile();

  // A new list with the steps of that group in file order; empty when absent.
  void GetGuideData(int GuidID, std::vector<const CGuideData*>& OutGuideDataList) const;

  static int GroupOfStep(int stepID) { return stepID / 1000 * 1000; }

  TableDictionary<int, std::vector<std::unique_ptr<CGuideData>>> GuideDataDictionary;
};

// The building panel: template "BuildingPop", under "UI".
#pragma once

#include <functional>

#include "ui/base_ui.h"

struct CBuildingData;
struct CTaskData;

class CBuildingUI : public CBaseUI {
 public:
  CBuildingUI() : CBaseUI(GameUIEnum::BuildingUI) {}
  void InitUI() override;
  // The room to show, the task whose item to preselect (0: none) and the
  // action to run after each purchase. A failed lookup leaves that field
  // empty.
  void InitBuildingData(int BuildingID, int TaskID, std::function<void()> TaskAction);

  const CBuildingData* CurBuildingData = nullptr;
  const CTaskData* CurTaskData = nullptr;
  std::function<void()> CurTaskAction;
};

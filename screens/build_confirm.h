// The build confirmation: template "BuildConfirm", under "UI". For now it
// builds its template when first shown and remembers which building it was
// opened for.
#pragma once

#include <functional>

#include "ui/base_ui.h"

class CBuildConfirm : public CBaseUI {
 public:
  CBuildConfirm() : CBaseUI(GameUIEnum::BuildConfirmUI) {}
  void InitUI() override;
  // The building to build and the action to run once it is built. Building
  // is not available yet: this only records them (logged).
  void SetBuildingID(int BuildID, std::function<void()> TaskAction);

  int CurBuildingID = 0;
  std::function<void()> CurTaskAction;
};

// The building panel: template "BuildingPop", under "UI". For now it only
// builds its template when first shown.
#pragma once

#include "ui/base_ui.h"

class CBuildingUI : public CBaseUI {
 public:
  CBuildingUI() : CBaseUI(GameUIEnum::BuildingUI) {}
  void InitUI() override;
};

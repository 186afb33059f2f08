// The visitor house panel: template "HousePop", under "UI". For now it
// builds its template when first shown and remembers which house it was
// opened for.
#pragma once

#include "ui/base_ui.h"

class CXHouseUI : public CBaseUI {
 public:
  CXHouseUI() : CBaseUI(GameUIEnum::XHouseUI) {}
  void InitUI() override;
  // The house to show. Its upgrades are not available yet: this only
  // records the id (logged).
  void InitData(int BuildingID);

  int CurBuildingID = 0;
};

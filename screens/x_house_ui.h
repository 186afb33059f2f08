// The visitor house panel: template "HousePop", under "UI". For now it only
// builds its template when first shown.
#pragma once

#include "ui/base_ui.h"

class CXHouseUI : public CBaseUI {
 public:
  CXHouseUI() : CBaseUI(GameUIEnum::XHouseUI) {}
  void InitUI() override;
};

// The HUD: template "MainUI", under "UI". For now it only
// builds its template when first shown.
#pragma once

#include "ui/base_ui.h"

class CMainUI : public CBaseUI {
 public:
  CMainUI() : CBaseUI(GameUIEnum::MainUI) {}
  void InitUI() override;
};

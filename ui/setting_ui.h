// The settings popup: template "SettingPop", under "UI". For now it only
// builds its template when first shown.
#pragma once

#include "ui/base_ui.h"

class CSettingUI : public CBaseUI {
 public:
  CSettingUI() : CBaseUI(GameUIEnum::SettingUI) {}
  void InitUI() override;
};

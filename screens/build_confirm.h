// The build confirmation: template "BuildConfirm", under "UI". For now it only
// builds its template when first shown.
#pragma once

#include "ui/base_ui.h"

class CBuildConfirm : public CBaseUI {
 public:
  CBuildConfirm() : CBaseUI(GameUIEnum::BuildConfirmUI) {}
  void InitUI() override;
};

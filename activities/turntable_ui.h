// The lucky wheel: template "TurntablePop", under "UI". For now it only
// builds its template when first shown.
#pragma once

#include "ui/base_ui.h"

class CTurntableUI : public CBaseUI {
 public:
  CTurntableUI() : CBaseUI(GameUIEnum::TurntableUI) {}
  void InitUI() override;
};

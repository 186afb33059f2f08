// The fast-charge popup: template "SupplementSPD", under "UI". For now it only
// builds its template when first shown.
#pragma once

#include "ui/base_ui.h"

class CFastChargeUI : public CBaseUI {
 public:
  CFastChargeUI() : CBaseUI(GameUIEnum::FastChargeUI) {}
  void InitUI() override;
};

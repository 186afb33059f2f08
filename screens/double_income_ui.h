// The double-income popup: template "Double_Income", under "UI". For now it only
// builds its template when first shown.
#pragma once

#include "ui/base_ui.h"

class CDoubleIncomeUI : public CBaseUI {
 public:
  CDoubleIncomeUI() : CBaseUI(GameUIEnum::DoubleIncomeUI) {}
  void InitUI() override;
};

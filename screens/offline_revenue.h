// The offline income popup: template "OffLineMoney", under "PromptUI". For now it only
// builds its template when first shown.
#pragma once

#include "ui/base_ui.h"

class COfflineRevenue : public CBaseUI {
 public:
  COfflineRevenue() : CBaseUI(GameUIEnum::OffLineRevenueUI) {}
  void InitUI() override;
};

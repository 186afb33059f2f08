// The staff-card collection: template "StaffCardPop", under "UI". For now it only
// builds its template when first shown.
#pragma once

#include "ui/base_ui.h"

class CCardUI : public CBaseUI {
 public:
  CCardUI() : CBaseUI(GameUIEnum::CardUI) {}
  void InitUI() override;
};

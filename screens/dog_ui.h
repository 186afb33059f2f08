// The dog popup: template "DogInfo", under "UI". For now it only
// builds its template when first shown.
#pragma once

#include "ui/base_ui.h"

class CDogUI : public CBaseUI {
 public:
  CDogUI() : CBaseUI(GameUIEnum::DogUI) {}
  void InitUI() override;
};

// The raid level list: template "FireRaidPop", under "UI". For now it only
// builds its template when first shown.
#pragma once

#include "ui/base_ui.h"

class CFireRaidUI : public CBaseUI {
 public:
  CFireRaidUI() : CBaseUI(GameUIEnum::FireRaidUI) {}
  void InitUI() override;
};

// The raid level list: template "FireRaidPop", under "UI". For now it only
// builds its template when first shown, plus the static red-dot refresh
// that the save model calls whenever the raid level passed changes (the
// raid's daily reset and the HUD's raid red dot come with the raid screen).
#pragma once

#include "ui/base_ui.h"

class CFireRaidUI : public CBaseUI {
 public:
  CFireRaidUI() : CBaseUI(GameUIEnum::FireRaidUI) {}
  void InitUI() override;
  static void RefreshFireRaidRedDianTips();
};

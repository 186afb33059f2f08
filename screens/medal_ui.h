// The medal tiers popup: template "MedalPop", under "PromptUI". For now it only
// builds its template when first shown.
#pragma once

#include "ui/base_ui.h"

class CMedalUI : public CBaseUI {
 public:
  CMedalUI() : CBaseUI(GameUIEnum::MedalUI) {}
  void InitUI() override;
};

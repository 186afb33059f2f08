// The indicator layer above characters and buildings: template "PlayerTopUI", under "UI". For now it only
// builds its template when first shown.
#pragma once

#include "ui/base_ui.h"

class CPlayerTopUI : public CBaseUI {
 public:
  CPlayerTopUI() : CBaseUI(GameUIEnum::PlayerTopUI) {}
  void InitUI() override;
};

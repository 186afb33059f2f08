// The currency bar: template "GameInfoUI", under "MiddleUI". For now it only
// builds its template when first shown.
#pragma once

#include "ui/base_ui.h"

class CInformationUI : public CBaseUI {
 public:
  CInformationUI() : CBaseUI(GameUIEnum::InformationUI) {}
  void InitUI() override;
};

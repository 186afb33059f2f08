// The citizen letters: template "MailPop", under "UI". For now it only
// builds its template when first shown.
#pragma once

#include "ui/base_ui.h"

class CEmailUI : public CBaseUI {
 public:
  CEmailUI() : CBaseUI(GameUIEnum::EmailUI) {}
  void InitUI() override;
};

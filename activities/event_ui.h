// The random-event popup: template "EventPop", under "UI". For now it only
// builds its template when first shown.
#pragma once

#include "ui/base_ui.h"

class CEventUI : public CBaseUI {
 public:
  CEventUI() : CBaseUI(GameUIEnum::EventUI) {}
  void InitUI() override;
};

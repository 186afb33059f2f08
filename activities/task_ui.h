// The task list: template "TaskPop", under "PromptUI". For now it only
// builds its template when first shown.
#pragma once

#include "ui/base_ui.h"

class CTaskUI : public CBaseUI {
 public:
  CTaskUI() : CBaseUI(GameUIEnum::TaskUI) {}
  void InitUI() override;
};

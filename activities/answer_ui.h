// The quiz: template "GameAnswer", under "UI". For now it only
// builds its template when first shown.
#pragma once

#include "ui/base_ui.h"

class CAnswerUI : public CBaseUI {
 public:
  CAnswerUI() : CBaseUI(GameUIEnum::AnswerUI) {}
  void InitUI() override;
};

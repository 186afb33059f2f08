// The tutorial overlay (directly under the canvas): template "Guide", directly under the canvas. For now it only
// builds its template when first shown.
#pragma once

#include "ui/base_ui.h"

class CGuideUI : public CBaseUI {
 public:
  CGuideUI() : CBaseUI(GameUIEnum::GuideUI) {}
  void InitUI() override;
};

// The medal popup (template "MedalPop" under "PromptUI", one "MedalInfo"
// row per tier): the tiers of the medal table, which ones the player's
// medal count reached, and the income the medals add.
#pragma once

#include <vector>

#include "ui/base_ui.h"
#include "ui/template_paths.h"

class CMedalUI : public CBaseUI {
 public:
  CMedalUI() : CBaseUI(GameUIEnum::MedalUI) {}
  void InitUI() override;
  void ShowUI(bool activeState) override;
  void CloseUI() override;
  void RefreshMedalUI();

  static std::vector<TemplateChildPaths> TemplatePaths();

 private:
  void OnCloseMedalUIEvent();

  engine::ObjectHandle MedalTransform;
  engine::ObjectHandle MaskBGTransform;
};

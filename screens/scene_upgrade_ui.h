// The map select screen: template "MapSelect", under "UI". For now it only
// builds its template when first shown.
#pragma once

#include "ui/base_ui.h"

class CSceneUpgradeUI : public CBaseUI {
 public:
  CSceneUpgradeUI() : CBaseUI(GameUIEnum::SceneUpgradeUI) {}
  void InitUI() override;
};

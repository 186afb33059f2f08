// The raid battle screen: template "FireFightUI", under "UI". For now it only
// builds its template when first shown.
#pragma once

#include "ui/base_ui.h"

class CRaidOperationUI : public CBaseUI {
 public:
  CRaidOperationUI() : CBaseUI(GameUIEnum::RaidOperationUI) {}
  void InitUI() override;
};

// The card-box shop: template "BoxShop", under "UI". For now it only
// builds its template when first shown.
#pragma once

#include "ui/base_ui.h"

class CShopUI : public CBaseUI {
 public:
  CShopUI() : CBaseUI(GameUIEnum::ShopUI) {}
  void InitUI() override;
};

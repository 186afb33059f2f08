// The card-box shop: template "BoxShop", under "UI". For now it only
// builds its template when first shown, plus the static refresh of the
// HUD's free-box red dot that the HUD asks for when it is built (the free
// box itself comes with the shop).
#pragma once

#include "ui/base_ui.h"

class CShopUI : public CBaseUI {
 public:
  CShopUI() : CBaseUI(GameUIEnum::ShopUI) {}
  void InitUI() override;
  static void RefreshFreeBoxReceiveTips();
};

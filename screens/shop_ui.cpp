#include "screens/shop_ui.h"

#include "engine/log/log.h"

void CShopUI::InitUI() { BuildFromTemplate("BoxShop", "UI"); }

void CShopUI::RefreshFreeBoxReceiveTips() { engine::Log::Info("the free card box is not available yet"); }

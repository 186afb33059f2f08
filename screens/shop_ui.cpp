#include "screens/shop_ui.h"

void CShopUI::InitUI() { BuildFromTemplate("BoxShop", "UI"); }

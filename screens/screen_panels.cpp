/*
 * Ties eleven screen panel classes to the GameUIEnum ids under which the panel factory table knows
 * them.
 */
#include "screens/screen_panels.h"

#include "screens/build_confirm.h"
#include "screens/building_ui.h"
#include "screens/card_ui.h"
#include "screens/dog_ui.h"
#include "screens/boost_popups.h"
#include "screens/medal_ui.h"
#include "screens/offline_revenue.h"
#include "screens/scene_upgrade_ui.h"
#include "screens/shop_ui.h"
#include "screens/x_house_ui.h"
#include "ui/panel_factory_table.h"

// The id given here has to match the one the panel's constructor passes to CBaseUI, as CShopUI
// does with ShopUI, because panels such as COfflineRevenue have the manager destroy them by that
// id.
void RegisterScreenPanels(CPanelFactoryTable& table) {
  table.Add<CBuildingUI>(GameUIEnum::BuildingUI);
  table.Add<CBuildConfirm>(GameUIEnum::BuildConfirmUI);
  table.Add<COfflineRevenue>(GameUIEnum::OffLineRevenueUI);
  table.Add<CDoubleIncomeUI>(GameUIEnum::DoubleIncomeUI);
  table.Add<CCardUI>(GameUIEnum::CardUI);
  table.Add<CShopUI>(GameUIEnum::ShopUI);
  table.Add<CMedalUI>(GameUIEnum::MedalUI);
  table.Add<CSceneUpgradeUI>(GameUIEnum::SceneUpgradeUI);
  table.Add<CFastChargeUI>(GameUIEnum::FastChargeUI);
  table.Add<CXHouseUI>(GameUIEnum::XHouseUI);
  table.Add<CDogUI>(GameUIEnum::DogUI);
}

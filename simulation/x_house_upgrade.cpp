/*
 * Query and Execute both find the item through Lookup and judge it with Ask, so a purchase is
 * refused for the same reasons the query gives. Execute then pays the wood, adds the properties,
 * raises the levels and commits, with the house registered in the save beforehand.
 */
#include "simulation/x_house_upgrade.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "engine/log/log.h"
#include "simulation/action_save.h"
#include "simulation/furniture.h"
#include "simulation/game_map_manager.h"
#include "simulation/x_house.h"

namespace {

// The outputs are cleared first, so a missing building or one that is not a visitor house leaves
// item null, which Ask accepts.
bool Lookup(int BuildingID, int ItemID, CBuildingBase*& house, CFurniture*& item) {
  house = nullptr;
  item = nullptr;
  return CGameMapManager::GetInstance().GetBuilding(BuildingID, house) && dynamic_cast<CXHouse*>(house) &&
         house->GetFurniture(ItemID, item) && item;
}

CActionResult Ask(CFurniture* item) {
  CActionResult q;
  q.PriceCurrency = CurrencyType::XCurrency;
  if (!item) return q;
  q.Row = item->ID;
  // Tested before the row is looked up, so an item at its top reports TopLevel and not NoRow.
  if (item->CurLevel >= item->MaxLevel) {
    q.Status = ActionStatus::TopLevel;
    return q;
  }
  q.Level = item->CurLevel + 1;
  q.CompletesLevel = true;
  const CObjectData* next = CXHouseUpgrade::NextRow(*item);
  if (!next) {
    q.Status = ActionStatus::NoRow;
    return q;
  }
  q.Price = next->XMoney;
  q.Status = CPlayerController::GetInstance().PlayerData().PlayerXMoney() >= q.Price ? ActionStatus::Done
                                                                                    : ActionStatus::TooFew;
  return q;
}

}  // namespace

const CObjectData* CXHouseUpgrade::NextRow(const CFurniture& Item) {
  if (Item.CurLevel >= Item.MaxLevel) return nullptr;
  const CObjectData* row = nullptr;
  if (!CGameDataMgr::Instance().ObjectDataMgr.GetObjectData(Item.Kind(), Item.CurLevel + 1, row)) return nullptr;
  return row;
}

CActionResult CXHouseUpgrade::Query(int BuildingID, int ItemID) {
  CBuildingBase* house = nullptr;
  CFurniture* item = nullptr;
  Lookup(BuildingID, ItemID, house, item);
  return ::Ask(item);
}

CActionResult CXHouseUpgrade::Execute(int BuildingID, int ItemID) {
  CBuildingBase* house = nullptr;
  CFurniture* item = nullptr;
  if (!Lookup(BuildingID, ItemID, house, item)) {
    engine::Log::Error(
        fmt::format("a visitor-house upgrade names item {0} of house {1}, which the map does not have", ItemID, BuildingID));
    return CActionResult{};
  }
  CActionResult q = ::Ask(item);
  if (!q.Allowed()) return q;

  CLocalPlayerData& player = CPlayerController::GetInstance().PlayerData();
  CActionSave save("a visitor-house upgrade");
  // Taken before anything changes, so a refused save can put the house back.
  save.Keep(*house);
  // Ask has already compared the wood, but the payment itself must still succeed before a level is
  // granted.
  if (!player.ChangePlayerXMoney(-q.Price)) {
    q.Status = ActionStatus::TooFew;
    return q;
  }
  // The next level's values are added before the level rises.
  house->CalculationProperty(item);
  item->CurLevel = std::min(item->CurLevel + 1, item->MaxLevel);
  // The house rises by one for each item level bought, so three upgrades add 3.
  house->SetCurBuildingLevel(house->CurBuildingLevel() + 1);
  house->SaveBuildingData();
  if (!save.Commit()) return Refused(q);
  return q;
}

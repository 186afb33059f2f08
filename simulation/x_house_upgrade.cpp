#include "simulation/x_house_upgrade.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "engine/log/log.h"
#include "engine/prefs/preferences.h"
#include "simulation/furniture.h"
#include "simulation/game_map_manager.h"
#include "simulation/x_house.h"

namespace {

bool Lookup(int BuildingID, int ItemID, CBuildingBase*& house, CFurniture*& item) {
  house = nullptr;
  item = nullptr;
  return CGameMapManager::GetInstance().GetBuilding(BuildingID, house) && dynamic_cast<CXHouse*>(house) &&
         house->GetFurniture(ItemID, item) && item;
}

CXHouseUpgrade::Query Ask(CFurniture* item) {
  CXHouseUpgrade::Query q;
  if (!item) return q;
  if (item->CurLevel >= item->MaxLevel) {
    q.Status = CXHouseUpgrade::Result::TopLevel;
    return q;
  }
  const CObjectData* next = CXHouseUpgrade::NextRow(*item);
  if (!next) {
    q.Status = CXHouseUpgrade::Result::NoNextRow;
    return q;
  }
  q.Price = next->XMoney;
  q.Status = CPlayerController::GetInstance().PlayerData().PlayerXMoney() >= q.Price ? CXHouseUpgrade::Result::Done
                                                                                    : CXHouseUpgrade::Result::TooFew;
  return q;
}

}  // namespace

const CObjectData* CXHouseUpgrade::NextRow(const CFurniture& Item) {
  if (Item.CurLevel >= Item.MaxLevel) return nullptr;
  const CObjectData* row = nullptr;
  if (!CGameDataMgr::Instance().ObjectDataMgr.GetObjectData(Item.Kind(), Item.CurLevel + 1, row)) return nullptr;
  return row;
}

CXHouseUpgrade::Query CXHouseUpgrade::Ask(int BuildingID, int ItemID) {
  CBuildingBase* house = nullptr;
  CFurniture* item = nullptr;
  Lookup(BuildingID, ItemID, house, item);
  return ::Ask(item);
}

CXHouseUpgrade::Result CXHouseUpgrade::Execute(int BuildingID, int ItemID) {
  CBuildingBase* house = nullptr;
  CFurniture* item = nullptr;
  if (!Lookup(BuildingID, ItemID, house, item)) {
    engine::Log::Error(
        fmt::format("a visitor-house upgrade names item {0} of house {1}, which the map does not have", ItemID, BuildingID));
    return Result::NotFound;
  }
  const Query q = ::Ask(item);
  if (!q.CanRun()) return q.Status;

  CLocalPlayerData& player = CPlayerController::GetInstance().PlayerData();
  const int oldLevel = item->CurLevel;
  const float oldBuildingLevel = house->CurBuildingLevel();
  const CBuildingBase::PropertyMap oldSums = house->PropertyDictionary();
  const CFurniture::PropertyMap oldItemProperties = item->ArticlePropertyDictionary;

  engine::Preferences::Transaction save;
  if (!player.ChangePlayerXMoney(-q.Price)) return Result::TooFew;
  // The next level's values are added before the level rises.
  house->CalculationProperty(item);
  item->CurLevel = std::min(item->CurLevel + 1, item->MaxLevel);
  house->SetCurBuildingLevel(oldBuildingLevel + 1);
  house->SaveBuildingData();
  if (!save.Commit()) {
    item->CurLevel = oldLevel;
    house->SetCurBuildingLevel(oldBuildingLevel);
    item->ArticlePropertyDictionary = oldItemProperties;
    house->RestorePropertyDictionary(oldSums);
    player.ChangePlayerXMoney(q.Price);
    engine::Log::Error("the store could not save a visitor-house upgrade; it holds the values from before");
    return Result::SaveFailed;
  }
  return Result::Done;
}

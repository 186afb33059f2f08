#include "simulation/furniture_purchase.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "engine/log/log.h"
#include "engine/prefs/preferences.h"
#include "simulation/building_base.h"
#include "simulation/furniture.h"
#include "simulation/game_map_manager.h"

namespace {

CLocalPlayerData& Player() { return CPlayerController::GetInstance().PlayerData(); }

bool Lookup(int BuildingID, int FurnitureID, CBuildingBase*& building, CFurniture*& item) {
  building = nullptr;
  item = nullptr;
  return CGameMapManager::GetInstance().GetBuilding(BuildingID, building) && building &&
         building->GetFurniture(FurnitureID, item) && item;
}

int StepLevel(const CFurniture& item) { return item.CurLevel <= 0 ? 1 : std::min(item.CurLevel + 1, item.MaxLevel); }

// Gives back what the payment took, without a second purchase's checks.
void Refund(const CFurnitureStepPrice& price, CLocalPlayerData& player) {
  if (price.Currency == CurrencyType::Diamond) player.ChangePlayerDiamond(static_cast<std::int32_t>(price.Amount));
  else player.ChangePlayerCoin(price.Amount);
}

bool CompletesLevel(const CFurniture& item, const CObjectData& row) { return item.CurSubLevel + 1 >= row.SubLevel; }

}  // namespace

bool CFurniturePurchase::ApplyStep(CBuildingBase& Building, CFurniture& Furniture, const CObjectData& StepRow) {
  const bool completes = CompletesLevel(Furniture, StepRow);
  const int level = StepLevel(Furniture);
  // The step's properties first, then the level; CalculationProperty adds
  // the values of the level in progress once.
  Furniture.CurSubLevel += 1;
  Building.CalculationProperty(&Furniture);
  if (completes) {
    Furniture.CurLevel = level;
    Building.SetCurBuildingLevel(Building.CurBuildingLevel() + 1);
    Furniture.CurSubLevel = 0;
  }
  return completes;
}

bool CFurniturePurchase::GetStepRow(const CFurniture& Furniture, const CObjectData*& OutRow) {
  OutRow = nullptr;
  return CGameDataMgr::Instance().ObjectDataMgr.GetObjectData(Furniture.Kind(), StepLevel(Furniture), OutRow) &&
         OutRow;
}

const CBuildingObjectData* CFurniturePurchase::FurnitureEntry(const CBuildingBase& Building, int FurnitureID) {
  const CBuildingData* row = Building.CurBuildingData;
  if (!row) return nullptr;
  for (const auto* list : {&row->DefaultObjectIDList, &row->ObjectIDList})
    for (const CBuildingObjectData& entry : *list)
      if (entry.ID == FurnitureID) return &entry;
  return nullptr;
}

bool CFurniturePurchase::IsStarLocked(const CBuildingBase& Building, const CFurniture& Furniture) {
  const CBuildingObjectData* entry = FurnitureEntry(Building, Furniture.ID);
  const int need = entry ? entry->ObstacleID : 0;
  return need != 0 && Furniture.IsExistState() && Player().PlayerStar() < need;
}

CFurnitureStepPrice CFurniturePurchase::StepPrice(CBuildingBase& Building, const CFurniture& Furniture,
                                                  const CObjectData& StepRow) {
  const CBuildingObjectData* entry = FurnitureEntry(Building, Furniture.ID);
  const CMapData* map = CGameMapManager::GetInstance().CurMapData();
  return ComputeFurnitureStepPrice(StepRow, entry ? entry->UpCostPower : 1.0f, map ? map->CostRate : 0.0f,
                                   Building.GetBuildingUpgradeCostPercentage(),
                                   Player().GetAttributeValue(PropertyType_Enum::BuildingConsumptionType));
}

CFurniturePurchase::Query CFurniturePurchase::Ask(CBuildingBase* Building, CFurniture* Furniture,
                                                  const CObjectData*& OutRow) {
  Query q;
  OutRow = nullptr;
  if (!Building || !Furniture) return q;
  if (!Furniture->IsUpgradeState()) {
    q.Status = Result::TopLevel;
    return q;
  }
  q.Level = StepLevel(*Furniture);
  q.StarLocked = IsStarLocked(*Building, *Furniture);
  if (q.StarLocked) {
    q.Status = Result::StarLocked;
    return q;
  }
  if (!GetStepRow(*Furniture, OutRow)) {
    q.Status = Result::NoStepRow;
    return q;
  }
  q.Price = StepPrice(*Building, *Furniture, *OutRow);
  q.Affordable = CanPayFurnitureStep(q.Price, Player());
  q.CompletesLevel = CompletesLevel(*Furniture, *OutRow);
  q.Status = q.Affordable ? Result::Done : Result::TooFew;
  return q;
}

CFurniturePurchase::Query CFurniturePurchase::Ask(int BuildingID, int FurnitureID) {
  CBuildingBase* building = nullptr;
  CFurniture* item = nullptr;
  Lookup(BuildingID, FurnitureID, building, item);
  const CObjectData* row = nullptr;
  return Ask(building, item, row);
}

CFurniturePurchase::Outcome CFurniturePurchase::Execute(int BuildingID, int FurnitureID) {
  Outcome out;
  CBuildingBase* building = nullptr;
  CFurniture* item = nullptr;
  if (!Lookup(BuildingID, FurnitureID, building, item)) {
    engine::Log::Error(fmt::format("a purchase names item {0} of building {1}, which the map does not have",
                                   FurnitureID, BuildingID));
    return out;
  }
  const CObjectData* row = nullptr;
  const Query q = Ask(building, item, row);
  out.Status = q.Status;
  out.Price = q.Price;
  if (!q.CanRun()) {
    if (q.Status == Result::NoStepRow)
      engine::Log::Error(fmt::format("item {0} has no object row for level {1}", item->ID, q.Level));
    return out;
  }

  CPlayerController& progress = CPlayerController::GetInstance();
  CLocalPlayerData& player = progress.PlayerData();
  const int oldLevel = item->CurLevel;
  const int oldSubLevel = item->CurSubLevel;
  const float oldBuildingLevel = building->CurBuildingLevel();
  const CBuildingBase::PropertyMap oldSums = building->PropertyDictionary();
  const CFurniture::PropertyMap oldItemProperties = item->ArticlePropertyDictionary;

  engine::Preferences::Transaction save;
  if (!PayFurnitureStep(q.Price, player)) {
    out.Status = Result::TooFew;
    return out;
  }
  ApplyStep(*building, *item, *row);
  building->SaveBuildingData();
  if (!save.Commit()) {
    // The store holds neither the payment nor the step: neither may memory.
    item->CurLevel = oldLevel;
    item->CurSubLevel = oldSubLevel;
    building->SetCurBuildingLevel(oldBuildingLevel);
    item->ArticlePropertyDictionary = oldItemProperties;
    building->RestorePropertyDictionary(oldSums);
    Refund(q.Price, player);
    out.Status = Result::SaveFailed;
    return out;
  }
  out.Status = Result::Done;
  out.CompletedLevel = q.CompletesLevel;
  progress.AddMouseClickEvent(1);  // analytics, not part of the purchase
  if (q.CompletesLevel) item->Create(row->ObjectPrefab);
  progress.CheckTaskState();
  CGameMapManager::GetInstance().CalculationGameRevenue();
  return out;
}

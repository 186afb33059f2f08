/*
 * Prices and carries out one purchase step of a furniture item. Query works out the status, price
 * and expected stars without changing the item or the player; Execute runs the same Query, then
 * pays, applies the step, credits stars and commits the save. Model, tasks, revenue and
 * announcements follow only after a successful commit. Both paths share the helpers for the step's
 * level and completion, so the offer shown and the step applied agree.
 */
#include "simulation/furniture_purchase.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "engine/log/log.h"
#include "engine/prefs/preferences.h"
#include "simulation/building_base.h"
#include "simulation/action_save.h"
#include "simulation/furniture.h"
#include "simulation/game_map_manager.h"
#include "simulation/star_track.h"
#include "simulation/station_economy.h"

namespace {

CLocalPlayerData& Player() { return CPlayerController::GetInstance().PlayerData(); }

// On failure at least one of the two pointers is null, which Query takes as nothing to buy.
bool Lookup(int BuildingID, int FurnitureID, CBuildingBase*& building, CFurniture*& item) {
  building = nullptr;
  item = nullptr;
  return CGameMapManager::GetInstance().GetBuilding(BuildingID, building) && building &&
         building->GetFurniture(FurnitureID, item) && item;
}

// The level the next step works toward: 1 for an unbuilt item, 4 for one at level 3, and never
// above MaxLevel for a built one.
int StepLevel(const CFurniture& item) { return item.CurLevel <= 0 ? 1 : std::min(item.CurLevel + 1, item.MaxLevel); }

// With SubLevel 4 the step taken at CurSubLevel 3 completes the level; with SubLevel 0 or 1 the
// first step does.
bool CompletesLevel(const CFurniture& item, const CObjectData& row) { return item.CurSubLevel + 1 >= row.SubLevel; }

// A completed level earns a star once the star track has started.
std::int64_t LevelStarsNow() { return CStarTrack::HasFlag() ? 1 : 0; }

CStarTrack& Track() { return CGameMapManager::GetInstance().Economy().StarTrack(); }

}  // namespace

bool CFurniturePurchase::ApplyStep(CBuildingBase& Building, CFurniture& Furniture, const CObjectData& StepRow) {
  // Completion and target level are both read before CurSubLevel and CurLevel move; taken after
  // the increment, a level of 4 steps would complete on its third.
  const bool completes = CompletesLevel(Furniture, StepRow);
  const int level = StepLevel(Furniture);
  // The step's properties first, then the level; CalculationProperty adds
  // the values of the level in progress once.
  Furniture.CurSubLevel += 1;
  Building.CalculationProperty(&Furniture);
  if (completes) {
    Furniture.CurLevel = level;
    // The room gains one level for each furniture level completed, whichever item it was.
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
  // The default list is searched first, so its entry wins if an id stands in both.
  for (const auto* list : {&row->DefaultObjectIDList, &row->ObjectIDList})
    for (const CBuildingObjectData& entry : *list)
      if (entry.ID == FurnitureID) return &entry;
  return nullptr;
}

bool CFurniturePurchase::IsStarLocked(const CBuildingBase& Building, const CFurniture& Furniture) {
  const CBuildingObjectData* entry = FurnitureEntry(Building, Furniture.ID);
  const int need = entry ? entry->ObstacleID : 0;
  // ObstacleID is compared with the player's stars, and 0 means no lock. With a need of 12, 11
  // stars lock the item and 12 open it. An item that already has a model is not held back.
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

CActionResult CFurniturePurchase::Query(CBuildingBase* Building, CFurniture* Furniture, const CObjectData*& OutRow) {
  CActionResult q;
  OutRow = nullptr;
  // Each early return leaves the later fields at their defaults, so a caller must check Status
  // before using the price or the row. The order also ranks the reasons: an item at its top level
  // reports that, even if a star lock would apply too.
  if (!Building || !Furniture) return q;
  q.Row = Furniture->ID;
  if (!Furniture->IsUpgradeState()) {
    q.Status = ActionStatus::TopLevel;
    return q;
  }
  q.Level = StepLevel(*Furniture);
  if (IsStarLocked(*Building, *Furniture)) {
    q.Status = ActionStatus::StarLocked;
    return q;
  }
  if (!GetStepRow(*Furniture, OutRow)) {
    q.Status = ActionStatus::NoRow;
    return q;
  }
  const CFurnitureStepPrice price = StepPrice(*Building, *Furniture, *OutRow);
  q.Price = price.Amount;
  q.PriceCurrency = price.Currency;
  q.CompletesLevel = CompletesLevel(*Furniture, *OutRow);
  if (q.CompletesLevel) q.Granted.Stars = LevelStarsNow();
  // The forecast uses the star total the player would have after this step, not the present one.
  if (q.Granted.Stars > 0) q.Granted.StarSteps = Track().Reachable(Player().PlayerStar() + q.Granted.Stars);
  // The price is already filled in, so a result of TooFew still tells what the step costs.
  q.Status = CanPayFurnitureStep(price, Player()) ? ActionStatus::Done : ActionStatus::TooFew;
  return q;
}

CActionResult CFurniturePurchase::Query(int BuildingID, int FurnitureID) {
  CBuildingBase* building = nullptr;
  CFurniture* item = nullptr;
  Lookup(BuildingID, FurnitureID, building, item);
  const CObjectData* row = nullptr;
  return Query(building, item, row);
}

CActionResult CFurniturePurchase::Execute(int BuildingID, int FurnitureID) {
  CBuildingBase* building = nullptr;
  CFurniture* item = nullptr;
  if (!Lookup(BuildingID, FurnitureID, building, item)) {
    engine::Log::Error(fmt::format("a purchase names item {0} of building {1}, which the map does not have",
                                   FurnitureID, BuildingID));
    return CActionResult{};
  }
  const CObjectData* row = nullptr;
  // Status and price are worked out again here, so an earlier Query result is not relied on.
  CActionResult q = Query(building, item, row);
  if (!q.Allowed()) {
    if (q.Status == ActionStatus::NoRow)
      engine::Log::Error(fmt::format("item {0} has no object row for level {1}", item->ID, q.Level));
    return q;
  }

  CPlayerController& progress = CPlayerController::GetInstance();
  CLocalPlayerData& player = progress.PlayerData();
  CActionSave save("the furniture purchase");
  // The building is handed to the save before the payment and the step change anything.
  save.Keep(*building);
  // Payment comes before the step, so a refused payment leaves the item's levels as they were.
  if (!PayFurnitureStep(CFurnitureStepPrice{q.Price, q.PriceCurrency}, player)) {
    q.Status = ActionStatus::TooFew;
    return q;
  }
  ApplyStep(*building, *item, *row);
  CStarTrackCheck steps;
  if (q.Granted.Stars > 0) {
    // The star is added before the track is credited, matching the total that Query used for its
    // forecast.
    player.ChangePlayerStar(q.Granted.Stars);
    steps = Track().Credit(save);
  }
  building->SaveBuildingData();
  // The room's new level may release letters of the building-level kind.
  progress.OfferConditionLetters(MailConditionType_Enum::ConstructionProgress);
  // A failed commit ends here, before the model, tasks and revenue are touched.
  if (!save.Commit()) return Refused(q);
  // The forecast from Query gives way to the steps the credit really unlocked.
  q.Granted.StarSteps.clear();
  for (const CStarUnlockData& step : steps.Unlocked) q.Granted.StarSteps.push_back(step.ID);
  progress.AddMouseClickEvent(1);  // analytics, not part of the purchase
  // CurLevel has already been raised, so Create sees a built item and can ask for staff on its
  // first model. A step inside a level keeps the present model.
  if (q.CompletesLevel) item->Create(row->ObjectPrefab);
  progress.CheckTaskState();
  CGameMapManager::GetInstance().CalculationGameRevenue();
  Track().Announce(steps);
  return q;
}

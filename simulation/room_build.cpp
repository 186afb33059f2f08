/*
 * Prices a room, checks whether it can be bought, and buys it in two stages. The execute repeats
 * the query, then takes the coins and lists the room inside a save. Only after that save has
 * landed is the room loaded, the tasks checked and the revenue recomputed.
 */
#include "simulation/room_build.h"

#include <cmath>
#include <limits>

#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "simulation/action_save.h"
#include "simulation/building_base.h"
#include "simulation/game_map_manager.h"

namespace {
// A map entry alone is not enough: its building object must be valid too.
bool Standing(int id) {
  CBuildingBase* b = nullptr;
  return CGameMapManager::GetInstance().GetBuilding(id, b) && b && b->GetBuindingObject().IsValid();
}
}  // namespace

std::int64_t RoomBuildPrice(float CostRate, int Money) {
  // A rate of 0.5 on 25 coins gives 37.5, charged as 38.
  const float price = std::ceil((CostRate + 1.0f) * static_cast<float>(Money));
  if (std::isnan(price)) return 0;
  // As a float this constant rounds up to 2147483648, so the test below catches the first value
  // the cast could not hold.
  constexpr float kMax = 2147483647.0f;
  if (price >= kMax) return std::numeric_limits<std::int32_t>::max();
  if (price <= -kMax) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(price);
}

CActionResult QueryRoomBuild(int BuildingID) {
  CActionResult build;
  build.Row = BuildingID;
  build.Price = -1;
  const CBuildingData* row = nullptr;
  if (!CGameDataMgr::Instance().BuildingDataMgr.GetBuidingData(BuildingID, row) || !row) return build;
  const CMapData* map = CGameMapManager::GetInstance().CurMapData();
  build.Price = RoomBuildPrice(map ? map->CostRate : 0.0f, row->Money);
  // Standing is tested first, so a built room answers NotNow whatever the coins. A negative price
  // is refused because charging it would add coins.
  if (Standing(BuildingID)) build.Status = ActionStatus::NotNow;
  else if (build.Price < 0 || CPlayerController::GetInstance().PlayerData().PlayerCoin() < build.Price)
    build.Status = ActionStatus::TooFew;
  else build.Status = ActionStatus::Done;
  return build;
}

CActionResult ExecuteRoomBuild(int BuildingID) {
  const CActionResult build = QueryRoomBuild(BuildingID);
  if (!build.Allowed()) return build;
  auto& map = CGameMapManager::GetInstance();
  {
    CActionSave save("the room build");
    // Returning here leaves the save without a commit.
    if (!CPlayerController::GetInstance().PlayerData().ChangePlayerCoin(-build.Price)) {
      CActionResult tooFew = build;
      tooFew.Status = ActionStatus::TooFew;
      return tooFew;
    }
    map.SaveBuildingList(BuildingID);
    if (!save.Commit()) return Refused(build);
  }
  map.LoadGameBuilding(BuildingID, true);
  // Logged by the map manager; the coins are in the store with the room
  // listed as built, so the next load builds it.
  if (!Standing(BuildingID)) return build;
  CPlayerController::GetInstance().CheckTaskState();
  map.CalculationGameRevenue();
  return build;
}

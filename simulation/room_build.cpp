#include "simulation/room_build.h"

#include <cmath>
#include <limits>

#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "engine/prefs/preferences.h"
#include "simulation/reward_credit.h"
#include "simulation/building_base.h"
#include "simulation/game_map_manager.h"

namespace {
bool Standing(int id) {
  CBuildingBase* b = nullptr;
  return CGameMapManager::GetInstance().GetBuilding(id, b) && b && b->GetBuindingObject().IsValid();
}
}  // namespace

std::int64_t RoomBuildPrice(float CostRate, int Money) {
  const float price = std::ceil((CostRate + 1.0f) * static_cast<float>(Money));
  if (std::isnan(price)) return 0;
  constexpr float kMax = 2147483647.0f;
  if (price >= kMax) return std::numeric_limits<std::int32_t>::max();
  if (price <= -kMax) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(price);
}

CRoomBuild QueryRoomBuild(int BuildingID) {
  CRoomBuild build;
  build.BuildingID = BuildingID;
  if (!CGameDataMgr::Instance().BuildingDataMgr.GetBuidingData(BuildingID, build.Row) || !build.Row) {
    build.Row = nullptr;
    return build;
  }
  const CMapData* map = CGameMapManager::GetInstance().CurMapData();
  build.Price = RoomBuildPrice(map ? map->CostRate : 0.0f, build.Row->Money);
  build.Built = Standing(BuildingID);
  build.Affordable = !build.Built && build.Price >= 0 &&
                     CPlayerController::GetInstance().PlayerData().PlayerCoin() >= build.Price;
  return build;
}

RoomBuildResult ExecuteRoomBuild(const CRoomBuild& build) {
  const CRoomBuild now = QueryRoomBuild(build.BuildingID);
  if (!now.Row || now.Built) return RoomBuildResult::NotBuilt;
  if (!now.Affordable) return RoomBuildResult::TooFewCoins;
  engine::Preferences::Transaction transaction;
  CGameMapManager::GetInstance().LoadGameBuilding(now.BuildingID, true);
  if (!Standing(now.BuildingID)) {
    CommitAction(transaction, "the list of built rooms");
    return RoomBuildResult::NotBuilt;  // logged by the map manager
  }
  CPlayerController::GetInstance().PlayerData().ChangePlayerCoin(-now.Price);
  CommitAction(transaction, "the room build");
  return RoomBuildResult::Built;
}

// The go-to of a task: the task list's Go buttons and the HUD's task
// shortcut lead the player to the room, build site or screen a current
// task is about.
#include <vector>

#include <fmt/format.h>

#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "engine/log/log.h"
#include "engine/scene/object.h"
#include "simulation/building_base.h"
#include "simulation/game_map_manager.h"
#include "simulation/task_claim.h"
#include "ui/base_ui.h"
#include "ui/game_ui_manager.h"
#include "ui/world_panels.h"

namespace {
constexpr float kCameraSeconds = 0.3f;

// True when the map knows the building and its object exists. On false, the out parameter may be
// null or may point to a building without an object.
bool BuiltOnMap(int id, CBuildingBase*& building) {
  return CGameMapManager::GetInstance().GetBuilding(id, building) && building && building->GetBuindingObject().IsValid();
}
}  // namespace

// Returns true once the player has been led somewhere. CurTaskAction is handed on for upgrades and
// for new buildings; the other kinds drop it.
bool CBaseUI::LookOverTask(const CTaskData* CurTaskData, std::function<void()> CurTaskAction) {
  if (!CurTaskData) return false;
  std::int32_t progress = 0;
  if (!CurrentTaskProgress(CurTaskData->ID, progress)) return false;
  const CTaskData& task = *CurTaskData;
  std::vector<const CBuildingData*> rows;
  CGameDataMgr::Instance().BuildingDataMgr.GetBuildingData(task.BuildType, rows);
  // May be null, so the branches that need it test it first.
  IWorldPanels* world = CurGameEventController;
  auto& map = CGameMapManager::GetInstance();
  auto& progressController = CPlayerController::GetInstance();

  switch (task.Type) {
    case TaskType_Enum::ObjectUpgrade:
      for (const CBuildingData* row : rows) {
        CBuildingBase* building = nullptr;
        // The first building that stands on the map and passes the task's own check is taken.
        if (!row || !BuiltOnMap(row->ID, building) || !building->CheckGameTaskState(task)) continue;
        // Leaves the loop, not just the switch, and so reaches the return false below.
        if (!world) break;
        world->OnBuildingClickEvent(row->ID, task.ID, std::move(CurTaskAction));
        return true;
      }
      return false;
    case TaskType_Enum::UnlockBuildings:
      for (const CBuildingData* row : rows) {
        CBuildingBase* building = nullptr;
        // Here a building that already stands is passed over, the reverse of the upgrade case.
        if (!row || BuiltOnMap(row->ID, building)) continue;
        // A positive ObjectID names the one building wanted; with 0 or less the first unbuilt row
        // will do.
        if (task.ObjectID > 0 && row->ID != task.ObjectID) continue;
        glm::vec3 at{};
        // Both tests come before the camera moves, so a failed go-to leaves the view where it was.
        if (!map.GetUnlockBuildingPostion(row->ID, at) || !world) return false;
        progressController.RefreshCameraPostion(at, kCameraSeconds, true);
        world->OnBuildConfirmClickEvent(row->ID, std::move(CurTaskAction));
        return true;
      }
      return false;
    case TaskType_Enum::UnlockMap: {
      auto& registry = CGameUIManager::GetInstance();
      // The task screen is closed before the upgrade screen is shown. This branch works without
      // the world panels.
      if (registry.IsGameUIObject(GameUIEnum::TaskUI)) registry.GetGameUIObject(GameUIEnum::TaskUI)->CloseUI();
      if (CBaseUI* screen = registry.GetGameUIObject(GameUIEnum::SceneUpgradeUI)) screen->ShowUI(true);
      return true;
    }
    case TaskType_Enum::AttendanceCount: {
      CBuildingBase* building = nullptr;
      // The first row alone decides; further buildings of the type are not tried.
      if (rows.empty() || !map.GetBuilding(rows.front()->ID, building) || !building) return false;
      engine::Object* model = building->GetBuindingObject().Get();
      if (!model) return false;
      progressController.RefreshCameraPostion(model->position(), kCameraSeconds, true);
      return true;
    }
    case TaskType_Enum::UnlockProgress:
      if (rows.empty() || !world) return false;
      world->OnBuildingClickEvent(rows.front()->ID, 0, {});
      return true;
    default:
      engine::Log::Info(fmt::format("task {0} has no target to lead to", task.ID));
      return false;
  }
}

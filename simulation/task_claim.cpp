#include "simulation/task_claim.h"

#include <vector>

#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "engine/prefs/preferences.h"
#include "services/intergrate_ad_sdk.h"
#include "simulation/building_base.h"
#include "simulation/game_map_manager.h"
#include "simulation/garage.h"
#include "simulation/reward_credit.h"

bool CurrentTaskProgress(int taskId, std::int32_t& progress) {
  progress = 0;
  for (const auto& [id, value] : CPlayerController::GetInstance().GameTaskDataDictionary())
    if (id == taskId) {
      progress = value;
      return true;
    }
  return false;
}

float TaskFraction(const CTaskData& task, std::int32_t progress) {
  const int target = task.TargetNum == 0 ? 1 : task.TargetNum;
  return static_cast<float>(progress) / static_cast<float>(target);
}

CTaskClaim QueryTaskClaim(int taskId) {
  CTaskClaim claim;
  if (!CGameDataMgr::Instance().TaskDataMgr.GetTaskData(taskId, claim.Task)) {
    claim.Task = nullptr;
    return claim;
  }
  if (!CurrentTaskProgress(taskId, claim.Progress)) return claim;
  // Counted afresh: the list may be older than the last purchase or build.
  CGameMapManager::GetInstance().CheckGameTaskState(*claim.Task, claim.Progress);
  claim.Coins = claim.Task->Money > 0;
  claim.Reward = claim.Coins ? claim.Task->Money : claim.Task->Diamond;
  claim.CanClaim = TaskFraction(*claim.Task, claim.Progress) >= 1.0f;
  return claim;
}

bool ExecuteTaskClaim(const CTaskClaim& claim) {
  if (!claim.Task) return false;
  const CTaskClaim now = QueryTaskClaim(claim.Task->ID);
  if (!now.CanClaim) return false;
  const CTaskData& task = *now.Task;
  auto& progress = CPlayerController::GetInstance();
  {
    engine::Preferences::Transaction transaction;
    CreditReward(now.Coins ? RewardCurrency::Coin : RewardCurrency::Diamond, now.Reward);
    progress.PlayerData().GetNewTaskID(static_cast<std::uint16_t>(task.ID));
    CommitAction(transaction, "the task reward");
  }
  CIntergrateADSDK::ReportEvent(EventEnum_FinishTask, task.ID);
  if (task.Type == TaskType_Enum::AttendanceCount) {
    std::vector<CBuildingBase*> buildings;
    CGameMapManager::GetInstance().GetBuilding(static_cast<BuildingType_Enum>(task.BuildType), buildings);
    for (CBuildingBase* b : buildings)
      if (auto* garage = dynamic_cast<CGarage*>(b)) garage->SetGarageAttendanceCount(-1);
  }
  progress.CheckTaskState();
  return true;
}

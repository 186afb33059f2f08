/*
 * Decides whether a task can be claimed and pays it out. The query needs a table row, a place in
 * the current list and a progress entry before it recounts the progress and fills in the reward.
 * The execute runs the query again, credits the reward and moves the task list on within one save,
 * then does the follow-up work that must happen only for a landed claim.
 */
#include "simulation/task_claim.h"

#include <algorithm>
#include <vector>

#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "services/intergrate_ad_sdk.h"
#include "simulation/action_save.h"
#include "simulation/building_base.h"
#include "simulation/game_map_manager.h"
#include "simulation/garage.h"
#include "simulation/reward_credit.h"

bool CurrentTaskProgress(int taskId, std::int32_t& progress) {
  // Zeroed first, so a caller that gets false still holds a defined value.
  progress = 0;
  for (const auto& [id, value] : CPlayerController::GetInstance().GameTaskDataDictionary())
    if (id == taskId) {
      progress = value;
      return true;
    }
  return false;
}

float TaskFraction(const CTaskData& task, std::int32_t progress) {
  // Avoids a division by zero: with target 0, progress 0 gives 0 and progress 1 completes the
  // task.
  const int target = task.TargetNum == 0 ? 1 : task.TargetNum;
  return static_cast<float>(progress) / static_cast<float>(target);
}

CActionResult QueryTaskClaim(int taskId) {
  CActionResult claim;
  claim.Row = taskId;
  const CTaskData* task = nullptr;
  if (!CGameDataMgr::Instance().TaskDataMgr.GetTaskData(taskId, task) || !task) return claim;
  claim.Status = ActionStatus::NotNow;
  const auto& current = CPlayerController::GetInstance().PlayerData().TaskIdList();
  if (std::find(current.begin(), current.end(), taskId) == current.end()) return claim;
  std::int32_t progress = 0;
  if (!CurrentTaskProgress(taskId, progress)) return claim;
  // Counted afresh: the list may be older than the last purchase or build.
  CGameMapManager::GetInstance().CheckGameTaskState(*task, progress);
  claim.Count = progress;
  // A task pays one currency: a row with 500 coins and 10 diamonds grants just the 500 coins.
  if (task->Money > 0) claim.Granted.Coins = task->Money;
  else claim.Granted.Diamonds = task->Diamond;
  if (TaskFraction(*task, progress) >= 1.0f) claim.Status = ActionStatus::Done;
  return claim;
}

CActionResult ExecuteTaskClaim(int taskId) {
  const CActionResult claim = QueryTaskClaim(taskId);
  if (!claim.Allowed()) return claim;
  const CTaskData* task = nullptr;
  // The query has already found this row, so the result is not tested again.
  CGameDataMgr::Instance().TaskDataMgr.GetTaskData(taskId, task);
  auto& progress = CPlayerController::GetInstance();
  {
    CActionSave save("the task reward");
    if (claim.Granted.Coins > 0) CreditReward(RewardCurrency::Coin, claim.Granted.Coins);
    else CreditReward(RewardCurrency::Diamond, claim.Granted.Diamonds);
    progress.PlayerData().GetNewTaskID(static_cast<std::uint16_t>(task->ID));
    if (!save.Commit()) return Refused(claim);
  }
  // Reported after the commit, so a refused claim sends no event.
  CIntergrateADSDK::ReportEvent(EventEnum_FinishTask, task->ID);
  if (task->Type == TaskType_Enum::AttendanceCount) {
    std::vector<CBuildingBase*> buildings;
    CGameMapManager::GetInstance().GetBuilding(static_cast<BuildingType_Enum>(task->BuildType), buildings);
    // The building type is a table value, so the cast picks out the garages and skips other
    // buildings.
    for (CBuildingBase* b : buildings)
      if (auto* garage = dynamic_cast<CGarage*>(b)) garage->SetGarageAttendanceCount(-1);
  }
  progress.CheckTaskState();
  return claim;
}

// Claiming a finished task: its reward is credited, the next task of the
// sequence takes its place and the progress of the current tasks is
// recounted.
//
//   CTaskClaim claim = QueryTaskClaim(taskId);
//   if (claim.CanClaim) ExecuteTaskClaim(claim);   // one store transaction
//
// Rules: the claim is tested again at execute time (a task that is no longer
// current or no longer finished pays nothing); coins when `Money` is above
// 0, else `Diamond` diamonds. Claiming a truck-dispatch task stops the
// garages of its building type from counting trips until a current task
// watches them again.
#pragma once

#include <cstdint>

struct CTaskData;

struct CTaskClaim {
  bool CanClaim = false;
  const CTaskData* Task = nullptr;
  std::int32_t Progress = 0;
  bool Coins = true;
  std::int64_t Reward = 0;
};

// The current progress of a current task; false when the task is not current.
bool CurrentTaskProgress(int taskId, std::int32_t& progress);
// Progress / TargetNum, a target of 0 taken as 1.
float TaskFraction(const CTaskData& task, std::int32_t progress);
CTaskClaim QueryTaskClaim(int taskId);
// True when it paid.
bool ExecuteTaskClaim(const CTaskClaim& claim);

// Claiming a finished task: its reward is credited, the next task of the
// sequence takes its place and the progress of the current tasks is
// recounted.
//
//   CActionResult claim = QueryTaskClaim(taskId);
//   if (claim.Allowed()) ExecuteTaskClaim(taskId);   // one store transaction
//
// Rules: the claim is tested again at execute time (a task that is no longer
// in the save model's list of current tasks, or no longer finished, pays
// nothing: NotNow), so a claim executed twice pays once; coins when `Money`
// is above 0, else `Diamond` diamonds. Claiming a truck-dispatch task stops
// the garages of its building type from counting trips until a current task
// watches them again. A refused save keeps the task, its reward and the list
// as they were.
#pragma once

#include <cstdint>

#include "simulation/action_result.h"

struct CTaskData;

// The current progress of a current task; false when the task is not current.
bool CurrentTaskProgress(int taskId, std::int32_t& progress);
// Progress / TargetNum, a target of 0 taken as 1.
float TaskFraction(const CTaskData& task, std::int32_t progress);
// Row: the task; Count: its progress; Granted: its reward.
CActionResult QueryTaskClaim(int taskId);
CActionResult ExecuteTaskClaim(int taskId);

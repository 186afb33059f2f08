// The HUD's task shortcut: the first finished task (else the first task),
// its reward and progress; a click claims a finished task or leads to it.
#include <algorithm>

#include "core/game_common.h"
#include "data/game_data_mgr.h"
#include "data/tips_text.h"
#include "engine/scene/object.h"
#include "simulation/game_map_manager.h"
#include "simulation/player_controller.h"
#include "simulation/task_claim.h"
#include "ui/action_refusal.h"
#include "ui/click_sound.h"
#include "ui/game_ui_manager.h"
#include "ui/main_ui.h"
#include "ui/main_ui_paths.h"
#include "ui/panel_controls.h"
#include "ui/widget_access.h"
#include "ui/x_point_event.h"

// Rebuilds the whole shortcut from the current task list, and so must run again whenever a task's
// progress or the list changes.
void CMainUI::RefreshGameTaskUI() {
  using namespace mainui;
  engine::Object* shortcut = TaskTransform.Get();
  if (!shortcut) return;
  const auto& tasks = CPlayerController::GetInstance().GameTaskDataDictionary();
  shortcut->SetActive(!tasks.empty());
  if (tasks.empty()) return;

  const CTaskDataMgr& table = CGameDataMgr::Instance().TaskDataMgr;
  const CTaskData* chosen = nullptr;
  std::int32_t progress = 0;
  bool finished = false;
  for (const auto& [id, value] : tasks) {
    const CTaskData* row = nullptr;
    // The lookup comes first because row is valid only once it succeeds. The first finished task
    // in list order wins, even if later ones are finished too.
    if (table.GetTaskData(id, row) && value >= row->TargetNum) {
      chosen = row;
      progress = value;
      finished = true;
      break;
    }
  }
  if (!finished) {
    // The list is known not to be empty here, so front() is valid. If the task has no row, chosen
    // stays null and the method stops below.
    table.GetTaskData(tasks.front().first, chosen);
    progress = tasks.front().second;
  }
  if (!chosen) return;

  // A task that carries both currencies shows its coins only.
  const bool coins = chosen->Money > 0;
  SetWidgetSprite(shortcut->Find(TaskReward), coins ? "Money_2" : "Diamond");
  const std::string amount = GameCommon::MoneyConvertUnitToText(coins ? chosen->Money : chosen->Diamond);
  SetWidgetText(shortcut->Find(TaskRewardText), TipsText(2005, {std::any(amount)}));
  SetWidgetText(shortcut->Find(TaskTarget), chosen->Briefing);
  // Attached anew on each refresh, because the closure holds this refresh's finished flag and the
  // message holds its task.
  XPointEvent::AutoAddListener(
      TaskTransform,
      Guard([this, finished](GameEventTriggerType t, const std::any& message, engine::ui::PointerEventData*) {
        if (t != GameEventTriggerType::PointerClick) return;
        // any_cast matches the exact type, so the message must be stored as const CTaskData*, as
        // chosen is. Any other type gives null and the click is ignored.
        const CTaskData* const* task = std::any_cast<const CTaskData*>(&message);
        if (!task) return;
        if (finished) OnTaskRewardEvent(*task);
        else OnLookOverTaskEvent(*task);
      }),
      std::any(chosen));
  ShowTaskRedDotObjectActive(finished);
  engine::ObjectHandle progressText = shortcut->Find(TaskTargetNum);
  SetWidgetText(progressText, CTipsDataMgr::FormatText(chosen->ScheduleText, {std::any(progress), std::any(chosen->TargetNum)}));
  // The progress text and the finished mark share the place by turns: one is on exactly when the
  // other is off.
  SetWidgetActive(progressText, !finished);
  SetWidgetActive(shortcut->Find(TaskTargetFinish), finished);
}

void CMainUI::OnLookOverTaskEvent(const CTaskData* task) {
  PlayClickSound();
  LookOverTask(task, Guard([this] { RefreshGameTaskUI(); }));
}

void CMainUI::OnTaskRewardEvent(const CTaskData* task) {
  PlayClickSound();
  if (!task) return;
  // A second click on a claimed task, or a stale one, pays nothing.
  const CActionResult claim = ExecuteTaskClaim(task->ID);
  // On refusal the player is told why and the task state is checked again, so that a shortcut
  // showing an outdated task corrects itself.
  if (!claim.Allowed()) {
    ShowActionRefusal(claim);
    CPlayerController::GetInstance().CheckTaskState();  // refreshes the shortcut
    return;
  }
  // The currency is taken from what the claim granted, not from the table row. The fly-in starts
  // at the shortcut, so it is called before the refresh, which may hide the shortcut when no task
  // is left.
  ShowCreditedFlyIn(10, 20, claim.Granted.Coins > 0 ? CurrencyType::Gold : CurrencyType::Diamond, TaskTransform);
  RefreshGameTaskUI();
}

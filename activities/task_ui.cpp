/*
 * Fills the rows of a pop-up list from the player's current tasks and handles the clicks on them.
 * A refresh writes each task into a row and gives its data pointer to that row's two buttons, so a
 * click handler learns its task from the message, not from the row. A reward click ends in another
 * refresh, whether the claim was paid or refused. The view handle doubles as the open flag:
 * closing empties it, after which refreshes and row clicks do nothing.
 */
#include "activities/task_ui.h"

#include <algorithm>

#include "core/game_common.h"
#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "engine/scene/object.h"
#include "simulation/task_claim.h"
#include "ui/action_refusal.h"
#include "ui/click_sound.h"
#include "ui/game_ui_manager.h"
#include "ui/panel_controls.h"
#include "ui/widget_access.h"
#include "ui/x_point_event.h"

namespace {
constexpr const char* kTarget = "Text_Target";
constexpr const char* kRewardIcon = "Image_Reward";
constexpr const char* kRewardText = "Image_Reward/Text_Num";
constexpr const char* kProgressText = "Image_FinishRateBG/Text_FinsihNum";
constexpr const char* kProgressBar = "Image_FinishRateBG/Image_FinishRate";
constexpr const char* kGo = "Button_Go";
constexpr const char* kReward = "Button_Reward";
constexpr const char* kBackdrop = "TaskBG";

// The cast succeeds only if the message holds exactly a const CTaskData*, the type RefreshTaskUI
// stores. An empty message or one of another type gives null, and the handlers return on that.
const CTaskData* TaskOf(const std::any& message) {
  const CTaskData* const* task = std::any_cast<const CTaskData*>(&message);
  return task ? *task : nullptr;
}
}  // namespace

std::vector<TemplateChildPaths> CTaskUI::TemplatePaths() {
  std::vector<std::string> paths = {"View", "View/TaskView", "View/Prompt", Content, kBackdrop};
  // Only the first row's controls are listed here. The same names are relative to a row, so
  // RefreshTaskUI looks them up under each row it fills.
  const std::string row = std::string(Content) + "/Task1/";
  for (const char* p : {kTarget, kRewardIcon, kRewardText, kProgressText, kProgressBar, kGo, kReward})
    paths.push_back(row + p);
  return {{TemplateName, paths}};
}

void CTaskUI::InitUI() {
  if (!BuildFromTemplate(TemplateName, "PromptUI")) return;
  TaskViewTransform = RootMainUI.Find("View");
  TaskViewContentTransform = RootMainUI.Find(Content);
  RecordSlidePart(TaskViewTransform);
  if (engine::Object* view = TaskViewTransform.Get()) TaskViewStartY = view->transform().localPosition.y;
}

void CTaskUI::ShowUI(bool activeState) {
  CBaseUI::ShowUI(activeState);
  if (!activeState || !RootMainUI) return;
  RefreshTaskUI();
  UIAnimationState = false;
  RootMainUI.SetAsLastSibling();
  // The backdrop gets its close listener in the slide's callback and not before, so opening the
  // panel does not make it closable at once.
  PlayOpenSlide(0.5f, engine::Ease::InOutBack, Guard([this] {
                  XPointEvent::AutoAddListener(
                      RootMainUI.Find(kBackdrop),
                      Guard([this](GameEventTriggerType t, const std::any& m, engine::ui::PointerEventData* d) {
                        OnCloseEvent(t, m, d);
                      }));
                }));
}

void CTaskUI::RefreshTaskUI() {
  engine::Object* content = TaskViewContentTransform.Get();
  engine::Object* view = TaskViewTransform.Get();
  if (!content || !view) return;
  const CGameDataMgr& data = CGameDataMgr::Instance();
  const auto rows = content->children();
  std::size_t k = 0;
  for (const auto& [id, progress] : CPlayerController::GetInstance().GameTaskDataDictionary()) {
    if (k >= rows.size()) break;
    const CTaskData* task = nullptr;
    // An ID without task data is skipped and uses up no row: if the second of three IDs is
    // unknown, the first and third fill rows 0 and 1.
    if (!data.TaskDataMgr.GetTaskData(id, task) || !task) continue;
    engine::Object* row = rows[k].Get();
    if (!row) continue;
    row->SetActive(true);
    SetWidgetText(row->Find(kTarget), task->Description);
    // A row shows one reward: the coins if Money is above 0, else the diamonds.
    const bool coins = task->Money > 0;
    SetWidgetSprite(row->Find(kRewardIcon), coins ? "Money_2" : "Diamond");
    const std::string amount = GameCommon::MoneyConvertUnitToText(coins ? task->Money : task->Diamond);
    SetWidgetText(row->Find(kRewardText), data.TipsDataMgr.GetTipsText(2002, {std::any(amount)}).value_or(amount));
    // The text is capped at the target, while the fraction below is worked out from the raw
    // progress: 7 of 5 reads "5/5".
    const std::int32_t shown = std::min(progress, task->TargetNum);
    const char* format = task->Type == TaskType_Enum::UnlockProgress ? "{0}%/{1}%" : "{0}/{1}";
    SetWidgetText(row->Find(kProgressText), CTipsDataMgr::FormatText(format, {std::any(shown), std::any(task->TargetNum)}));
    const float fraction = TaskFraction(*task, progress);
    SetWidgetFill(row->Find(kProgressBar), fraction);
    // The two tests are opposites, so a row offers either Go or Reward, not both.
    SetWidgetActive(row->Find(kGo), fraction < 1.0f);
    SetWidgetActive(row->Find(kReward), fraction >= 1.0f);
    auto on = [this](void (CTaskUI::*f)(GameEventTriggerType, const std::any&, engine::ui::PointerEventData*)) {
      return Guard([this, f](GameEventTriggerType t, const std::any& m, engine::ui::PointerEventData* d) { (this->*f)(t, m, d); });
    };
    XPointEvent::AutoAddListener(row->Find(kGo), on(&CTaskUI::OnLookOverTaskEvent), std::any(task));
    XPointEvent::AutoAddListener(row->Find(kReward), on(&CTaskUI::OnTaskRewardEvent), std::any(task));
    ++k;
  }
  SetWidgetActive(view->Find("Prompt"), k == 0);
  SetWidgetActive(view->Find("TaskView"), k > 0);
  // With 3 rows and 2 tasks, k ends at 2 and the row at index 2 is hidden. With no task at all,
  // TaskView is off as a whole and its rows need no hiding.
  if (k > 0)
    for (std::size_t i = k; i < rows.size(); ++i) SetWidgetActive(rows[i], false);
}

void CTaskUI::OnCloseEvent(GameEventTriggerType type, const std::any&, engine::ui::PointerEventData*) {
  if (type != GameEventTriggerType::PointerClick) return;
  PlayClickSound();
  CloseUI();
}

void CTaskUI::OnLookOverTaskEvent(GameEventTriggerType type, const std::any& message, engine::ui::PointerEventData*) {
  if (type != GameEventTriggerType::PointerClick) return;
  PlayClickSound();
  const CTaskData* task = TaskOf(message);
  if (!task || !TaskViewTransform.IsValid()) return;
  if (LookOverTask(task, CurTaskAction)) {
    PlayClickSound();
    CloseUI();
  }
}

void CTaskUI::OnTaskRewardEvent(GameEventTriggerType type, const std::any& message, engine::ui::PointerEventData*) {
  if (type != GameEventTriggerType::PointerClick) return;
  PlayClickSound();
  const CTaskData* task = TaskOf(message);
  if (!task || !TaskViewTransform.IsValid()) return;
  const CActionResult claim = ExecuteTaskClaim(task->ID);
  if (!claim.Allowed()) {
    ShowActionRefusal(claim);
    // A stale row shows its true state again.
    CPlayerController::GetInstance().CheckTaskState();
    RefreshTaskUI();
    return;
  }
  // The currency that flies in follows what the claim granted, not what the row showed.
  ShowCreditedFlyIn(10, 20, claim.Granted.Coins > 0 ? CurrencyType::Gold : CurrencyType::Diamond);
  RefreshTaskUI();
  // The callback may be unset, and calling an empty std::function throws.
  if (CurTaskAction) CurTaskAction();
}

void CTaskUI::CloseUI() {
  // Emptying the handle before the slide makes a second close return here and turns away Go and
  // Reward clicks that arrive while the panel slides out.
  if (!TaskViewTransform.IsValid()) return;
  TaskViewTransform = {};
  PlayCloseSlide(0.3f);
}

// The task list: template "TaskPop" under "PromptUI". Up to three current
// tasks with their description, reward and progress; Go leads to the task's
// target (LookOverTask), Reward pays a finished task and the next task of
// the sequence takes its place.
#pragma once

#include <any>
#include <functional>
#include <vector>

#include "ui/base_ui.h"
#include "ui/game_event_trigger_type.h"
#include "ui/task_list_panel.h"
#include "ui/template_paths.h"

namespace engine::ui {
struct PointerEventData;
}

class CTaskUI : public CBaseUI, public ITaskListPanel {
 public:
  static constexpr const char* TemplateName = "TaskPop";
  static constexpr const char* Content = "View/TaskView/Viewport/Content";

  CTaskUI() : CBaseUI(GameUIEnum::TaskUI) {}
  void InitTaskData(std::function<void()> TaskAction) override { CurTaskAction = std::move(TaskAction); }
  void InitUI() override;
  void ShowUI(bool activeState) override;
  void CloseUI() override;
  void DestoryUI() override { CBaseUI::DestoryUI(); }

  void RefreshTaskUI();
  void OnCloseEvent(GameEventTriggerType type, const std::any& message, engine::ui::PointerEventData* data);
  void OnLookOverTaskEvent(GameEventTriggerType type, const std::any& message, engine::ui::PointerEventData* data);
  void OnTaskRewardEvent(GameEventTriggerType type, const std::any& message, engine::ui::PointerEventData* data);

  static std::vector<TemplateChildPaths> TemplatePaths();

 private:
  float TaskViewStartY = 0;
  engine::ObjectHandle TaskViewTransform;
  engine::ObjectHandle TaskViewContentTransform;
  std::function<void()> CurTaskAction;
};

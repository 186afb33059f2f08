// What the HUD asks of the task list below which it lives: the action run
// after a claim (its task-shortcut refresh).
#pragma once

#include <functional>

class ITaskListPanel {
 public:
  virtual ~ITaskListPanel() = default;
  virtual void InitTaskData(std::function<void()> TaskAction) = 0;
};

#include "activities/task_ui.h"

void CTaskUI::InitUI() { BuildFromTemplate("TaskPop", "PromptUI"); }

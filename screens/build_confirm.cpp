#include "screens/build_confirm.h"

#include <string>

#include "engine/log/log.h"

void CBuildConfirm::InitUI() { BuildFromTemplate("BuildConfirm", "UI"); }

void CBuildConfirm::SetBuildingID(int BuildID, std::function<void()> TaskAction) {
  CurBuildingID = BuildID;
  CurTaskAction = std::move(TaskAction);
  engine::Log::Info("the build confirmation is not available yet: building " + std::to_string(BuildID) +
                    " cannot be built from it");
}

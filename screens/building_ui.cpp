#include "screens/building_ui.h"

#include "data/game_data_mgr.h"

void CBuildingUI::InitUI() { BuildFromTemplate("BuildingPop", "UI"); }

void CBuildingUI::InitBuildingData(int BuildingID, int TaskID, std::function<void()> TaskAction) {
  CurTaskAction = std::move(TaskAction);
  auto& tables = CGameDataMgr::Instance();
  CurBuildingData = nullptr;
  if (!tables.BuildingDataMgr.GetBuidingData(BuildingID, CurBuildingData)) CurBuildingData = nullptr;
  CurTaskData = nullptr;
  if (!tables.TaskDataMgr.GetTaskData(TaskID, CurTaskData)) CurTaskData = nullptr;
}

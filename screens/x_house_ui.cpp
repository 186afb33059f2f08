#include "screens/x_house_ui.h"

#include <string>

#include "engine/log/log.h"

void CXHouseUI::InitUI() { BuildFromTemplate("HousePop", "UI"); }

void CXHouseUI::InitData(int BuildingID) {
  CurBuildingID = BuildingID;
  engine::Log::Info("the visitor-house panel is not available yet: house " + std::to_string(BuildingID) +
                    " shows nothing to upgrade");
}

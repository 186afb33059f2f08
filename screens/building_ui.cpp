#include "screens/building_ui.h"

void CBuildingUI::InitUI() { BuildFromTemplate("BuildingPop", "UI"); }

#include "screens/x_house_ui.h"

void CXHouseUI::InitUI() { BuildFromTemplate("HousePop", "UI"); }

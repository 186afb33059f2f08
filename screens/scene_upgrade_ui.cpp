#include "screens/scene_upgrade_ui.h"

void CSceneUpgradeUI::InitUI() { BuildFromTemplate("MapSelect", "UI"); }

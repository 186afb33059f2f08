#include "activities/fire_raid_ui.h"

void CFireRaidUI::InitUI() { BuildFromTemplate("FireRaidPop", "UI"); }

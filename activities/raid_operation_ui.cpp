#include "activities/raid_operation_ui.h"

void CRaidOperationUI::InitUI() { BuildFromTemplate("FireFightUI", "UI"); }

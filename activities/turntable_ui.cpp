#include "activities/turntable_ui.h"

void CTurntableUI::InitUI() { BuildFromTemplate("TurntablePop", "UI"); }

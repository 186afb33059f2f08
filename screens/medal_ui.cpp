#include "screens/medal_ui.h"

void CMedalUI::InitUI() { BuildFromTemplate("MedalPop", "PromptUI"); }

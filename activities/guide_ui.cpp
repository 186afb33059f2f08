#include "activities/guide_ui.h"

void CGuideUI::InitUI() { BuildFromTemplate("Guide", ""); }

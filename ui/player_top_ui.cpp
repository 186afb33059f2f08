#include "ui/player_top_ui.h"

void CPlayerTopUI::InitUI() { BuildFromTemplate("PlayerTopUI", "UI"); }

#include "ui/main_ui.h"

void CMainUI::InitUI() { BuildFromTemplate("MainUI", "UI"); }

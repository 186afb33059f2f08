#include "ui/setting_ui.h"

void CSettingUI::InitUI() { BuildFromTemplate("SettingPop", "UI"); }

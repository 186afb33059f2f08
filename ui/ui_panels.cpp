/*
 * Pairs panel ids with their classes in the caller's table; a new panel needs its own entry here.
 */
#include "ui/information_ui.h"
#include "ui/main_ui.h"
#include "ui/panel_factory_table.h"
#include "ui/player_top_ui.h"
#include "ui/setting_ui.h"

void RegisterUIPanels(CPanelFactoryTable& table) {
  table.Add<CMainUI>(GameUIEnum::MainUI);
  table.Add<CSettingUI>(GameUIEnum::SettingUI);
  table.Add<CPlayerTopUI>(GameUIEnum::PlayerTopUI);
  table.Add<CInformationUI>(GameUIEnum::InformationUI);
}

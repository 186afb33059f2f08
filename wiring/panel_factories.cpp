/*
 * Three registrars fill one local table, which is then handed to CGameUIManager.
 */
#include "wiring/panel_factories.h"

#include "activities/activity_panels.h"
#include "screens/screen_panels.h"
#include "ui/game_ui_manager.h"
#include "ui/panel_factory_table.h"

void InstallPanelFactories() {
  // Starts fresh each call, so repeated calls never accumulate entries here.
  CPanelFactoryTable table;
  RegisterUIPanels(table);
  RegisterScreenPanels(table);
  RegisterActivityPanels(table);
  CGameUIManager::InstallPanelFactories(std::move(table));
}

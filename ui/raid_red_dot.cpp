/*
 * Shows the state RaidRedDotState gives on the HUD, if there is one, and returns it regardless.
 */
#include "ui/raid_red_dot.h"

#include "simulation/raid_daily_reset.h"
#include "ui/game_ui_manager.h"
#include "ui/main_ui.h"

bool RefreshFireRaidRedDot() {
  const bool on = RaidRedDotState();
  if (auto* hud = CGameUIManager::GetInstance().Get<CMainUI>())
    hud->ShowRaidRedDianTips(on);
  return on;
}

#include "activities/fire_raid_ui.h"

#include "engine/log/log.h"

void CFireRaidUI::InitUI() { BuildFromTemplate("FireRaidPop", "UI"); }

void CFireRaidUI::RefreshFireRaidRedDianTips() {
  engine::Log::Info("the raid's daily reset and red dot are not available yet");
}

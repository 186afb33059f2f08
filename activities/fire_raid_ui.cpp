#include "activities/fire_raid_ui.h"

#include "simulation/raid_daily_reset.h"
#include "ui/raid_red_dot.h"

void CFireRaidUI::InitUI() { BuildFromTemplate("FireRaidPop", "UI"); }

void CFireRaidUI::RefreshFireRaidRedDianTips() { RefreshFireRaidRedDot(); }

std::int32_t CFireRaidUI::ComputeCardFightPower(std::uint8_t CardId, std::uint8_t cardLv) {
  return ::ComputeCardFightPower(CardId, cardLv);
}

// The raid level list: template "FireRaidPop", under "UI". For now it only
// builds its template when first shown, plus the static red-dot refresh
// that the save model calls whenever the raid level passed changes (the
// raid's daily reset and the HUD's raid red dot come with the raid screen).
#pragma once

#include <cstdint>

#include "ui/base_ui.h"

class CFireRaidUI : public CBaseUI {
 public:
  CFireRaidUI() : CBaseUI(GameUIEnum::FireRaidUI) {}
  void InitUI() override;

  // The daily reset check, then the HUD's raid dot (ui/raid_red_dot.h).
  static void RefreshFireRaidRedDianTips();
  // A card's power at `cardLv`, or at its owned level for 0; 0 when the
  // card is not owned (simulation/raid_daily_reset.h).
  static std::int32_t ComputeCardFightPower(std::uint8_t CardId, std::uint8_t cardLv);
};

// The fire-raid screen. Least version: the static red-dot refresh that the
// save model calls whenever the raid level passed changes. The raid's daily
// reset and the HUD's raid red dot come with the raid screen.
#pragma once

class CFireRaidUI {
 public:
  static void RefreshFireRaidRedDianTips();
};

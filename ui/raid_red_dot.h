// The HUD's raid dot after the raid's daily check, for every screen that
// changes what the dot depends on (the passed level, the cards owned).
#pragma once

// Runs the daily reset check and sets the HUD's raid dot; returns it.
bool RefreshFireRaidRedDot();

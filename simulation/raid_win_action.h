// Recording a raid win: the passed level, the squad's fights, and the
// level's rewards (coins, diamonds, wood, wheel coupons, a card pack, medals)
// credited and saved in one store transaction the moment the fire goes out.
// The win dialog and the fly-ins only show them, so a game killed between
// the fire going out and the player's tap keeps the day's reward.
//
//   CActionResult won = ExecuteRaidWin(level, squad);
//   shop->ShowDrawnCards(won.Granted.Cards);   // a card pack's show, when the player confirms
#pragma once

#include <cstdint>
#include <vector>

#include "simulation/action_result.h"

// Row: the level; Kind: its reward code; Granted: what it pays (a card
// pack's cards only once executed). NotFound without a raid row.
CActionResult QueryRaidWin(std::uint8_t level);
CActionResult ExecuteRaidWin(std::uint8_t level, const std::vector<std::uint8_t>& squad);

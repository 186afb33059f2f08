// Recording a raid win: the passed level, the squad's fights, and the
// level's rewards (coins, diamonds, wood, wheel coupons, a card pack, medals)
// credited and saved in one store transaction the moment the fire goes out.
// The win dialog and the fly-ins only show them, so a game killed between
// the fire going out and the player's tap keeps the day's reward.
//
//   RaidWinResult won = RecordRaidWin(level, squad);
//   shop->ShowDrawnCards(won.Cards);   // a card pack's show, when the player confirms
#pragma once

#include <cstdint>
#include <vector>

#include "simulation/card_box_action.h"

struct RaidWinResult {
  bool Recorded = false;
  std::uint8_t RewardType = 0;
  std::int64_t RewardValue = 0;
  std::uint32_t Medals = 0;
  std::vector<CardReveal> Cards;  // a card pack's cards, already in the collection
};

// False (nothing changed) without a raid row for the level.
RaidWinResult RecordRaidWin(std::uint8_t level, const std::vector<std::uint8_t>& squad);

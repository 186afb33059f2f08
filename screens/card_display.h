// How the collection shows one card: its level, its spare copies toward the
// next level and the fill of its progress bar.
//
//   CardDisplay d = CardDisplayOf(player, table, 3);   // "4/6", fill 2/3
//
// A card not owned shows level 1 and 0 copies; an owned card at level 0
// counts as level 1. At the top level (no next cost) the target is the
// spare count itself, and a top card without spares shows a full bar.
#pragma once

#include <cstdint>
#include <string>

class CCardDataMgr;
class CLocalPlayerData;

struct CardDisplay {
  bool Owned = false;
  std::uint8_t Level = 1;
  std::int32_t Spare = 0;
  std::int32_t Target = 0;
  float Fill = 0;          // 0..1 of the bar's background
  std::string CountText;   // "spare/target"
};

CardDisplay CardDisplayOf(const CLocalPlayerData& player, const CCardDataMgr& table, std::uint8_t cardId);

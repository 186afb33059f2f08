// The weighted card draw of one card box (a shop row), used by the shop,
// the raid's rewards and the wheel.
//
//   std::vector<CardDrawEntry> cards = DrawCardBox(row, game.CardDataMgr, RandomRange);
//
// Rules:
// - The box's guaranteed rare and legend cards come first; each of the
//   other CardTotalNum - BlueCarNum - PurpleCarNum cards rolls r in
//   [0, W) with W the sum of the three weights (r = 0 when W is 0): below
//   BlueWeight rare, below BlueWeight + PurpleWeight legend, else common.
// - Then the cards of each quality are picked uniformly from the table's
//   cards of that quality, commons first, then rares, then legends.
// - Copies of one card merge into one entry; entries keep the order in
//   which each card was first drawn (the order the show reveals them).
// - A quality with cards to give but no cards in the table is skipped and
//   logged.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class CCardDataMgr;
struct CShopData;

struct CardDrawEntry {
  std::uint8_t CardId = 0;
  std::uint16_t Count = 0;
  bool operator==(const CardDrawEntry&) const = default;
};

// Uniform integer in [minInclusive, maxExclusive).
using CardRandomSource = std::function<int(int minInclusive, int maxExclusive)>;
// The game's random source.
int CardRandomRange(int minInclusive, int maxExclusive);

std::vector<CardDrawEntry> DrawCardBox(const CShopData& row, const CCardDataMgr& cards,
                                       const CardRandomSource& random);
// Adds `count` copies of a card, merging with an entry already there.
void AddCardToDraw(std::vector<CardDrawEntry>& draw, std::uint8_t cardId, std::uint16_t count);

/*
 * Turns a box's shop row into a merged list of cards in two stages: first how many cards of each
 * quality, then which cards of that quality. Randomness comes only through the source passed in,
 * so the same answers in the same order give the same draw.
 */
#include "simulation/card_draw.h"

#include <algorithm>
#include <array>
#include <limits>

#include <fmt/format.h>

#include "data/card_data_mgr.h"
#include "data/shop_data_mgr.h"
#include "engine/log/log.h"
#include "engine/time/time.h"

int CardRandomRange(int minInclusive, int maxExclusive) { return engine::Random::Range(minInclusive, maxExclusive); }

void AddCardToDraw(std::vector<CardDrawEntry>& draw, std::uint8_t cardId, std::uint16_t count) {
  auto it = std::find_if(draw.begin(), draw.end(), [&](const CardDrawEntry& e) { return e.CardId == cardId; });
  if (it == draw.end()) {
    draw.push_back({cardId, count});
    return;
  }
  // Added as int so the sum cannot wrap before it is capped: 65530 + 10 is stored as 65535.
  const int total = int{it->Count} + count;
  it->Count = static_cast<std::uint16_t>(std::min(total, int{std::numeric_limits<std::uint16_t>::max()}));
}

std::vector<CardDrawEntry> DrawCardBox(const CShopData& row, const CCardDataMgr& cards,
                                       const CardRandomSource& random) {
  // Byte counts, as the box rows hold them: they wrap past 255.
  std::array<std::uint8_t, 3> counts{0, row.BlueCarNum, row.PurpleCarNum};
  // A total of 10 with 2 rare and 1 legend guaranteed leaves 7 rolls; a total below the guaranteed
  // cards leaves none.
  const int rolls = int{row.CardTotalNum} - row.BlueCarNum - row.PurpleCarNum;
  const int weight = int{row.BlueWeight} + row.CommonWeight + row.PurpleWeight;
  for (int i = 0; i < rolls; ++i) {
    const int r = weight > 0 ? random(0, weight) : 0;
    // With weights 30 rare, 10 legend and 60 common, 29 is rare, 30 to 39 legend and 40 upward
    // common.
    if (r < row.BlueWeight) ++counts[1];
    else if (r < row.BlueWeight + row.PurpleWeight) ++counts[2];
    else ++counts[0];
  }
  std::vector<CardDrawEntry> draw;
  for (int q = 0; q < 3; ++q) {
    if (counts[q] == 0) continue;
    const std::vector<std::uint8_t>* list = cards.GetCardList(static_cast<CardQulity_Enum>(q));
    if (!list || list->empty()) {
      engine::Log::Error(fmt::format("box {0} gives {1} cards of quality {2}, but the card table has none; skipped",
                                     row.ID, counts[q], q + 1));
      continue;
    }
    const int size = static_cast<int>(list->size());
    for (int i = 0; i < counts[q]; ++i) {
      // The clamp keeps the index inside the list even if a supplied source returns its upper
      // bound.
      const int at = std::clamp(random(0, size), 0, size - 1);
      AddCardToDraw(draw, (*list)[static_cast<std::size_t>(at)], 1);
    }
  }
  return draw;
}

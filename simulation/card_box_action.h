// Opening a card box: the shop's free box, a box bought with diamonds or
// with watched ads, and boxes that rewards award. A query says whether it
// can run; the execute pays, draws, adds the cards to the collection and
// saves everything it changed in one store transaction. The opening show
// only displays the result.
//
//   CardBoxQuery q = QueryCardBox(102, CardBoxPayment::Diamonds, now);
//   if (!q.CanRun) toast(q.RefusalTipsId);
//   CardBoxResult r = ExecuteCardBox(102, CardBoxPayment::Diamonds, now);   // r.Cards: what to reveal
//
// Saved keys ({0} the player id): "{0}BoxAdvNum" the three ad counters of
// the common, rare and legend boxes, "{0}BoxFreeTime" the moment (whole
// seconds) from which the free box may be taken again. They are written at
// once; the diamonds and the cards follow the save model's rules.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "simulation/card_draw.h"

struct CShopData;
class CLocalPlayerData;

enum class CardBoxPayment {
  FreeBox,   // the free box, once its moment has come
  Diamonds,  // the row's DiamondPrice
  Adverts,   // the row's AdvPrice ads, already watched
  Reward,    // awarded by the raid or the wheel: nothing to pay
};

constexpr std::uint8_t FreeBoxShopId = 100;
constexpr std::uint8_t FirstAdvertBoxShopId = 101;

struct CardBoxState {
  std::int64_t FreeBoxGetTime = 0;
  std::array<std::uint8_t, 3> WatchAdvCount{0, 0, 0};

  static std::string AdvNumKey(std::uint32_t playerId);
  static std::string FreeTimeKey(std::uint32_t playerId);
  // The stored values, or zeros for the ones not stored.
  static CardBoxState Load(std::uint32_t playerId);
};

struct CardBoxQuery {
  bool CanRun = false;
  // The toast of a refusal (1010 too few diamonds), 0 for none.
  std::uint32_t RefusalTipsId = 0;
  std::int64_t DiamondCost = 0;
  const CShopData* Row = nullptr;
};

// One card as the show reveals it: the copies drawn and the owned level
// before and after they were added (0 before for a new card).
struct CardReveal {
  std::uint8_t CardId = 0;
  std::uint16_t Count = 0;
  std::uint8_t LevelBefore = 0;
  std::uint8_t LevelAfter = 0;
  bool operator==(const CardReveal&) const = default;
};

struct CardBoxResult {
  bool Ran = false;
  std::vector<CardReveal> Cards;
};

CardBoxQuery QueryCardBox(std::uint8_t shopId, CardBoxPayment how, std::int64_t now);
CardBoxResult ExecuteCardBox(std::uint8_t shopId, CardBoxPayment how, std::int64_t now,
                             const CardRandomSource& random = CardRandomRange);
// Adds drawn cards to the collection and saves it (inside the caller's
// transaction when there is one); returns what the show reveals.
std::vector<CardReveal> GrantDrawnCards(const std::vector<CardDrawEntry>& draw, CLocalPlayerData& player);
// One more rewarded ad watched toward box 101 + boxIndex; saved at once.
// Returns the new count.
std::uint8_t AddCardBoxAdvert(std::uint8_t boxIndex);
// The current local time in whole seconds, as the free box compares it.
std::int64_t CardBoxNow();

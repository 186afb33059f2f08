// Opening a card box: the shop's free box, a box bought with diamonds or
// with watched ads, and boxes that rewards award. A query says whether it
// can run; the execute pays, draws, adds the cards to the collection and
// saves everything it changed in one store transaction. The opening show
// only displays the result.
//
//   CActionResult q = QueryCardBox(102, CardBoxPayment::Diamonds, now);
//   if (!q.Allowed()) toast(q.RefusalTipsId);
//   CActionResult r = ExecuteCardBox(102, CardBoxPayment::Diamonds, now);   // r.Granted.Cards: what to reveal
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

#include "simulation/action_result.h"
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

// Row: the shop row; Price: the diamonds (Diamonds); RefusalTipsId: the
// toast of a refusal (1010 too few diamonds). NotNow: the free box is not
// ready, too few ads watched. The execute's Granted.Cards are in the
// collection, for the opening show to reveal.
CActionResult QueryCardBox(std::uint8_t shopId, CardBoxPayment how, std::int64_t now);
CActionResult ExecuteCardBox(std::uint8_t shopId, CardBoxPayment how, std::int64_t now,
                             const CardRandomSource& random = CardRandomRange);
// Adds drawn cards to the collection and saves it (inside the caller's
// transaction when there is one); returns what the show reveals.
std::vector<CardReveal> GrantDrawnCards(const std::vector<CardDrawEntry>& draw, CLocalPlayerData& player);
// One more rewarded ad watched toward box 101 + boxIndex; saved at once.
// Returns the new count.
std::uint8_t AddCardBoxAdvert(std::uint8_t boxIndex);
// The current local time in whole seconds, as the free box compares it.
std::int64_t CardBoxNow();

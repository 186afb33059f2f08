// The one answer of every player action, query and execute alike.
//
//   CActionResult q = CFurniturePurchase::Query(104, 4200);   // changes nothing
//   if (q.Allowed()) {
//     CActionResult done = CFurniturePurchase::Execute(104, 4200);   // paid, granted, saved
//     if (done.Status == ActionStatus::SaveFailed) ShowActionRefusal(done);
//   }
//
// A query says whether the action can run now, what it costs and what it
// would grant; an execute runs the query again, then pays, grants and saves
// in one store transaction, and answers what it did. Everything an action
// grants is in `Granted` (a level-up star, a reward, the cards drawn), and it
// is already credited and saved when the execute returns: a panel only shows
// it. A refused save leaves memory as it was before the call and answers
// SaveFailed.
#pragma once

#include <cstdint>
#include <vector>

#include "data/currency_type.h"

enum class ActionStatus {
  Done,        // query: it would run; execute: it ran and was saved
  NotFound,    // no such room, item, row, task or letter
  NotNow,      // not open now: already claimed, unfinished, waiting, closed
  TopLevel,    // nothing left to buy
  StarLocked,  // needs more stars
  NoRow,       // the tables lack the row the step needs
  TooFew,      // the price is more than the player holds
  SaveFailed,  // the store refused the save; memory is as before the call
};

// One card as the opening show reveals it: the copies drawn and the owned
// level before and after they were added (0 before for a new card).
struct CardReveal {
  std::uint8_t CardId = 0;
  std::uint16_t Count = 0;
  std::uint8_t LevelBefore = 0;
  std::uint8_t LevelAfter = 0;
  bool operator==(const CardReveal&) const = default;
};

// What an action credits (execute) or would credit (query).
struct CActionGrant {
  std::int64_t Coins = 0;
  std::int64_t Diamonds = 0;
  std::int64_t Wood = 0;
  std::int64_t Stars = 0;
  std::int64_t Coupons = 0;
  std::uint32_t Medals = 0;
  std::int32_t Spins = 0;                // wheel spins
  std::int32_t DoubleIncomeSeconds = 0;  // a double-income stretch the HUD runs
  std::vector<CardReveal> Cards;         // already in the collection
  std::vector<std::int32_t> StarSteps;   // star-track steps the stars reached, already unlocked
  bool operator==(const CActionGrant&) const = default;
};

struct CActionResult {
  ActionStatus Status = ActionStatus::NotFound;
  CurrencyType PriceCurrency = CurrencyType::Gold;
  std::int64_t Price = 0;
  CActionGrant Granted;
  // The row the action acts on (a task, a login day, a wheel slot, a level);
  // 0 when it has none.
  std::int32_t Row = 0;
  // The row's kind where the action pays by kind (a reward code).
  std::int32_t Kind = 0;
  // A step of a series: the level it belongs to, and whether it completes
  // that level (a furniture or visitor-house level, a quiz group of five).
  std::int32_t Level = 0;
  bool CompletesLevel = false;
  // An action the player can get right or wrong (a quiz answer): it was right.
  bool Won = false;
  // A count the action kept (ads watched toward a bonus, a quiz's run).
  std::int32_t Count = 0;
  // The toast a panel shows for a refusal, 0 for none.
  std::uint32_t RefusalTipsId = 0;

  bool Allowed() const { return Status == ActionStatus::Done; }
};

/*
 * Decides whether a card box may be opened, takes the payment and turns the drawn cards into
 * collection entries. The query loads the saved box state and answers with a status; the execute
 * repeats that query, then pays, draws, grants and commits, in that order. No box state is kept in
 * memory between calls: each one reads the store again, so a change to the counters or the free
 * moment counts only once it is saved.
 */
#include "simulation/card_box_action.h"

#include <fmt/format.h>

#include "core/date_time.h"
#include "core/game_common.h"
#include "core/state_storage.h"
#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "data/player_tuning.h"
#include "engine/log/log.h"
#include "simulation/action_save.h"

namespace {

CLocalPlayerData& Player() { return CPlayerController::GetInstance().PlayerData(); }

// Shop ids 101 to 103 give 0 to 2. The free box, 100, gives -1, so the result needs a range check
// before it indexes the counters.
int AdvertIndex(std::uint8_t shopId) { return int{shopId} - FirstAdvertBoxShopId; }

}  // namespace

std::string CardBoxState::AdvNumKey(std::uint32_t playerId) { return fmt::format("{0}BoxAdvNum", playerId); }
std::string CardBoxState::FreeTimeKey(std::uint32_t playerId) { return fmt::format("{0}BoxFreeTime", playerId); }

CardBoxState CardBoxState::Load(std::uint32_t playerId) {
  CardBoxState s;
  StateStorage::TryLoadData<std::int64_t>(FreeTimeKey(playerId), s.FreeBoxGetTime);
  // A clock that was ahead when the box was taken must not lock it for years:
  // no wait is longer than one interval from now. Put right once, in the store.
  const std::int64_t latest = CardBoxNow() + playertuning::FreeBoxInterval();
  // If now were 1000 and the interval 600, a saved 5000 would become 1600, while a saved 1600
  // would stay. Because of this correction, even a plain query can write to the store.
  if (s.FreeBoxGetTime > latest) {
    engine::Log::Warning(fmt::format("the free card box's saved time {0} lies ahead of any wait; it opens at {1}",
                                     s.FreeBoxGetTime, latest));
    s.FreeBoxGetTime = latest;
    StateStorage::SaveData<std::int64_t>(FreeTimeKey(playerId), latest);
  }
  std::vector<std::uint8_t> counts;
  // Bounded by both sizes: a shorter saved list leaves the remaining counters at zero, and extra
  // entries are ignored.
  if (StateStorage::TryLoadData(AdvNumKey(playerId), counts))
    for (std::size_t i = 0; i < counts.size() && i < s.WatchAdvCount.size(); ++i) s.WatchAdvCount[i] = counts[i];
  return s;
}

std::int64_t CardBoxNow() { return GameCommon::ConvertDataTimeToLong(DateTime::Now()); }

CActionResult QueryCardBox(std::uint8_t shopId, CardBoxPayment how, std::int64_t now) {
  CActionResult q;
  q.Row = shopId;
  const CShopData* row = nullptr;
  if (!CGameDataMgr::Instance().ShopDataMgr.GetShopData(shopId, row) || !row) return q;
  const CardBoxState state = CardBoxState::Load(Player().PlayerID());
  bool open = false;
  switch (how) {
    case CardBoxPayment::FreeBox:
      // The exact second counts as open, and a player with no saved moment has 0, so the first
      // free box is ready at once.
      open = state.FreeBoxGetTime <= now;
      break;
    case CardBoxPayment::Diamonds:
      q.PriceCurrency = CurrencyType::Diamond;
      // A negative table price counts as free, so the execute's negated price can never add
      // diamonds.
      q.Price = row->DiamondPrice < 0 ? 0 : row->DiamondPrice;
      // Having exactly the price is enough: 50 diamonds pay for a price of 50, 49 are refused with
      // the toast.
      if (std::int64_t{Player().PlayerDiamond()} < q.Price) {
        q.Status = ActionStatus::TooFew;
        q.RefusalTipsId = 1010;
        return q;
      }
      open = true;
      break;
    case CardBoxPayment::Adverts: {
      const int i = AdvertIndex(shopId);
      // The index is tested before the counter is read; a shop id without an ad counter ends as
      // NotNow.
      open = i >= 0 && i < 3 && state.WatchAdvCount[static_cast<std::size_t>(i)] >= row->AdvPrice;
      break;
    }
    case CardBoxPayment::Reward:
      open = true;
      break;
  }
  q.Status = open ? ActionStatus::Done : ActionStatus::NotNow;
  return q;
}

std::vector<CardReveal> GrantDrawnCards(const std::vector<CardDrawEntry>& draw, CLocalPlayerData& player) {
  std::vector<CardReveal> out;
  for (const CardDrawEntry& e : draw) {
    CardReveal r{e.CardId, e.Count, 0, 0};
    const RoleCardData* owned = nullptr;
    // LevelBefore stays 0 for a card the player did not own, which tells a new card from a copy.
    if (player.GetRoleCardData(e.CardId, owned)) r.LevelBefore = owned->nCardLv;
    player.AddCardData(RoleCardData(e.CardId, 1, static_cast<std::int16_t>(e.Count), 0));
    // Looked up again because the add may have created the entry that the first lookup did not
    // find.
    if (player.GetRoleCardData(e.CardId, owned)) r.LevelAfter = owned->nCardLv;
    out.push_back(r);
  }
  player.SaveRoleCardData();
  return out;
}

CActionResult ExecuteCardBox(std::uint8_t shopId, CardBoxPayment how, std::int64_t now,
                             const CardRandomSource& random) {
  // Checked again here, so a caller's older query result is not relied on; the steps below depend
  // on it for an existing row and a valid ad index.
  CActionResult q = QueryCardBox(shopId, how, now);
  if (!q.Allowed()) return q;
  const CShopData* row = nullptr;
  CGameDataMgr::Instance().ShopDataMgr.GetShopData(shopId, row);
  CLocalPlayerData& player = Player();
  // Opened after the refusals and before the first write, so that payment and cards are saved
  // together.
  CActionSave save("a card box");
  CardBoxState state = CardBoxState::Load(player.PlayerID());
  switch (how) {
    case CardBoxPayment::FreeBox:
      // Counted from the moment of taking, so time spent past the old moment earns no additional
      // box.
      state.FreeBoxGetTime = now + playertuning::FreeBoxInterval();
      StateStorage::SaveData<std::int64_t>(CardBoxState::FreeTimeKey(player.PlayerID()), state.FreeBoxGetTime);
      break;
    case CardBoxPayment::Diamonds:
      // The balance change can still refuse; leaving here means nothing is drawn and Commit is not
      // reached.
      if (!player.ChangePlayerDiamond(static_cast<std::int32_t>(-q.Price))) {
        q.Status = ActionStatus::TooFew;
        return q;
      }
      break;
    case CardBoxPayment::Adverts:
      // The counter restarts from zero and surplus ads are not carried over: 5 watched toward a
      // price of 3 leaves 0. All three counters share one key, so the whole list is written back.
      state.WatchAdvCount[static_cast<std::size_t>(AdvertIndex(shopId))] = 0;
      StateStorage::SaveData(CardBoxState::AdvNumKey(player.PlayerID()),
                             std::vector<std::uint8_t>(state.WatchAdvCount.begin(), state.WatchAdvCount.end()));
      break;
    case CardBoxPayment::Reward:
      break;
  }
  q.Granted.Cards = GrantDrawnCards(DrawCardBox(*row, CGameDataMgr::Instance().CardDataMgr, random), player);
  if (!save.Commit()) return Refused(q);
  return q;
}

std::uint8_t AddCardBoxAdvert(std::uint8_t boxIndex) {
  const std::uint32_t id = Player().PlayerID();
  CardBoxState state = CardBoxState::Load(id);
  // Only 0 to 2 have a counter; a larger index returns 0 and saves nothing.
  if (boxIndex >= state.WatchAdvCount.size()) return 0;
  ++state.WatchAdvCount[boxIndex];
  StateStorage::SaveData(CardBoxState::AdvNumKey(id),
                         std::vector<std::uint8_t>(state.WatchAdvCount.begin(), state.WatchAdvCount.end()));
  return state.WatchAdvCount[boxIndex];
}

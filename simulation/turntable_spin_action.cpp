/*
 * Handles the prize wheel from choosing a slot to paying its reward. A caller draws a slot id, may
 * query what it would pay, and executes the spin with the same id and revenue. The execute checks
 * the turn again, then uses up a free spin or coupons and credits the slot inside one save. Free
 * spins follow a tuning list of waits, whose length is the number per day.
 */
#include "simulation/turntable_spin_action.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/state_storage.h"
#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "data/player_tuning.h"
#include "engine/log/log.h"
#include "simulation/action_save.h"

namespace {

std::int32_t FreeSpinsPerDay() {
  const auto* list = playertuning::TurntableIntervalDataList();
  return list ? static_cast<std::int32_t>(list->size()) : 0;
}

// Counts one free spin: the wait after it and the spins left.
void CountFreeSpin(CPlayerController& progress) {
  const std::int32_t n = FreeSpinsPerDay();
  std::int32_t count = progress.PlayerTurntableCount();
  // No spin is left to count: the stored number is brought to 0 and no wait or timer starts.
  if (count <= 0) {
    progress.SetPlayerTurntableCount(0);
    return;
  }
  // A saved count can exceed a shorter list; the cap keeps the index below from going negative.
  count = std::min(count, n);
  const auto* waits = playertuning::TurntableIntervalDataList();
  // The wait is picked by spins already used: with 3 per day and 3 left, entry 0 applies and 2
  // remain; with 2 left, entry 1 applies and 1 remains.
  const std::int32_t used = n - count;
  if (waits && used >= 0 && used < n) progress.SetPlayerTurntableCountdown((*waits)[static_cast<std::size_t>(used)]);
  const std::int32_t left = std::clamp(count - 1, 0, n);
  progress.SetPlayerTurntableCount(left);
  // After the last spin there is nothing to wait for, so the wait just set is cleared and the
  // timer is not registered.
  if (left == 0) progress.SetPlayerTurntableCountdown(0);
  else progress.RegisterTurntableTimer();
}

}  // namespace

std::int32_t TurntableCouponsPerSpin() { return playertuning::Value(&GameConstant::TurntableItems, 4); }

bool CanSpinTurntable(bool free) {
  const CPlayerController& progress = CPlayerController::GetInstance();
  // A free spin needs both an elapsed wait and a remaining count; coupons depend on neither.
  if (free) return progress.PlayerTurntableCountdown() <= 0 && progress.PlayerTurntableCount() > 0;
  return progress.PlayerTurntableCouponsCount() >= TurntableCouponsPerSpin();
}

std::int32_t StarsForFirstFreeSpins() {
  // Zero means no star goal to show: either free spins exist already or, at the end, no locked
  // step grants them.
  if (FreeSpinsPerDay() > 0) return 0;
  const CStarUnlocDataMgr& steps = CGameDataMgr::Instance().StarUnlockMgr;
  const auto& unlocked = CPlayerController::GetInstance().StarLockIDSet();
  // Ids are tried in ascending order, and the first locked wheel step with parameters gives the
  // star count.
  for (int id = 1; id <= steps.GetTotalStarUnlockDataCount(); ++id) {
    const CStarUnlockData* row = nullptr;
    if (steps.GetStarUnlockData(id, row) && row->UnlockType == StarUnlockType::Turntable && !row->ParameterList.empty() &&
        !unlocked.count(id))
      return row->Number;
  }
  return 0;
}

int DrawTurntableSlot(int p) {
  // Slot 1 stands if the lookup leaves the id untouched.
  int id = 1;
  CGameDataMgr::Instance().TurntableDataMgr.GetTurntableDataIDByProbatility(p, id);
  return id;
}

const CTurntableData* TurntableSlot(int ID) {
  const auto& rows = CGameDataMgr::Instance().TurntableDataMgr.TurntableDataList;
  // Ids start at 1 and map to list positions by order, so id 1 is entry 0 and an id past the end
  // gives null.
  if (ID < 1 || static_cast<std::size_t>(ID) > rows.size()) return nullptr;
  return rows[static_cast<std::size_t>(ID - 1)].get();
}

CActivityReward TurntableSlotReward(const CTurntableData& slot, std::int64_t revenue) {
  switch (slot.Type) {
    case ActivityRewardCode_Coins:
      // Only coins scale with the revenue; the other rewards are paid as the row states them.
      return {slot.Type, RevenueScaledAmount(slot.Reward, slot.MoneyMul, revenue)};
    case ActivityRewardCode_Diamonds:
    case ActivityRewardCode_Wood:
      return {slot.Type, slot.Reward};
    case ActivityRewardCode_CardPack:
      // Keeps the low byte, because the execute passes this number on as a one-byte shop row.
      return {slot.Type, slot.Reward & 0xFF};
    default:
      return {};
  }
}

CActionResult QueryTurntableSpin(bool free, int ID, std::int64_t revenue) {
  CActionResult q;
  q.Row = ID;
  if (!free) {
    q.Price = TurntableCouponsPerSpin();
    q.PriceCurrency = CurrencyType::Gold;  // coupons: no currency of the bar
  }
  if (const CTurntableData* slot = TurntableSlot(ID)) {
    const CActivityReward reward = TurntableSlotReward(*slot, revenue);
    q.Kind = reward.Type;
    AddToGrant(q.Granted, reward);
  }
  q.Status = CanSpinTurntable(free) ? ActionStatus::Done : ActionStatus::NotNow;
  return q;
}

CActionResult ExecuteTurntableSpin(bool free, int ID, std::int64_t revenue) {
  CActionResult q = QueryTurntableSpin(free, ID, revenue);
  // Tested before the save opens, so a spin that is not available costs nothing.
  if (!q.Allowed()) return q;
  CPlayerController& progress = CPlayerController::GetInstance();
  CActionSave save("the wheel spin");
  if (free) CountFreeSpin(progress);
  else progress.SetPlayerTurntableCouponsCount(
           std::max(0, progress.PlayerTurntableCouponsCount() - TurntableCouponsPerSpin()));
  if (const CTurntableData* slot = TurntableSlot(ID)) {
    // Worked out again from the same slot and revenue as in the query, so the credit matches the
    // grant being returned.
    const CActivityReward reward = TurntableSlotReward(*slot, revenue);
    // A pack is drawn here rather than in the query, so asking about a spin draws no cards.
    if (reward.Type == ActivityRewardCode_CardPack) {
      const auto shop = static_cast<std::uint8_t>(reward.Amount);
      const CActionResult box = ExecuteCardBox(shop, CardBoxPayment::Reward, CardBoxNow());
      // A pack that draws nothing is logged, and the spin still goes on to its commit.
      if (box.Allowed()) q.Granted.Cards = box.Granted.Cards;
      else engine::Log::Error(fmt::format("the wheel's card pack names shop row {0}, which draws nothing", shop));
    } else {
      CreditActivityReward(reward);
    }
  }
  if (!save.Commit()) return Refused(q);
  return q;
}

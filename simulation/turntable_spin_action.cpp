#include "simulation/turntable_spin_action.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "data/player_tuning.h"
#include "engine/log/log.h"
#include "engine/prefs/preferences.h"

namespace {

std::int32_t FreeSpinsPerDay() {
  const auto* list = playertuning::TurntableIntervalDataList();
  return list ? static_cast<std::int32_t>(list->size()) : 0;
}

// Counts one free spin: the wait after it and the spins left.
void CountFreeSpin(CPlayerController& progress) {
  const std::int32_t n = FreeSpinsPerDay();
  std::int32_t count = progress.PlayerTurntableCount();
  if (count <= 0) {
    progress.SetPlayerTurntableCount(0);
    return;
  }
  count = std::min(count, n);
  const auto* waits = playertuning::TurntableIntervalDataList();
  const std::int32_t used = n - count;
  if (waits && used >= 0 && used < n) progress.SetPlayerTurntableCountdown((*waits)[static_cast<std::size_t>(used)]);
  const std::int32_t left = std::clamp(count - 1, 0, n);
  progress.SetPlayerTurntableCount(left);
  if (left == 0) progress.SetPlayerTurntableCountdown(0);
  else progress.RegisterTurntableTimer();
}

}  // namespace

std::int32_t TurntableCouponsPerSpin() { return playertuning::Value(&GameConstant::TurntableItems, 4); }

bool CanSpinTurntable(bool free) {
  const CPlayerController& progress = CPlayerController::GetInstance();
  if (free) return progress.PlayerTurntableCountdown() <= 0 && progress.PlayerTurntableCount() > 0;
  return progress.PlayerTurntableCouponsCount() >= TurntableCouponsPerSpin();
}

int DrawTurntableSlot(int p) {
  int id = 1;
  CGameDataMgr::Instance().TurntableDataMgr.GetTurntableDataIDByProbatility(p, id);
  return id;
}

const CTurntableData* TurntableSlot(int ID) {
  const auto& rows = CGameDataMgr::Instance().TurntableDataMgr.TurntableDataList;
  if (ID < 1 || static_cast<std::size_t>(ID) > rows.size()) return nullptr;
  return rows[static_cast<std::size_t>(ID - 1)].get();
}

CActivityReward TurntableSlotReward(const CTurntableData& slot, std::int64_t revenue) {
  switch (slot.Type) {
    case ActivityRewardCode_Coins:
      return {slot.Type, RevenueScaledAmount(slot.Reward, slot.MoneyMul, revenue)};
    case ActivityRewardCode_Diamonds:
    case ActivityRewardCode_Wood:
      return {slot.Type, slot.Reward};
    case ActivityRewardCode_CardPack:
      return {slot.Type, slot.Reward & 0xFF};
    default:
      return {};
  }
}

CTurntableSpinResult ExecuteTurntableSpin(bool free, int ID, std::int64_t revenue) {
  CTurntableSpinResult result;
  result.ID = ID;
  if (!CanSpinTurntable(free)) return result;
  CPlayerController& progress = CPlayerController::GetInstance();
  engine::Preferences::Transaction tx;
  if (free) CountFreeSpin(progress);
  else progress.SetPlayerTurntableCouponsCount(
           std::max(0, progress.PlayerTurntableCouponsCount() - TurntableCouponsPerSpin()));
  result.Counted = true;
  const CTurntableData* slot = TurntableSlot(ID);
  if (!slot) {
    tx.Commit();
    return result;
  }
  result.Reward = TurntableSlotReward(*slot, revenue);
  if (result.Reward.Type == ActivityRewardCode_CardPack) {
    const auto shop = static_cast<std::uint8_t>(result.Reward.Amount);
    const CardBoxResult box = ExecuteCardBox(shop, CardBoxPayment::Reward, CardBoxNow());
    if (box.Ran) result.Cards = box.Cards;
    else engine::Log::Error(fmt::format("the wheel's card pack names shop row {0}, which draws nothing", shop));
  } else {
    CreditActivityReward(result.Reward);
  }
  tx.Commit();
  return result;
}

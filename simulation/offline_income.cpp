/*
 * Turns the time away into coins and pays them. ComputeOfflineIncome works on its arguments alone,
 * and QueryOfflineIncome feeds it the live values. The collection query applies the doubling, and
 * the execute credits its result. Collecting takes an income computed earlier, so a change of
 * revenue in between does not alter the payment.
 */
#include "simulation/offline_income.h"

#include <limits>

#include <fmt/format.h>

#include "simulation/player_controller.h"
#include "data/player_tuning.h"
#include "engine/log/log.h"
#include "simulation/action_save.h"
#include "simulation/game_map_manager.h"
#include "simulation/reward_credit.h"

std::int64_t OfflineMaxTimeMinutes(const COfflineIncomeTuning& tuning) {
  const float cap = tuning.ExtraMaxTime + static_cast<float>(tuning.OfflineMaxTime);
  return TruncateToInt64(cap);
}

COfflineIncome ComputeOfflineIncome(std::int64_t awaySeconds, std::int64_t revenue,
                                    const COfflineIncomeTuning& tuning) {
  COfflineIncome out;
  // A negative time away, as a clock set back can give, counts as none.
  out.AwaySeconds = awaySeconds < 0 ? 0 : awaySeconds;
  out.Revenue = revenue;
  out.Hours = out.AwaySeconds / 3600;
  std::int64_t minutes = out.AwaySeconds / 60;
  // Taken before the cap is applied. 9000 seconds show as 2 hours 30 minutes, while a cap of 120
  // counts only 120 of those 150 minutes.
  out.ShownMinutes = minutes % 60;
  out.CapMinutes = OfflineMaxTimeMinutes(tuning);
  if (minutes > out.CapMinutes) {
    out.Capped = true;
    minutes = out.CapMinutes;
  }
  out.CountedMinutes = minutes;
  // Must stay ahead of the divisions below, which divide by the cap and by the interval; an
  // integer division by an interval of 0 would be undefined.
  if (out.CapMinutes <= 0 || tuning.OfflineInterval <= 0) {
    engine::Log::Error(fmt::format("offline income: the tuning's cap ({0} min) or interval ({1} min) is not above 0; "
                                   "nothing is paid",
                                   out.CapMinutes, tuning.OfflineInterval));
    out.CountedMinutes = 0;
    return out;
  }
  out.Fill = static_cast<float>(minutes) / static_cast<float>(out.CapMinutes);
  // Whole intervals only: 119 minutes at an interval of 10 make 11 periods. With 120 minutes,
  // revenue 600, multiple 1 and no extras, 12 periods pay 7200.
  out.Periods = minutes / tuning.OfflineInterval;
  const float rate = (1.0f + tuning.ExtraRevenueRate) * static_cast<float>(revenue);
  // The grouping matters: single-precision products round at each step, so regrouping the factors
  // can change the amount.
  const float amount = tuning.OfflineMultiple * (rate * static_cast<float>(out.Periods));
  out.Amount = TruncateToInt64(amount);
  if (out.Amount < 0) out.Amount = 0;  // a credit never deducts
  return out;
}

COfflineIncomeTuning CurrentOfflineIncomeTuning() {
  COfflineIncomeTuning t;
  t.OfflineMaxTime = playertuning::Value(&GameConstant::OfflineMaxTime, 120);
  t.OfflineInterval = playertuning::Value(&GameConstant::OfflineInterval, 10);
  t.OfflineMultiple = playertuning::Value(&GameConstant::OfflineMultiple, 1.0f);
  const CLocalPlayerData& player = CPlayerController::GetInstance().PlayerData();
  t.ExtraMaxTime = player.GetAttributeValue(PropertyType_Enum::OfflineTimeType);
  t.ExtraRevenueRate = player.GetAttributeValue(PropertyType_Enum::OfflineRevenueType);
  return t;
}

COfflineIncome QueryOfflineIncome() {
  const std::int64_t away = CPlayerController::GetInstance().PlayerData().OfflineTime();
  const std::int64_t revenue = CGameMapManager::GetInstance().CalculationGameRevenue();
  return ComputeOfflineIncome(away, revenue, CurrentOfflineIncomeTuning());
}

CActionResult QueryOfflineIncomeCollection(const COfflineIncome& income, bool doubled) {
  CActionResult q;
  std::int64_t amount = income.Amount;
  // Compared with half the maximum before doubling, because testing the product afterwards would
  // be too late: the signed overflow would already have happened.
  if (doubled) amount = amount > std::numeric_limits<std::int64_t>::max() / 2 ? std::numeric_limits<std::int64_t>::max()
                                                                            : amount * 2;
  q.Granted.Coins = amount > 0 ? amount : 0;
  // An amount of 0 answers NotNow, so the execute returns before it opens a save.
  q.Status = amount > 0 ? ActionStatus::Done : ActionStatus::NotNow;
  return q;
}

CActionResult ExecuteOfflineIncome(const COfflineIncome& income, bool doubled) {
  const CActionResult q = QueryOfflineIncomeCollection(income, doubled);
  if (!q.Allowed()) return q;
  CActionSave save("the offline income");
  CreditReward(RewardCurrency::Coin, q.Granted.Coins);
  if (!save.Commit()) return Refused(q);
  return q;
}

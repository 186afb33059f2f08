/*
 * Prices an event and pays it out. QueryEventValue gathers the live inputs for ComputeEventValue,
 * which does the arithmetic alone; QueryEventReward turns an amount into a grant without crediting
 * it, and ExecuteEventReward credits that same grant within one save.
 */
#include "simulation/event_reward.h"

#include <algorithm>
#include <limits>

#include "data/event_data_mgr.h"
#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "data/player_tuning.h"
#include "simulation/action_save.h"
#include "simulation/game_map_manager.h"
#include "simulation/reward_credit.h"
#include "simulation/station_economy.h"

// A coin row of a random event with ConstMoney 100, RewardParam 2 and Revenue 50 gives 200;
// MoneyGains 0.5 raises it to 300 and DoubleMoneyMark to 600. Reward types other than coin and
// double start from the bare RewardParam, and a negative result becomes 0.
std::int64_t ComputeEventValue(const CEventData& row, const CEventValueInputs& in) {
  std::int64_t value = TruncateToInt64(row.RewardParam);
  const float revenue = static_cast<float>(in.Revenue);
  if (row.RewardType == EventReward_Type::EventReward_Coin) {
    value = TruncateToInt64(row.ConstMoney + row.RewardParam * revenue);
  } else if (row.RewardType == EventReward_Type::EventRewatr_Double) {
    // A tuning of 0 seconds per game minute would divide by zero: no estimate.
    value = in.TimeInterval > 0 ? TruncateToInt64(row.RewardParam * 60.0f / in.TimeInterval / 60.0f * revenue *
                                                       static_cast<float>(kDoubleIncomeMagnification)) : 0;
  }
  if (row.Type == EventType_Enum::EventType_Random || row.Type == EventType_Enum::EventType_Coin) {
    value = TruncateToInt64((1.0f + in.MoneyGains) * static_cast<float>(value));
    // Compared with half the maximum before doubling, since the doubling itself would overflow a
    // signed value.
    if (row.DoubleMoneyMark) value = value > std::numeric_limits<std::int64_t>::max() / 2 ? std::numeric_limits<std::int64_t>::max() : value * 2;
  }
  return value < 0 ? 0 : value;
}

std::int64_t QueryEventValue(const CEventData& row) {
  CEventValueInputs in;
  in.Revenue = CGameMapManager::GetInstance().CalculationGameRevenue();
  in.TimeInterval = playertuning::Value(&GameConstant::TimeInterval, 1.0f);
  in.MoneyGains = CPlayerController::GetInstance().PlayerData().GetAttributeValue(PropertyType_Enum::MoneyGainsType);
  return ComputeEventValue(row, in);
}

// RewardParam counts minutes here: 1.5 gives 90 seconds. The result is held between 0 and the
// 32-bit maximum before it is narrowed.
std::int32_t DoubleEventGrantSeconds(const CEventData& row) {
  if (row.RewardType != EventReward_Type::EventRewatr_Double) return 0;
  const std::int64_t seconds = TruncateToInt64(row.RewardParam * 60.0f);
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(std::max<std::int64_t>(seconds, 0), std::numeric_limits<std::int32_t>::max()));
}

// Starts from 0, so a table without double-income rows answers 0.
std::int32_t LongestDoubleEventGrant() {
  std::int32_t longest = 0;
  for (const auto& [id, row] : CGameDataMgr::Instance().EventDataMgr.EventDataDictionary)
    longest = std::max(longest, DoubleEventGrantSeconds(row));
  return longest;
}

CActionResult QueryEventReward(const CEventData& row, std::int64_t value) {
  CActionResult q;
  q.Row = static_cast<std::int32_t>(row.ID);
  // A double-income row ignores the value passed in; its grant comes from the row alone.
  if (row.RewardType == EventReward_Type::EventRewatr_Double) {
    q.Granted.DoubleIncomeSeconds = DoubleEventGrantSeconds(row);
  } else if (value > 0) {
    if (row.RewardType == EventReward_Type::EventReward_Diamond) q.Granted.Diamonds = value;
    else q.Granted.Coins = value;
  }
  // A random-kind event is counted even when it pays nothing.
  const bool counts = row.Type == EventType_Enum::EventType_Random;
  // NotNow would make ExecuteEventReward return before it raises the event counter, so a random
  // event worth 0 has to answer Done.
  q.Status = counts || !(q.Granted == CActionGrant{}) ? ActionStatus::Done : ActionStatus::NotNow;
  return q;
}

CActionResult ExecuteEventReward(const CEventData& row, std::int64_t value) {
  const CActionResult q = QueryEventReward(row, value);
  if (!q.Allowed()) return q;
  auto& progress = CPlayerController::GetInstance();
  // Opened before the counter and the credits change, so that one Commit covers them together.
  CActionSave save("the event reward");
  if (row.Type == EventType_Enum::EventType_Random)
    progress.SetPlayerMissDaughterEventCount(progress.MissDaughterEventCount() + 1);
  CreditReward(RewardCurrency::Coin, q.Granted.Coins);
  CreditReward(RewardCurrency::Diamond, q.Granted.Diamonds);
  if (!save.Commit()) return Refused(q);
  return q;
}

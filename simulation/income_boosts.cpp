/*
 * Works out what one more watched ad gives and, on execute, stores the result under keys that
 * carry the player's id. The query functions only calculate from the seconds and count handed in;
 * the execute functions run the same query, then credit and save between a CActionSave and its
 * Commit. SecondsLeftOf and SavedCount read such saved values back.
 */
#include "simulation/income_boosts.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "core/date_time.h"
#include "core/state_storage.h"
#include "data/date_text.h"
#include "simulation/player_controller.h"
#include "data/player_tuning.h"
#include "simulation/action_save.h"
#include "simulation/reward_credit.h"

CBoostTuning CurrentBoostTuning() {
  CBoostTuning t;
  t.IncomeTime = playertuning::Value(&GameConstant::IncomeTime, 15);
  t.IncomeMaxTime = playertuning::Value(&GameConstant::IncomeMaxTime, 240);
  t.WatchAdMaxCount = playertuning::Value(&GameConstant::WatchAdMaxCount, 5);
  t.DiamondIncome = playertuning::Value(&GameConstant::DiamondIncome, 40);
  return t;
}

std::int32_t DoubleIncomeAfterAd(std::int32_t seconds, const CBoostTuning& tuning) {
  const std::int64_t cap = std::int64_t{tuning.IncomeMaxTime} * 60;
  // The sum is made in 64 bits so it cannot overflow. With 15 and 240 minutes, 14000 seconds want
  // 14900 and are cut to the cap of 14400, while 15000 seconds stay 15000 because the outer max
  // never goes below the input.
  const std::int64_t wanted = std::int64_t{seconds} + std::int64_t{tuning.IncomeTime} * 60;
  const std::int64_t out = std::max<std::int64_t>(seconds, std::min(wanted, cap));
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(out, 0, std::numeric_limits<std::int32_t>::max()));
}

CAdCount AdCountAfterAd(std::int32_t count, const CBoostTuning& tuning) {
  CAdCount out;
  // A count already at the 32-bit maximum stays there, as adding one would overflow.
  out.Count = count < std::numeric_limits<std::int32_t>::max() ? count + 1 : count;
  // With a maximum of 5, an incoming 4 becomes 5, resets to 0 and earns the bonus; an incoming 9
  // does the same. A maximum of 0 or less switches the bonus off and the count just grows.
  if (tuning.WatchAdMaxCount > 0 && out.Count >= tuning.WatchAdMaxCount) {
    out.Count = 0;
    out.Bonus = true;
  }
  return out;
}

std::string BoostKey(const char* name) {
  return fmt::format("{0}={1}", name, CPlayerController::GetInstance().PlayerData().PlayerID());
}

std::int32_t SecondsLeftOf(const std::string& key) {
  std::string text;
  DateTime end;
  if (!StateStorage::TryLoadData<std::string>(key, text) || !datetext::TryParse(text, end)) return 0;
  const double left = datetext::SecondsBetween(DateTime::Now(), end);
  if (left <= 0) return 0;
  // The range is tested on the double first, since casting a value that does not fit an int is
  // undefined. The cast drops the fraction, so 59.9 seconds read as 59.
  return left >= 2147483647.0 ? std::numeric_limits<std::int32_t>::max() : static_cast<std::int32_t>(left);
}

std::int32_t SavedCount(const std::string& key) {
  std::int32_t count = 0;
  StateStorage::TryLoadData<std::int32_t>(key, count);
  return std::max(count, 0);
}

namespace {
CActionResult CountAd(std::int32_t count, const CBoostTuning& tuning) {
  CActionResult ad;
  ad.Status = ActionStatus::Done;
  const CAdCount c = AdCountAfterAd(count, tuning);
  ad.Count = c.Count;
  if (c.Bonus && tuning.DiamondIncome > 0) ad.Granted.Diamonds = tuning.DiamondIncome;
  return ad;
}
}  // namespace

CActionResult QueryDoubleIncomeAd(std::int32_t seconds, std::int32_t count) {
  const CBoostTuning tuning = CurrentBoostTuning();
  CActionResult ad = CountAd(count, tuning);
  ad.Granted.DoubleIncomeSeconds = DoubleIncomeAfterAd(seconds, tuning);
  return ad;
}

CActionResult QueryFastChargeAd(std::int32_t count) { return CountAd(count, CurrentBoostTuning()); }

CActionResult ExecuteDoubleIncomeAd(std::int32_t seconds, std::int32_t count) {
  const CActionResult ad = QueryDoubleIncomeAd(seconds, count);
  CActionSave save("the double-income ad");
  CreditReward(RewardCurrency::Diamond, ad.Granted.Diamonds);
  // The end moment is stored rather than the seconds left, so SecondsLeftOf can subtract the
  // current time whenever it is read.
  StateStorage::SaveData<std::string>(
      BoostKey("_DoubleIncomeTime_"), datetext::MomentText(DateTime::Now().AddSeconds(ad.Granted.DoubleIncomeSeconds)));
  StateStorage::SaveData<std::int32_t>(BoostKey("_WatchAdCount_"), ad.Count);
  if (!save.Commit()) return Refused(ad);
  return ad;
}

CActionResult ExecuteFastChargeAd(std::int32_t count) {
  const CActionResult ad = QueryFastChargeAd(count);
  CActionSave save("the fast-charge ad");
  CreditReward(RewardCurrency::Diamond, ad.Granted.Diamonds);
  StateStorage::SaveData<std::int32_t>(BoostKey("_FastChargeWatchAdCount_"), ad.Count);
  if (!save.Commit()) return Refused(ad);
  return ad;
}

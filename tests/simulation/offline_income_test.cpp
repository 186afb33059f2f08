/*
 * Tests the income paid for time away and the day number of the login reward. Seconds away become
 * whole minutes, are limited by the cap and split into whole intervals, each paying the revenue
 * times the tuning's rates. The tests call plain functions with all inputs passed in, so no clock
 * or saved state is involved.
 */
#include <gtest/gtest.h>

#include "simulation/login_reward_claim.h"
#include "simulation/offline_income.h"
#include "simulation/reward_credit.h"

namespace {

TEST(OfflineIncome, PeriodsCapAndAmountFollowTheTuning) {
  struct Case {
    std::int64_t away;
    COfflineIncomeTuning tuning;
    std::int64_t revenue;
    bool capped;
    // Hours and shown minutes give the real time away, while counted minutes stop at the cap: 7500
    // s shows 2 h 5 min but counts 120 minutes, which is 12 periods of 10.
    std::int64_t hours, shownMinutes, counted, periods, amount;
  };
  const COfflineIncomeTuning base;
  COfflineIncomeTuning longCap = base;
  longCap.ExtraMaxTime = 60;
  COfflineIncomeTuning richer = base;
  // Adds half to the revenue: 6 periods x 1000 x 1.5 = 9000.
  richer.ExtraRevenueRate = 0.5f;
  const Case cases[] = {
      {7500, base, 1000, true, 2, 5, 120, 12, 12000},    // beyond the cap
      {7200, base, 1000, false, 2, 0, 120, 12, 12000},   // exactly the cap
      {601, base, 1000, false, 0, 10, 10, 1, 1000},
      {1199, base, 1000, false, 0, 19, 19, 1, 1000},     // a started interval is dropped
      {7500, longCap, 1000, false, 2, 5, 125, 12, 12000},
      {3600, richer, 1000, false, 1, 0, 60, 6, 9000},
      {-50, base, 1000, false, 0, 0, 0, 0, 0},           // a clock set back
      {7500, base, -10, true, 2, 5, 120, 12, 0},         // never deducts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "away " << c.away);
    const COfflineIncome r = ComputeOfflineIncome(c.away, c.revenue, c.tuning);
    EXPECT_EQ(r.Capped, c.capped);
    EXPECT_EQ(r.Hours, c.hours);
    EXPECT_EQ(r.ShownMinutes, c.shownMinutes);
    EXPECT_EQ(r.CountedMinutes, c.counted);
    EXPECT_EQ(r.Periods, c.periods);
    EXPECT_EQ(r.Amount, c.amount);
  }
  EXPECT_FLOAT_EQ(ComputeOfflineIncome(7500, 1000, base).Fill, 1.0f);
}

TEST(OfflineIncome, AZeroCapOrIntervalPaysNothing) {
  COfflineIncomeTuning noCap;
  noCap.OfflineMaxTime = 0;
  COfflineIncomeTuning noInterval;
  noInterval.OfflineInterval = 0;
  // With a zero interval the fill is 0 too, although 7500 s is past the default cap.
  for (const auto& t : {noCap, noInterval}) {
    const COfflineIncome r = ComputeOfflineIncome(7500, 1000, t);
    EXPECT_EQ(r.Amount, 0);
    EXPECT_EQ(r.Periods, 0);
    EXPECT_FLOAT_EQ(r.Fill, 0.0f);
  }
}

TEST(OfflineIncome, HugeAmountsSaturate) {
  COfflineIncomeTuning t;
  // 12 periods x 1000 x 1e30 is far beyond 64 bits, and converting such a value directly is
  // undefined in C++, so it has to be clamped first.
  t.OfflineMultiple = 1e30f;
  EXPECT_EQ(ComputeOfflineIncome(7500, 1000, t).Amount, INT64_MAX);
  EXPECT_EQ(TruncateToInt64(-1e300), INT64_MIN);
  EXPECT_EQ(TruncateToInt64(12.9), 12);
}

TEST(LoginReward, DaysRunFromOneToNineThenStayAtNine) {
  // The day is the count plus one, up to 9: counts 8 and 9 both give day 9.
  const std::pair<std::uint32_t, int> days[] = {{0, 1}, {1, 2}, {7, 8}, {8, 9}, {9, 9}, {400, 9}};
  for (auto [count, day] : days) EXPECT_EQ(LoginRewardDayFor(count), day) << count;
}

}  // namespace

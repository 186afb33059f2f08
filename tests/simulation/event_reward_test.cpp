/*
 * Runs a table of event rows and income inputs through ComputeEventValue and compares the amount
 * each one pays.
 */
#include <gtest/gtest.h>

#include "data/event_data_mgr.h"
#include "simulation/event_reward.h"

namespace {

CEventData Row(EventType_Enum type, EventReward_Type reward, float param, float constMoney, bool doubled = false) {
  CEventData r;
  r.Type = type;
  r.RewardType = reward;
  r.RewardParam = param;
  r.ConstMoney = constMoney;
  r.DoubleMoneyMark = doubled;
  return r;
}

TEST(EventReward, AmountsFollowTheRowRevenueAndAttributes) {
  using T = EventType_Enum;
  using R = EventReward_Type;
  struct Case {
    const char* what;
    CEventData row;
    CEventValueInputs in;
    std::int64_t value;
  };
  // The inputs are revenue, time interval and money gain. A coin event pays (1000 x 0.5 + 100) x
  // 1.2 = 720, and 1440 when doubled. The double-income estimate is 1000 x 30 x 2 = 60000 and
  // ignores the gain, as do diamonds, where 20.9 is cut to 20. A zero interval or negative revenue
  // pays 0, and an amount too large for 64 bits stops at the maximum instead of overflowing.
  const Case cases[] = {
      {"coin event", Row(T::EventType_Coin, R::EventReward_Coin, 0.5f, 100), {1000, 1, 0}, 600},
      {"with money gains", Row(T::EventType_Coin, R::EventReward_Coin, 0.5f, 100), {1000, 1, 0.2f}, 720},
      {"doubled as well", Row(T::EventType_Coin, R::EventReward_Coin, 0.5f, 100, true), {1000, 1, 0.2f}, 1440},
      {"double income estimate", Row(T::EventType_Double, R::EventRewatr_Double, 30, 0), {1000, 1, 0.2f}, 60000},
      {"diamonds truncate", Row(T::EventType_Diamond, R::EventReward_Diamond, 20.9f, 0), {1000, 1, 0.5f}, 20},
      {"random coins gain", Row(T::EventType_Random, R::EventReward_Coin, 1, 0), {1000, 1, 0.5f}, 1500},
      {"no time interval", Row(T::EventType_Double, R::EventRewatr_Double, 30, 0), {1000, 0, 0}, 0},
      {"negative revenue", Row(T::EventType_Coin, R::EventReward_Coin, 1, 0), {-1000, 1, 0}, 0},
      {"huge", Row(T::EventType_Coin, R::EventReward_Coin, 1e30f, 0, true), {1000, 1, 0}, INT64_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(ComputeEventValue(c.row, c.in), c.value) << c.what;
}

}  // namespace

/*
 * Checks when and in what order timers call back, with time supplied by hand through Update or
 * FrameMove, so nothing depends on a real clock. The manager gathers frame times until a full
 * second has passed and then ticks its active timers with the whole gathered amount. Timers
 * registered while more than 500 are active wait in a second list. The last test drives a
 * BaseTimer directly, without the manager.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/base_timer.h"
#include "core/timer_manager.h"
#include "engine/log/log.h"

namespace {

// The manager is shared by the whole process, so it is reset both before and after each test;
// timers left by one test would otherwise tick in the next.
class TimerManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { CTimerManager::ResetInstance(); }
  void TearDown() override { CTimerManager::ResetInstance(); }
  // Bound when the fixture is constructed, before SetUp runs, so the tests count on ResetInstance
  // keeping the same object in place.
  CTimerManager& timers = CTimerManager::Instance();
};

// Repeating and countdown timers pass their remaining time as the first argument. The cast throws
// if that is not exactly a float, and at(0) throws if there is no argument.
float Count(const std::vector<std::any>& args) { return std::any_cast<float>(args.at(0)); }

TEST_F(TimerManagerTest, ZeroSecondTimerFiresAtTheNextGatheredSecondOnly) {
  int calls = 0;
  std::vector<std::any> seen;
  timers.RegisterTimer(std::make_shared<SingleTimeBase>(
      0.0f, [&](const std::vector<std::any>& a) { ++calls, seen = a; }, std::vector<std::any>{7, std::string("x")}));
  EXPECT_EQ(calls, 0);
  // 0.6 is short of a second, so no pass happens even for a timer of zero seconds. The second 0.6
  // brings the sum to 1.2 and starts the pass.
  timers.Update(0.6f);
  EXPECT_EQ(calls, 0);
  timers.Update(0.6f);
  EXPECT_EQ(calls, 1);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(std::any_cast<int>(seen[0]), 7);
  EXPECT_TRUE(timers.ActiveTimers().empty());
}

TEST_F(TimerManagerTest, GatheredTimeIsOneStep) {
  std::vector<float> repeating, countdown;
  auto rep = std::make_shared<CTimerCirculateCall>(1.0f, [&](const auto& a) { repeating.push_back(Count(a)); });
  auto cd = std::make_shared<CTimerPersecondCall>(2.0f, [&](const auto& a) { countdown.push_back(Count(a)); });
  timers.RegisterTimer(rep);
  timers.RegisterTimer(cd);
  // Both timers are charged the full 2.5 seconds in one call: 1.0 - 2.5 is -1.5 and 2.0 - 2.5 is
  // -0.5. Missed seconds are not made up with extra calls.
  timers.Update(2.5f);  // a long frame
  EXPECT_EQ(repeating, (std::vector<float>{-1.5f}));
  EXPECT_FLOAT_EQ(rep->TimeCount, 1.0f);  // restarts from its period; the overshoot is dropped
  EXPECT_EQ(countdown, (std::vector<float>{-0.5f}));
  EXPECT_EQ(timers.ActiveTimers().size(), 1u);  // the countdown finished

  // The gathered time restarts from 0 after a pass.
  timers.Update(0.9f);
  EXPECT_EQ(repeating.size(), 1u);
  // 0.9 + 0.2 is 1.1, enough for a new pass. Had anything beyond the first second been carried
  // over from the 2.5, the 0.9 alone would have triggered it.
  timers.Update(0.2f);
  EXPECT_EQ(repeating.size(), 2u);
}

TEST_F(TimerManagerTest, CountdownReportsEverySecondIncludingTheLast) {
  std::vector<float> seen;
  timers.RegisterTimer(std::make_shared<CTimerPersecondCall>(3.0f, [&](const auto& a) { seen.push_back(Count(a)); }));
  // Five seconds for a timer of three: it reports 2, 1 and 0, is then removed, and the last two
  // updates add nothing.
  for (int i = 0; i < 5; ++i) timers.Update(1.0f);
  EXPECT_EQ(seen, (std::vector<float>{2.0f, 1.0f, 0.0f}));
}

TEST_F(TimerManagerTest, CancelledTimerLeavesWithoutACall) {
  int calls = 0;
  auto t = std::make_shared<SingleTimeBase>(0.5f, [&](const auto&) { ++calls; });
  timers.RegisterTimer(t);
  // The flag is set after registration. The 0.5 seconds would be used up by the next update, so
  // only the flag prevents the call.
  t->SetDeleteFlag(true);
  timers.Update(1.0f);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(timers.ActiveTimers().empty());
}

TEST_F(TimerManagerTest, TimersTickFromLastToFirstAndNewOnesWaitForTheNextPass) {
  std::vector<std::string> order;
  auto late = std::make_shared<SingleTimeBase>(0.0f, [&](const auto&) { order.push_back("late"); });
  timers.RegisterTimer(std::make_shared<CTimerCirculateCall>(1.0f, [&](const auto&) { order.push_back("first"); }));
  timers.RegisterTimer(std::make_shared<CTimerCirculateCall>(1.0f, [&](const auto&) {
    order.push_back("second");
    // The size is 1 only in the very first call, so late is registered once, in the middle of a
    // pass. It sits at the end of the list and therefore runs first in the next pass.
    if (order.size() == 1) timers.RegisterTimer(late);
  }));
  timers.Update(1.0f);
  EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
  timers.Update(1.0f);
  EXPECT_EQ(order, (std::vector<std::string>{"second", "first", "late", "second", "first"}));
}

TEST_F(TimerManagerTest, OverflowListBeyond500ActiveTimers) {
  std::vector<std::string> warnings;
  auto token = engine::Log::Subscribe([&](const engine::LogEntry& e) {
    if (e.type == engine::LogType::Warning) warnings.push_back(e.message);
  });
  std::vector<std::shared_ptr<SingleTimeBase>> shortOnes;
  // The limit is tested before adding: with 500 active the next timer still joins, which makes
  // 501, and only later ones have to wait. The timers have no callback, and ticking them must
  // still work.
  for (int i = 0; i < 501; ++i) {
    auto t = std::make_shared<CTimerCirculateCall>(1.0f, nullptr);
    if (i < 5) shortOnes.push_back(t);
    timers.RegisterTimer(t);
  }
  EXPECT_EQ(timers.ActiveTimers().size(), 501u);
  int waitingCalls = 0;
  auto waiting1 = std::make_shared<SingleTimeBase>(0.0f, [&](const auto&) { ++waitingCalls; });
  auto waiting2 = std::make_shared<SingleTimeBase>(0.0f, [&](const auto&) { ++waitingCalls; });
  timers.RegisterTimer(waiting1);
  timers.RegisterTimer(waiting2);
  EXPECT_EQ(timers.ActiveTimers().size(), 501u);
  EXPECT_EQ(timers.WaitingTimers().size(), 2u);
  // One warning for each timer sent to wait, with the number of active timers as its text.
  EXPECT_EQ(warnings, (std::vector<std::string>{"501", "501"}));
  timers.Update(1.0f);
  EXPECT_EQ(waitingCalls, 0);  // waiting timers do not count down

  for (auto& t : shortOnes) t->bFlagDelete = true;
  timers.Update(1.0f);
  // 501 less the five flagged ones is 496. The waiting timers have not moved up, since an update
  // does not bring them in.
  ASSERT_EQ(timers.ActiveTimers().size(), 496u);
  auto next = std::make_shared<SingleTimeBase>(5.0f, nullptr);
  timers.RegisterTimer(next);
  // Registering is what brings them in: 496 + 2 waiting + 1 new is 499.
  ASSERT_EQ(timers.ActiveTimers().size(), 499u);
  EXPECT_EQ(timers.ActiveTimers()[496], waiting1);  // the waiting ones join first, in their order
  EXPECT_EQ(timers.ActiveTimers()[497], waiting2);
  EXPECT_EQ(timers.ActiveTimers()[498], next);
  EXPECT_TRUE(timers.WaitingTimers().empty());
}

TEST_F(TimerManagerTest, ClearDropsEveryTimerAndOwnersMayStillCancel) {
  // 502 timers fill the active list with 501 and leave one waiting, so Clear has both lists to
  // empty.
  for (int i = 0; i < 502; ++i) timers.RegisterTimer(std::make_shared<CTimerCirculateCall>(1.0f, nullptr));
  int calls = 0;
  auto owned = std::make_shared<SingleTimeBase>(0.0f, [&](const auto&) { ++calls; });
  timers.RegisterTimer(owned);
  ASSERT_FALSE(timers.WaitingTimers().empty());
  timers.Clear();
  EXPECT_TRUE(timers.ActiveTimers().empty());
  EXPECT_TRUE(timers.WaitingTimers().empty());
  owned->SetDeleteFlag(true);  // the owner's own reference is still good
  timers.RegisterTimer(std::make_shared<SingleTimeBase>(9.0f, nullptr));
  timers.Update(1.0f);
  EXPECT_EQ(calls, 0);
}

TEST_F(TimerManagerTest, ClearFromACallbackEndsThePass) {
  int after = 0;
  timers.RegisterTimer(std::make_shared<CTimerCirculateCall>(1.0f, [&](const auto&) { ++after; }));
  // Registered last, so it ticks first. By clearing the list it must keep the pass from reaching
  // the timer before it.
  timers.RegisterTimer(std::make_shared<CTimerCirculateCall>(1.0f, [&](const auto&) { timers.Clear(); }));
  timers.Update(1.0f);
  EXPECT_EQ(after, 0);
  EXPECT_TRUE(timers.ActiveTimers().empty());
}

TEST(BaseTimer, CallsOnEveryFrameOnceTheLimitIsReached) {
  int calls = 0;
  std::any got;
  BaseTimer t(1.0f, [&](const std::any& m) { ++calls, got = m; }, std::string("m"));
  t.FrameMove(0.5f);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(t.HasReachedLimit());
  // Asks whether the limit would be reached with 0.5 seconds more, without adding them to the
  // timer.
  EXPECT_TRUE(t.HasReachedLimit(0.5f));
  t.FrameMove(0.5f);
  t.FrameMove(0.1f);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(std::any_cast<std::string>(got), "m");
  // 1.1 seconds have already passed, so lowering the limit to 0.2 makes the call at once, without
  // another FrameMove.
  t.SetTimeLimit(0.2f);
  EXPECT_EQ(calls, 3);
}

}  // namespace

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/routines/routine_host.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

namespace {

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Reset();
    host_ = world().CreateObject("Host").Get()->AddComponent<engine::RoutineHost>();
  }
  void TearDown() override { engine::World::Reset(); }
  engine::World& world() { return engine::World::Get(); }
  engine::RoutineHost* host_ = nullptr;
};

engine::Routine AfterScaled(float seconds, std::uint64_t* frameOut) {
  co_await engine::WaitForSeconds(seconds);
  *frameOut = engine::Time::frameCount();
}

engine::Routine UntilFlag(const bool* flag, int* polls, bool* done) {
  auto until = engine::WaitUntil([flag, polls] {
    ++*polls;
    return *flag;
  });
  co_await until;
  *done = true;
}

engine::Routine EndOfFrame(std::vector<std::string>* log) {
  co_await engine::WaitForEndOfFrame();
  log->push_back("end-of-frame");
}

class LateProbe : public engine::Component {
 public:
  explicit LateProbe(std::vector<std::string>* log) : log_(log) {}
  void LateUpdate() override { log_->push_back("late"); }

 private:
  std::vector<std::string>* log_;
};

engine::Routine Inner(std::vector<int>* log) {
  log->push_back(1);
  co_await engine::NextFrame();
  log->push_back(2);
}

engine::Routine Outer(std::vector<int>* log) {
  log->push_back(0);
  co_await Inner(log);
  log->push_back(3);
  co_await engine::NextFrame();
  log->push_back(4);
}

engine::Routine Forever(int* ticks) {
  for (;;) {
    ++*ticks;
    co_await engine::NextFrame();
  }
}

}  // namespace

TEST_F(RoutineTest, ScaledSecondsFollowTheTimeScale) {
  // 1.5 scaled seconds at time scale 3 and 0.1 s frames: 15 scaled... 0.3 per frame, so frame 5.
  std::uint64_t frame = 0;
  engine::Time::SetTimeScale(3.0f);
  const auto start = engine::Time::frameCount();
  host_->StartRoutine(AfterScaled(1.5f, &frame));
  for (int i = 0; i < 10 && frame == 0; ++i) world().Step(0.1f);
  EXPECT_EQ(frame - start, 5u);

  // A wait of 0 never resumes inside the starting call, but on the next frame.
  engine::Time::SetTimeScale(1.0f);
  frame = 0;
  const auto now = engine::Time::frameCount();
  host_->StartRoutine(AfterScaled(0.0f, &frame));
  EXPECT_EQ(frame, 0u);
  world().Step(0.1f);
  EXPECT_EQ(frame, now + 1);
}

TEST_F(RoutineTest, UntilIsPolledOncePerFrame) {
  bool flag = false;
  int polls = 0;
  bool done = false;
  host_->StartRoutine(UntilFlag(&flag, &polls, &done));
  EXPECT_EQ(polls, 0);  // not polled in the starting call
  world().Step(0.1f);
  world().Step(0.1f);
  world().Step(0.1f);
  EXPECT_EQ(polls, 3);
  EXPECT_FALSE(done);
  flag = true;
  world().Step(0.1f);
  EXPECT_EQ(polls, 4);
  EXPECT_TRUE(done);
}

engine::Routine UntilShared(std::shared_ptr<bool> flag, bool* done) {
  auto until = engine::WaitUntil([flag] { return *flag; });
  co_await until;
  *done = true;
}

TEST_F(RoutineTest, AConditionKeepsWhatItCapturesAliveOnceEach) {
  auto flag = std::make_shared<bool>(false);
  bool done = false;
  host_->StartRoutine(UntilShared(flag, &done));
  world().Step(0.1f);
  *flag = true;
  world().Step(0.1f);
  EXPECT_TRUE(done);
  EXPECT_EQ(flag.use_count(), 1);
}

TEST_F(RoutineTest, EndOfFrameRunsAfterLateUpdateOfTheSameFrame) {
  std::vector<std::string> log;
  world().CreateObject("Late").Get()->AddComponent<LateProbe>(&log);
  host_->StartRoutine(EndOfFrame(&log));
  world().Step(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"late", "end-of-frame"}));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndFirst) {
  std::vector<int> log;
  host_->StartRoutine(Outer(&log));
  EXPECT_EQ(log, (std::vector<int>{0, 1}));
  world().Step(0.1f);
  EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3}));
  world().Step(0.1f);
  EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(engine::RoutineScheduler::Get().Count(), 0u);
}

TEST_F(RoutineTest, StopOneStopAllAndHostDestruction) {
  int a = 0, b = 0, c = 0;
  auto ha = host_->StartRoutine(Forever(&a));
  host_->StartRoutine(Forever(&b));
  auto other = world().CreateObject("Other");
  other.Get()->AddComponent<engine::RoutineHost>()->StartRoutine(Forever(&c));
  world().Step(0.1f);
  EXPECT_EQ(a, 2);
  host_->StopRoutine(ha);
  world().Step(0.1f);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 3);
  host_->StopAllRoutines();
  world().Destroy(other);
  world().Step(0.1f);  // c still ticks this frame; the destroy is at its end
  world().Step(0.1f);
  EXPECT_EQ(b, 3);
  EXPECT_EQ(c, 4);
  EXPECT_EQ(engine::RoutineScheduler::Get().Count(), 0u);
}

TEST_F(RoutineTest, InactiveHostStopsItsRoutines) {
  int ticks = 0;
  host_->StartRoutine(Forever(&ticks));
  host_->object().SetActive(false);
  world().Step(0.1f);
  host_->object().SetActive(true);
  world().Step(0.1f);
  EXPECT_EQ(ticks, 1);
}

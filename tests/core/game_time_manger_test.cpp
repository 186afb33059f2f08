/*
 * Drives the game clock with chosen frame lengths and checks loading, saving, conversions, minute
 * steps, hooks and the light that follows it. Frame feeds real seconds into engine::Time and then
 * updates the clock, which moves on by at most one game minute. The clock is a singleton and its
 * saved time lives in the preferences, so the fixture resets both, and the engine time too, around
 * a test. InitGameTime sets the length of a game minute, so it has to come before frames or
 * conversions that should count.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/core_components.h"
#include "core/game_time_manger.h"
#include "core/light_manager.h"
#include "core/state_storage.h"
#include "engine/light/light.h"
#include "engine/log/log.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/world.h"
#include "engine/templates/object_template.h"
#include "engine/time/time.h"

namespace {

class GameClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Preferences::Close();  // a fresh in-memory store
    engine::Time::Reset();
    CGameTimeManger::ResetInstance();
  }
  void TearDown() override {
    CGameTimeManger::ResetInstance();
    engine::Preferences::Close();
    engine::Time::Reset();
  }
  // One frame of `dt` real seconds, then the clock's step.
  void Frame(float dt) {
    // The engine time goes first, because the clock's step works with the length of the current
    // frame.
    engine::Time::BeginFrame(dt);
    clock.Update();
  }
  // The reference is bound before SetUp runs and is used after further resets, so ResetInstance
  // must reset the object in place and not replace it.
  CGameTimeManger& clock = CGameTimeManger::GetInstance();
};

TEST_F(GameClockTest, LoadsTheSavedTime) {
  struct Case {
    int stored;
    int hour, minute;
  };
  // 1437 splits into 14 and 37. Zero is a real time, midnight, while a negative value leaves the
  // default of 08:00.
  for (const Case c : {Case{1437, 14, 37}, Case{0, 0, 0}, Case{-5, 8, 0}}) {
    // Without this reset the -5 case would start from the 00:00 left by the case before it and not
    // from the default.
    CGameTimeManger::ResetInstance();
    StateStorage::SaveData<int>("_GameTime_", c.stored);
    clock.LoadGameTime();
    EXPECT_EQ(clock.CurHour, c.hour) << c.stored;
    EXPECT_EQ(clock.CurMinute, c.minute) << c.stored;
  }
  // A value of another type: logged, the clock keeps 08:00.
  CGameTimeManger::ResetInstance();
  StateStorage::SaveData<std::string>("_GameTime_", "1437");
  std::vector<std::string> errors;
  auto token = engine::Log::Subscribe([&](const engine::LogEntry& e) {
    if (e.type == engine::LogType::Error) errors.push_back(e.message);
  });
  clock.LoadGameTime();
  EXPECT_EQ(clock.CurHour, 8);
  EXPECT_EQ(clock.CurMinute, 0);
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(GameClockTest, SavesHourTimesHundredPlusMinute) {
  clock.CurHour = 14;
  clock.CurMinute = 7;
  clock.DestoryGameTimeManager();
  // 14 * 100 + 7 gives 1407, the form that LoadGameTime splits again.
  EXPECT_EQ(StateStorage::LoadData<int>("_GameTime_"), 1407);
}

TEST_F(GameClockTest, OutOfRangeSavedTimeIsBroughtIntoRangeByTheStart) {
  StateStorage::SaveData<int>("_GameTime_", 2599);  // 25:99
  clock.LoadGameTime();
  // Loading takes 25:99 as it is, and the start folds it into one day: 25 * 60 + 99 = 1599
  // minutes, less 1440 leaves 159, which is 02:39.
  clock.InitGameTime(0);
  EXPECT_EQ(clock.CurHour, 2);
  EXPECT_EQ(clock.CurMinute, 39);
}

TEST_F(GameClockTest, ConversionsBeforeTheStartAnswerZeroMinutes) {
  // The -1 values show that both outputs are written even though the clock has not been started.
  int h = -1, m = -1;
  clock.ConvertSecondsToGameTime(600, h, m);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(m, 0);
  clock.ConvertSecondsToLoaclGameTime(600, h, m);
  EXPECT_EQ(h, 8);
  EXPECT_EQ(m, 0);
}

TEST_F(GameClockTest, Conversions) {
  clock.InitGameTime(0);  // interval 1 s per game minute
  clock.CurHour = 8;
  clock.CurMinute = 50;
  int h = 0, m = 0;
  // Added to the current time with a carry: 08:50 plus 20 minutes is 09:10.
  clock.ConvertSecondsToLoaclGameTime(20, h, m);
  EXPECT_EQ(h, 9);
  EXPECT_EQ(m, 10);
  clock.ConvertSecondsToGameTime(61, h, m);
  EXPECT_EQ(h, 1);
  EXPECT_EQ(m, 1);
  // 1445 minutes pass one full day, so only the 5 left over remain.
  clock.ConvertSecondsToGameTime(24 * 60 + 5, h, m);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(m, 5);
  EXPECT_FLOAT_EQ(clock.ConvertGameTimeToSeconds(1, 30), 90.0f);
}

TEST_F(GameClockTest, MidnightWrapCallsTheLightAndTheIncomeHook) {
  StateStorage::SaveData<int>("_GameTime_", 2359);
  clock.LoadGameTime();
  clock.InitGameTime(0);
  std::vector<float> light;
  int income = 0;
  clock.RegisteredUpdateLightActoin([&](float t) { light.push_back(t); });
  clock.SetFixedIncomeUpdateAction([&] { ++income; });
  ASSERT_EQ(light.size(), 1u);  // called at once on registration
  EXPECT_NEAR(light[0], 23.0f + 59.0f / 60.0f, 1e-3f);

  Frame(0.5f);  // under one interval: nothing
  EXPECT_EQ(clock.CurMinute, 59);
  // The two halves add up to one interval, so the time of a frame that was too short is kept.
  Frame(0.5f);
  EXPECT_EQ(clock.CurHour, 0);
  EXPECT_EQ(clock.CurMinute, 0);
  ASSERT_EQ(light.size(), 2u);
  // At midnight the light is given 24 although CurHour is already 0, so a curve has to cover 24 as
  // well as 0.
  EXPECT_NEAR(light[1], 24.0f, 1e-3f);
  EXPECT_EQ(income, 1);

  // Nine steps reach 00:09 and the tenth reaches 00:10, where the light is called again with 10/60
  // of an hour.
  for (int i = 0; i < 9; ++i) Frame(1.0f);
  EXPECT_EQ(clock.CurMinute, 9);
  EXPECT_EQ(light.size(), 2u);  // nothing until 00:10
  Frame(1.0f);
  ASSERT_EQ(light.size(), 3u);
  EXPECT_NEAR(light[2], 10.0f / 60.0f, 1e-4f);
}

TEST_F(GameClockTest, AtMostOneMinutePerFrameOnRealTime) {
  clock.InitGameTime(0);
  engine::Time::SetTimeScale(3.0f);
  // At a time scale of 3 a scaled second would be worth three game minutes; the clock uses the
  // real one.
  Frame(1.0f);
  EXPECT_EQ(clock.CurMinute, 1);
  Frame(100.0f);  // back from the background: a single step
  EXPECT_EQ(clock.CurMinute, 2);
  EXPECT_EQ(clock.CurHour, 8);
}

TEST_F(GameClockTest, HooksAndListeners) {
  int light = 0;
  clock.RegisteredUpdateLightActoin([&](float) { ++light; });
  clock.RegisteredUpdateLightActoin(nullptr);  // clears, calls nothing
  EXPECT_EQ(light, 1);

  std::vector<std::pair<int, int>> seen;
  const int a = clock.AddListenerUpdateTimeEvent([&](int h, int m) { seen.emplace_back(h, m); });
  clock.AddListenerUpdateTimeEvent([&](int h, int m) { seen.emplace_back(-h, -m); });
  // Adding a listener notifies all that are registered: one call after the first, two after the
  // second.
  EXPECT_EQ(seen.size(), 3u);  // the first was told again
  clock.RemoveListenerUpdateTimeEvent(a);
  clock.AddListenerUpdateTimeEvent(nullptr);
  // The removal and the null registration together bring one more call, to the listener that is
  // left.
  EXPECT_EQ(seen.size(), 4u);

  int income = 0;
  clock.SetFixedIncomeUpdateAction([&] { ++income; });
  clock.DestoryGameTimeManager();
  clock.InitGameTime(0);
  // Sixty one-second frames take the clock from 08:00 to 09:00.
  for (int i = 0; i < 60; ++i) Frame(1.0f);
  EXPECT_EQ(clock.CurHour, 9);
  EXPECT_EQ(income, 0);  // the teardown dropped the hook
}

TEST_F(GameClockTest, LightManagerFollowsTheClock) {
  engine::World::Reset();
  // The component types have to be registered before the template that names them is instantiated.
  RegisterCoreComponents();
  std::string error;
  // The curve items are out of time order, and one has a time that is not a number. That item is
  // dropped, which leaves three, and the others must be ordered before values are read between
  // them.
  auto tmpl = engine::ObjectTemplate::Parse(R"(
    <object name="Sun">
      <component type="Light" intensity="0.1"/>
      <component type="LightManager">
        <list name="IntensityCurve">
          <item time="24" value="0.2"/>
          <item time="0" value="0.2"/>
          <item time="12" value="1"/>
          <item time="x" value="5"/>
        </list>
      </component>
    </object>)",
                                            &error);
  ASSERT_TRUE(tmpl) << error;
  auto h = engine::Instantiate(*tmpl);
  ASSERT_TRUE(h);
  auto* lm = h.GetComponent<LightManager>();
  auto* light = h.GetComponent<engine::Light>();
  ASSERT_NE(lm, nullptr);
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(lm->IntensityCurve.size(), 3u);
  // Hour 6 is halfway between 0.2 at 0 and 1 at 12, which gives 0.6. Past the last point the end
  // value holds.
  EXPECT_FLOAT_EQ(lm->Evaluate(6.0f), 0.6f);
  EXPECT_FLOAT_EQ(lm->Evaluate(30.0f), 0.2f);

  // The hour is set before the world steps, because the hook runs as soon as Start registers it
  // and would otherwise see 08:00.
  clock.CurHour = 6;
  clock.InitGameTime(0);
  engine::World::Get().Step(0.0f);  // Start registers the hook, which sets the light at once
  EXPECT_FLOAT_EQ(light->intensity, 0.6f);

  // The clock still holds the hook of the destroyed light; calling it is safe.
  engine::World::Get().Destroy(h);
  engine::World::Get().Step(0.0f);
  Frame(1.0f);
  EXPECT_EQ(clock.CurMinute, 1);
  engine::World::Reset();
}

}  // namespace

// engine/time: frame time, the global time scale, and the injectable wall
// clock and random source.
//
// The frame loop is stepped explicitly (`World::Step(dt)`), so tests run at a
// fixed frame time and are deterministic. Real time is the sum of the
// unscaled frame times: headless runs do not depend on the machine's speed.
//
//   float dt = engine::Time::deltaTime();        // scaled by timeScale
//   engine::Time::SetTimeScale(3.0f);            // speeds every scaled wait
//   engine::Clock::SetSource([] { return fixedPoint; });   // tests
//   int r = engine::Random::Range(0, 100);       // [0, 100)
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <random>

namespace engine {

class Time {
 public:
  static float deltaTime() { return state().deltaTime; }
  static float unscaledDeltaTime() { return state().unscaledDeltaTime; }
  static float timeScale() { return state().timeScale; }
  static void SetTimeScale(float scale) { state().timeScale = scale < 0 ? 0 : scale; }
  // Scaled seconds since start.
  static double time() { return state().time; }
  static double unscaledTime() { return state().unscaledTime; }
  static double realtimeSinceStartup() { return state().unscaledTime; }
  static std::uint64_t frameCount() { return state().frameCount; }

  // Called by the frame loop at the start of a frame.
  static void BeginFrame(float unscaledDt);
  static void Reset();

 private:
  struct State {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    double time = 0;
    double unscaledTime = 0;
    std::uint64_t frameCount = 0;
  };
  static State& state();
};

// The wall clock (local time stamps, daily resets). System time by default.
class Clock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  static TimePoint Now();
  static void SetSource(std::function<TimePoint()> source);
  static void ResetSource();
};

// The random source of the whole game; seedable for tests.
class Random {
 public:
  // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  static float Value() { return Range(0.0f, 1.0f); }
  static void Seed(std::uint32_t seed);
  static std::mt19937& Engine();
};

}  // namespace engine

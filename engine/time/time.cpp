/*
 * Holds the process-wide frame times, wall clock source and random engine, each in a
 * function-local static built on first use. BeginFrame advances the frame times together; the
 * clock and random source do not depend on it.
 */
#include "engine/time/time.h"

#include <utility>

namespace engine {

Time::State& Time::state() {
  static State s;
  return s;
}

void Time::BeginFrame(float unscaledDt) {
  auto& s = state();
  if (unscaledDt < 0) unscaledDt = 0;
  s.unscaledDeltaTime = unscaledDt;
  // Fixed here for the whole frame: a later SetTimeScale changes deltaTime only from the next
  // frame.
  s.deltaTime = unscaledDt * s.timeScale;
  s.unscaledTime += unscaledDt;
  s.time += s.deltaTime;
  ++s.frameCount;
}

void Time::Reset() { state() = State{}; }

namespace {
std::function<Clock::TimePoint()>& ClockSource() {
  static std::function<Clock::TimePoint()> source;
  return source;
}
}  // namespace

Clock::TimePoint Clock::Now() {
  auto& src = ClockSource();
  // An empty source means system time, which is how ResetSource restores it.
  return src ? src() : std::chrono::system_clock::now();
}

void Clock::SetSource(std::function<TimePoint()> source) { ClockSource() = std::move(source); }
void Clock::ResetSource() { ClockSource() = nullptr; }

std::mt19937& Random::Engine() {
  static std::mt19937 engine{std::random_device{}()};
  return engine;
}

void Random::Seed(std::uint32_t seed) { Engine().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution includes both ends, hence the minus one: Range(0, 100) draws 0 to 99.
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(Engine());
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  // Closed interval: draw on [0, 1] by integer steps.
  std::uniform_int_distribution<std::uint32_t> d(0, 1u << 24);
  // A float holds every integer up to 2^24 exactly, so `t` can be exactly 0 or 1.
  float t = static_cast<float>(d(Engine())) / static_cast<float>(1u << 24);
  return minInclusive + (maxInclusive - minInclusive) * t;
}

}  // namespace engine

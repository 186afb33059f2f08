// The countdowns of the prompt boxes and the marquee's idle wait, on the
// game's timer service (scaled seconds, buckets of at least one second), by
// id so a box can cancel its own.
//
//   UITimerId id = StartUICountdownTimer(5, [](float left) { ... });  // each tick, last one at <= 0
//   UITimerId w = StartUIOneShotTimer(30, [] { ... });                 // once, after 30 s
//   CancelUITimer(id);                                                 // no further call
//
// The map teardown's CTimerManager::Clear drops them like every other timer.
#pragma once

#include <cstdint>
#include <functional>

struct UITimerId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
};

UITimerId StartUIOneShotTimer(float seconds, std::function<void()> callback);
UITimerId StartUICountdownTimer(float seconds, std::function<void(float secondsLeft)> callback);
void CancelUITimer(UITimerId id);
bool IsUITimerActive(UITimerId id);
void ResetUITimers();

// The countdowns of the prompt boxes and the marquee's idle wait: scaled
// seconds, ticked in buckets of at least one second, as every game timer.
//
//   UITimerId id = StartUICountdownTimer(5, [](float left) { ... });  // each tick, last one at <= 0
//   UITimerId w = StartUIOneShotTimer(30, [] { ... });                 // once, after 30 s
//   CancelUITimer(id);                                                 // no further call
//
// Until the game's timer service is wired in, these run on this small
// ticker, which the panel registry's per-frame tick drives
// (`TickUITimers`). Rules, the same as the service's: the scaled frame times
// gather until they reach 1 s; then every timer gets the whole gathered
// time, last started first, and the gathered time restarts at 0. A timer
// started during a tick waits for the next one.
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
void TickUITimers(float timedelta);
void ResetUITimers();

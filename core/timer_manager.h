// The one timer service: every countdown and repeating action of the game.
//
// The game controller calls Update with the scaled frame time each frame.
// The service gathers it and, once at least one second has gathered, ticks
// every active timer from the last to the first with the whole gathered
// time, then starts gathering from 0 again.
//
//   auto t = std::make_shared<CTimerCirculateCall>(1.0f, onSecond);
//   CTimerManager::Instance().RegisterTimer(t);
//
// Rules:
// - Timers are shared: the service and the owner each hold a reference, so
//   an owner can cancel (bFlagDelete) whether or not the service still has it.
// - A timer registered during a pass (from a callback) waits for the next one.
// - More than 500 active timers: new ones wait in the overflow list, not
//   counting down, until a later registration finds 500 or fewer active.
// - Clear() drops the active and the overflow list (map teardown): no timer
//   of a torn-down map can fire later. A callback calling Clear() ends the
//   pass it runs in.
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/single_time_base.h"

class CTimerManager {
 public:
  static constexpr std::size_t MaxActiveTimers = 500;

  static CTimerManager& Instance();
  // The hand-over (and tests): a fresh service, no timers, in the same place
  // (callers keep a reference to it).
  static void ResetInstance();

  void RegisterTimer(std::shared_ptr<SingleTimeBase> timer);
  void Update(float timedelta);
  void Clear();

  const std::vector<std::shared_ptr<SingleTimeBase>>& ActiveTimers() const { return listSingleTimer; }
  const std::vector<std::shared_ptr<SingleTimeBase>>& WaitingTimers() const { return cacheSingleTimer; }

 private:
  std::vector<std::shared_ptr<SingleTimeBase>> listSingleTimer;
  std::vector<std::shared_ptr<SingleTimeBase>> cacheSingleTimer;
  float secondtime = 0;
  std::uint64_t clearCount = 0;  // tells a pass that a callback cleared the lists
};

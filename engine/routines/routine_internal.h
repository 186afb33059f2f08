// engine/routines, internal: what a started routine waits for. Only the
// routines' own sources include this; callers use the awaitables in
// routine.h.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>

#include "engine/routines/routine.h"

namespace engine {

enum class WaitKind { None, ScaledSeconds, RealSeconds, NextFrame, EndOfFrame, Until, While };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double until = 0;
  std::uint64_t frame = 0;
  bool setAtEndOfFrame = false;
  std::function<bool()> condition;
};

struct RoutineState {
  std::coroutine_handle<> current;
  RoutineWait wait;
  bool done = false;
};

namespace detail {
void SetWait(Routine::Handle h, RoutineWait wait);
}

}  // namespace engine

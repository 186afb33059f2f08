// A full disk for one call: the store's write after `writes` good ones
// fails while `run` runs, and the store takes writes again afterwards, also
// when `run` leaves early.
#pragma once

#include <utility>

#include "engine/prefs/preferences.h"

template <class Run>
auto WithWriteFailingAfter(int writes, Run&& run) {
  struct Restore {
    ~Restore() { engine::Preferences::FailWriteAfter(-1); }
  } restore;
  engine::Preferences::FailWriteAfter(writes);
  return std::forward<Run>(run)();
}

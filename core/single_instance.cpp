/*
 * Keeps a process-wide list of reset functions, filled as instances are made, and runs them by
 * stage, newest first.
 */
#include "core/single_instance.h"

#include <algorithm>

std::vector<SingleInstanceResets::Entry>& SingleInstanceResets::List() {
  static std::vector<Entry> list;
  return list;
}

void SingleInstanceResets::Register(Reset reset, ResetStage stage) {
  auto& list = List();
  if (!reset || std::any_of(list.begin(), list.end(), [reset](const Entry& e) { return e.reset == reset; })) return;
  list.push_back({reset, stage});
}

void SingleInstanceResets::ResetAll() {
  // A copy: a reset may make (and so register) an instance again.
  const std::vector<Entry> list = List();
  // Registered as A plain, B worker, C plain, the resets run B, C, A.
  for (const ResetStage stage : {ResetStage::Worker, ResetStage::Plain})
    for (auto it = list.rbegin(); it != list.rend(); ++it)
      if (it->stage == stage) it->reset();
}

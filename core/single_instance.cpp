#include "core/single_instance.h"

#include <algorithm>

std::vector<SingleInstanceResets::Reset>& SingleInstanceResets::List() {
  static std::vector<Reset> list;
  return list;
}

void SingleInstanceResets::Register(Reset reset) {
  auto& list = List();
  if (reset && std::find(list.begin(), list.end(), reset) == list.end()) list.push_back(reset);
}

void SingleInstanceResets::ResetAll() {
  // A copy: a reset may make (and so register) an instance again.
  const std::vector<Reset> list = List();
  for (auto it = list.rbegin(); it != list.rend(); ++it) (*it)();
}

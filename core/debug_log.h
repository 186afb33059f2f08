// The game's debug-log wrapper: it writes nothing, on purpose.
#pragma once

#include <string>

class DebugLog {
 public:
  static void Log(const std::string&) {}
  static void LogError(const std::string&) {}
};

// The game's debug-log wrapper. Its calls write nothing, on purpose: the game
// routes chatty diagnostics here. LogAny is the one that reaches the log.
#pragma once

#include <string>

#include "engine/log/log.h"
#include "engine/scene/handle.h"

class DebugLog {
 public:
  static void Log(const std::string&) {}
  static void Log(const std::string&, engine::ObjectHandle) {}
  static void LogError(const std::string&) {}
  static void LogError(const std::string&, engine::ObjectHandle) {}
  static void LogWarning(const std::string&) {}
  static void LogWarning(const std::string&, engine::ObjectHandle) {}
  static void LogTime(const std::string&) {}
  // A plain entry "debug====>" + message.
  static void LogAny(const std::string& _message) { engine::Log::Info("debug====>" + _message); }
};

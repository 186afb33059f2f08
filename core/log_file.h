// The run log "TessalyLog.data" in the data folder. Least version: one line
// per log entry, the file recreated at each start.
#pragma once

#include <string>

#include "engine/log/log.h"
#include "engine/scene/component.h"

class LogFile : public engine::Component {
 public:
  static void InitLog();
  static void HandleLog(const std::string& logString, const std::string& stackTrace, engine::LogType type);
  static void Close();
};

// Collects the log entries written while it lives.
#pragma once

#include <string>
#include <vector>

#include "engine/log/log.h"

class LogCapture {
 public:
  LogCapture() : token_(engine::Log::Subscribe([this](const engine::LogEntry& e) { entries.push_back(e); })) {}
  bool Has(const std::string& part) const {
    for (auto& e : entries)
      if (e.message.find(part) != std::string::npos) return true;
    return false;
  }
  // An entry of that kind whose message holds `part`.
  bool Has(engine::LogType type, const std::string& part) const {
    for (auto& e : entries)
      if (e.type == type && e.message.find(part) != std::string::npos) return true;
    return false;
  }
  std::string text() const {
    std::string all;
    for (auto& e : entries) all += e.message + "\n";
    return all;
  }
  std::vector<engine::LogEntry> entries;

 private:
  engine::LogToken token_;
};

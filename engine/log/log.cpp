#include "engine/log/log.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct SinkList {
  std::recursive_mutex mutex;
  std::vector<std::pair<int, LogSink>> sinks;
  int nextId = 1;
};

SinkList& Sinks() {
  static SinkList list;
  return list;
}

void Unsubscribe(int id) {
  auto& s = Sinks();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.sinks, [id](const auto& p) { return p.first == id; });
}

}  // namespace

LogToken& LogToken::operator=(LogToken&& o) noexcept {
  if (this != &o) {
    Reset();
    id_ = o.id_;
    o.id_ = 0;
  }
  return *this;
}

LogToken::~LogToken() { Reset(); }

void LogToken::Reset() {
  if (id_ != 0) Unsubscribe(id_);
  id_ = 0;
}

void Log::Info(const std::string& message) { Write({LogType::Info, message, {}}); }
void Log::Warning(const std::string& message) { Write({LogType::Warning, message, {}}); }
void Log::Error(const std::string& message) { Write({LogType::Error, message, {}}); }
void Log::Exception(const std::string& message, const std::string& where) {
  Write({LogType::Exception, message, where});
}

void Log::Write(const LogEntry& entry) {
  auto& s = Sinks();
  std::lock_guard lock(s.mutex);
  if (s.sinks.empty()) {
    if (entry.type != LogType::Info) std::fprintf(stderr, "%s\n", entry.message.c_str());
    return;
  }
  // Copy so a sink may unsubscribe itself while being called.
  auto sinks = s.sinks;
  for (auto& [id, sink] : sinks) sink(entry);
}

LogToken Log::Subscribe(LogSink sink) {
  auto& s = Sinks();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.sinks.emplace_back(id, std::move(sink));
  return LogToken(id);
}

}  // namespace engine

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
  // Kept for the outermost write, so a line needs no heap of its own: the
  // entry handed to the sinks and the sinks it is handed to (a copy, so a
  // sink may unsubscribe itself while being called). A sink that logs in
  // turn gets fresh ones.
  LogEntry entry;
  std::vector<std::pair<int, LogSink>> calling;
  int depth = 0;
};

// Counts the writes under way, also when a sink throws.
class Depth {
 public:
  explicit Depth(SinkList& s) : s_(s) { ++s_.depth; }
  ~Depth() { --s_.depth; }
  Depth(const Depth&) = delete;
  Depth& operator=(const Depth&) = delete;

 private:
  SinkList& s_;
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

void Log::Info(std::string_view message) { Emit(LogType::Info, message, {}); }
void Log::Warning(std::string_view message) { Emit(LogType::Warning, message, {}); }
void Log::Error(std::string_view message) { Emit(LogType::Error, message, {}); }
void Log::Exception(std::string_view message, std::string_view where) { Emit(LogType::Exception, message, where); }

void Log::Emit(LogType type, std::string_view message, std::string_view where) {
  auto& s = Sinks();
  std::lock_guard lock(s.mutex);
  if (s.depth > 0) {
    Write(LogEntry{type, std::string(message), std::string(where)});
    return;
  }
  s.entry.type = type;
  s.entry.message.assign(message);
  s.entry.stackTrace.assign(where);
  Write(s.entry);
}

void Log::Write(const LogEntry& entry) {
  auto& s = Sinks();
  std::lock_guard lock(s.mutex);
  if (s.sinks.empty()) {
    if (entry.type != LogType::Info) std::fprintf(stderr, "%s\n", entry.message.c_str());
    return;
  }
  const Depth depth(s);
  if (s.depth > 1) {
    auto sinks = s.sinks;
    for (auto& [id, sink] : sinks) sink(entry);
    return;
  }
  s.calling = s.sinks;
  for (auto& [id, sink] : s.calling) sink(entry);
  s.calling.clear();
}

LogToken Log::Subscribe(LogSink sink) {
  auto& s = Sinks();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.sinks.emplace_back(id, std::move(sink));
  return LogToken(id);
}

}  // namespace engine

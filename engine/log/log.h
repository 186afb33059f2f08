// engine/log: the platform's log callback.
//
// Every facility and the game report through here; whoever wants the entries
// (the game's run log, a test) subscribes a sink. Safe from any thread: the
// sinks are called on the thread that logs, under one lock.
//
//   engine::Log::Info("loaded " + name);
//   auto token = engine::Log::Subscribe([](const engine::LogEntry& e) { ... });
//   // the sink is removed when `token` is destroyed
//
// Without a sink, warnings and errors go to stderr so nothing is lost silently.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Info, Warning, Error, Exception };

struct LogEntry {
  LogType type = LogType::Info;
  std::string message;
  std::string stackTrace;
};

using LogSink = std::function<void(const LogEntry&)>;

// Unsubscribes on destruction.
class LogToken {
 public:
  LogToken() = default;
  explicit LogToken(int id) : id_(id) {}
  LogToken(LogToken&& o) noexcept : id_(o.id_) { o.id_ = 0; }
  LogToken& operator=(LogToken&& o) noexcept;
  LogToken(const LogToken&) = delete;
  LogToken& operator=(const LogToken&) = delete;
  ~LogToken();
  void Reset();

 private:
  int id_ = 0;
};

class Log {
 public:
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  // An error that carries the place it came from (the "stack trace" line).
  static void Exception(std::string_view message, std::string_view where);
  static void Write(const LogEntry& entry);

  [[nodiscard]] static LogToken Subscribe(LogSink sink);

 private:
  static void Emit(LogType type, std::string_view message, std::string_view where);
};

}  // namespace engine

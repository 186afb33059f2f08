#include "core/log_file.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <memory>
#include <mutex>

#include "core/game_define.h"

namespace {
struct RunLog {
  std::mutex mutex;
  std::ofstream out;
  engine::LogToken token;
};
RunLog& R() {
  static RunLog r;
  return r;
}
std::string Now() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}
}  // namespace

void LogFile::InitLog() {
  auto& r = R();
  {
    std::lock_guard lock(r.mutex);
    r.out.close();
    r.out.open(GameDefine::AppPersistentDataPath() + GameDefine::LocalRunLogFile,
               std::ios::out | std::ios::trunc);
  }
  r.token = engine::Log::Subscribe(
      [](const engine::LogEntry& e) { HandleLog(e.message, e.stackTrace, e.type); });
}

void LogFile::HandleLog(const std::string& logString, const std::string& stackTrace, engine::LogType type) {
  auto& r = R();
  std::lock_guard lock(r.mutex);
  if (!r.out.is_open()) return;
  r.out << "[" << Now() << "] " << logString << "\n";
  if ((type == engine::LogType::Error || type == engine::LogType::Exception) && !stackTrace.empty())
    r.out << stackTrace << "\n";
  r.out.flush();
}

void LogFile::Close() {
  auto& r = R();
  r.token.Reset();
  std::lock_guard lock(r.mutex);
  r.out.close();
}

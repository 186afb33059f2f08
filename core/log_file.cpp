#include "core/log_file.h"

#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>

#include "core/crash_mail.h"
#include "core/date_time.h"
#include "core/game_define.h"

namespace {

// Entries waiting for the file, oldest first. Written strings stay in their
// slots with their room, so a line costs no allocation once the ring has
// grown to the run's busiest stretch.
class EntryRing {
 public:
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  std::string& operator[](std::size_t i) { return slots_[(head_ + i) % slots_.size()]; }
  // The slot after the last entry, holding whatever text it had before.
  std::string& Append() {
    if (count_ == slots_.size()) Grow();
    return (*this)[count_++];
  }
  void DropFront(std::size_t n) {
    if (n == 0) return;
    head_ = (head_ + n) % slots_.size();
    count_ -= n;
  }
  void DropBack() { --count_; }
  void Clear() { head_ = count_ = 0; }
  void Swap(EntryRing& other) noexcept {
    slots_.swap(other.slots_);
    std::swap(head_, other.head_);
    std::swap(count_, other.count_);
  }

 private:
  void Grow() {
    std::vector<std::string> bigger(std::max<std::size_t>(16, slots_.size() * 2));
    for (std::size_t i = 0; i < count_; ++i) bigger[i] = std::move((*this)[i]);
    slots_.swap(bigger);
    head_ = 0;
  }
  std::vector<std::string> slots_;
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};

struct RunLog {
  std::mutex mutex;
  std::string outpath;
  EntryRing mWriteTxt;
  // What a flush is writing: swapped with the queue and kept for its room.
  // One flush at a time.
  std::mutex flushMutex;
  EntryRing flushing;
  std::string flushPath;
  std::deque<std::string> mLines;
  std::string DetaTimeString;
  std::size_t dropped = 0;
  bool printOnScreen = false;
  bool failing = false;  // the last write failed; reported once per streak
  engine::LogToken token;
};

RunLog& R() {
  static RunLog r;
  return r;
}

// "binary(_ZN3Foo3barEv+0x1f) [0x...]" with the name demangled.
std::string Demangled(const char* symbol) {
  std::string s = symbol;
  const auto open = s.find('('), plus = s.find('+', open == std::string::npos ? 0 : open);
  if (open == std::string::npos || plus == std::string::npos || plus <= open + 1) return s;
  const std::string mangled = s.substr(open + 1, plus - open - 1);
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status),
                                                   &std::free);
  if (status != 0 || !name) return s;
  return s.substr(0, open + 1) + name.get() + s.substr(plus);
}

std::string CaptureStackTrace() {
  void* frames[40];
  const int n = backtrace(frames, 40);
  std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, n), &std::free);
  std::string out;
  constexpr int skip = 3;  // this function, HandleLog, the log sink
  for (int i = skip; i < n; ++i) {
    if (!out.empty()) out += '\n';
    out += symbols ? Demangled(symbols.get()[i]) : "?";
  }
  return out.empty() ? "(no stack trace)" : out;
}

void PushEntry(RunLog& r, const std::string& entry) {
  if (r.mWriteTxt.size() >= LogFile::MaxPendingEntries) {
    ++r.dropped;
    return;
  }
  r.mWriteTxt.Append().assign(entry);
}

void PushOverlay(RunLog& r, std::string line) {
  if (!r.printOnScreen) return;
  if (r.mLines.size() >= LogFile::MaxOverlayLines) r.mLines.pop_front();
  r.mLines.push_back(std::move(line));
}

}  // namespace

void LogFile::InitLog() {
  auto& r = R();
  const std::string path = GameDefine::AppPersistentDataPath() + GameDefine::LocalRunLogFile;
  {
    std::lock_guard lock(r.mutex);
    r.outpath = path;
    r.mWriteTxt.Clear();
    r.dropped = 0;
    r.failing = false;
    // The previous session's log is kept beside the new one. A rename needs
    // no space, so a start on a full disk loses neither; where it cannot be
    // renamed, the new run is appended to it rather than deleting it.
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) std::filesystem::rename(path, path + PreviousSuffix, ec);
  }
  r.token = engine::Log::Subscribe(
      [](const engine::LogEntry& e) { HandleLog(e.message, e.stackTrace, e.type); });
  engine::Log::Info("Tessaly Debug Log");
  CrashMail::GetInstance().LoadSettings();
}

bool LogFile::AppendEntry(const std::string& message) {
  const std::string path = GameDefine::AppPersistentDataPath() + GameDefine::LocalRunLogFile;
  const std::string entry = "[" + DateTime::Now().ToLogString() + "] " + message + "\n";
  // One append of the whole line: it never splits a line the log's owner writes.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  const bool ok = ::write(fd, entry.data(), entry.size()) == static_cast<ssize_t>(entry.size());
  return ::close(fd) == 0 && ok;
}

void LogFile::HandleLog(const std::string& logString, const std::string& stackTrace, engine::LogType type) {
  const bool error = type == engine::LogType::Error || type == engine::LogType::Exception;
  const std::string trace = error ? (stackTrace.empty() ? CaptureStackTrace() : stackTrace) : std::string();
  std::string mailed;
  {
    auto& r = R();
    std::lock_guard lock(r.mutex);
    // Built in the kept last-entry text: a line allocates nothing once warm.
    std::string& entry = r.DetaTimeString;
    entry.assign("[");
    DateTime::Now().AppendLogString(entry);
    entry.append("] ").append(logString);
    PushEntry(r, entry);
    PushOverlay(r, logString);
    if (error) {
      PushOverlay(r, trace);
      PushEntry(r, trace);
      mailed = entry + trace;
    }
  }
  // Outside the lock: the mail logs its own plain entries.
  if (error) CrashMail::GetInstance().Send(mailed, logString);
}

void LogFile::Log(const std::vector<std::string>& objs) {
  std::string line;
  for (std::size_t i = 0; i < objs.size(); ++i) {
    if (i) line += ", ";
    line += objs[i];
  }
  auto& r = R();
  std::lock_guard lock(r.mutex);
  PushOverlay(r, std::move(line));
}

void LogFile::Flush() {
  auto& r = R();
  {
    // Most frames have nothing to write.
    std::lock_guard lock(r.mutex);
    if ((r.mWriteTxt.empty() && r.dropped == 0) || r.outpath.empty()) return;
  }
  std::lock_guard flushLock(r.flushMutex);
  EntryRing& entries = r.flushing;
  std::string& path = r.flushPath;
  {
    std::lock_guard lock(r.mutex);
    if ((r.mWriteTxt.empty() && r.dropped == 0) || r.outpath.empty()) return;
    entries.Swap(r.mWriteTxt);
    if (r.dropped > 0) {
      entries.Append() = "[" + DateTime::Now().ToLogString() + "] " + std::to_string(r.dropped) +
                         " log entries dropped: the run log fell behind";
      r.dropped = 0;
    }
    path = r.outpath;
  }
  std::size_t written = 0;
  bool ok = false;
  if (std::FILE* f = std::fopen(path.c_str(), "ab")) {
    for (; written < entries.size(); ++written) {
      const std::string& e = entries[written];
      if (std::fwrite(e.data(), 1, e.size(), f) != e.size() || std::fputc('\n', f) == EOF) break;
    }
    ok = std::fclose(f) == 0 && written == entries.size();
  }
  std::lock_guard lock(r.mutex);
  if (ok) {
    r.failing = false;
    entries.Clear();
    return;
  }
  // Not through the log: that would add an entry (and a mail) every frame.
  if (!r.failing) std::fprintf(stderr, "run log %s cannot be written; entries kept for the next try\n", path.c_str());
  r.failing = true;
  // The unwritten ones go back in front of what came meanwhile.
  entries.DropFront(written);
  for (std::size_t i = 0; i < r.mWriteTxt.size(); ++i) entries.Append() = std::move(r.mWriteTxt[i]);
  r.mWriteTxt.Clear();
  r.mWriteTxt.Swap(entries);
  while (r.mWriteTxt.size() > MaxPendingEntries) {
    r.mWriteTxt.DropBack();
    ++r.dropped;
  }
}

void LogFile::Close() {
  auto& r = R();
  r.token.Reset();
  Flush();
  CrashMail::GetInstance().Shutdown();
}

void LogFile::SetPrintLogOnScreen(bool on) {
  auto& r = R();
  std::lock_guard lock(r.mutex);
  r.printOnScreen = on;
  if (!on) r.mLines.clear();
}

bool LogFile::IsPrintLogOnScreen() {
  auto& r = R();
  std::lock_guard lock(r.mutex);
  return r.printOnScreen;
}

std::vector<std::string> LogFile::OverlayLines() {
  auto& r = R();
  std::lock_guard lock(r.mutex);
  return {r.mLines.begin(), r.mLines.end()};
}

std::string LogFile::DetaTimeString() {
  auto& r = R();
  std::lock_guard lock(r.mutex);
  return r.DetaTimeString;
}

std::string LogFile::outpath() {
  auto& r = R();
  std::lock_guard lock(r.mutex);
  return r.outpath;
}

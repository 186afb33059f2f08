// The run log "TessalyLog.data" in the data folder, begun anew at each start;
// the previous session's log is kept beside it ("TessalyLog.data.old").
//
//   LogFile::InitLog();                            // once, at application start
//   root->AddComponent<LogFile>();                 // writes pending entries each frame
//
// Every engine log entry becomes "[" + local date-time + "] " + message; an
// error or exception is followed by its stack trace (captured here when the
// entry brings none) and sends a crash mail (crash_mail.h). Entries wait in
// a bounded queue and are appended to the file by the component's frame
// step, by Flush and at Close; when the queue is full, new entries are
// counted and a note of how many were dropped is written instead.
//
// With the on-screen switch on, the last 11 messages are kept for the
// overlay (OverlayLines) that the window draws.
//
// HandleLog and Log may be called from any thread.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/scene/component.h"

class LogFile : public engine::Component {
 public:
  static constexpr std::size_t MaxPendingEntries = 10000;
  static constexpr std::size_t MaxOverlayLines = 11;

  static constexpr const char* PreviousSuffix = ".old";

  static void InitLog();
  // One entry appended to the folder's run log without taking it over: a
  // program that does not start says why in the log of the one running.
  static bool AppendEntry(const std::string& message);
  static void HandleLog(const std::string& logString, const std::string& stackTrace, engine::LogType type);
  // One overlay line: the texts joined by ", ".
  static void Log(const std::vector<std::string>& objs);
  // Appends the waiting entries to the file; on a failed write the rest wait
  // for the next call.
  static void Flush();
  // Flushes, stops listening and lets queued mails go.
  static void Close();

  // The launcher's on-screen log switch (off in the shipped configuration).
  static void SetPrintLogOnScreen(bool on);
  static bool IsPrintLogOnScreen();
  static std::vector<std::string> OverlayLines();
  // The last formatted entry.
  static std::string DetaTimeString();
  static std::string outpath();

  void Update() override { Flush(); }
  void OnApplicationQuit() override { Flush(); }
  void OnDestroy() override { Flush(); }
};

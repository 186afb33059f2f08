// The crash-report mail: one mail per logged error, sent over SMTP on a
// worker thread; it touches no game state.
//
// Settings, from "CrashMail.ini" in the data folder, each replaced by an
// environment variable when that is set (never built into the program):
//
//   [Mail]
//   Server=smtp.example.org        FIRESTATION_MAIL_SERVER
//   Port=587                       FIRESTATION_MAIL_PORT       (default 25)
//   Sender=crash@example.org       FIRESTATION_MAIL_SENDER     (also the login name)
//   Recipient=crash@example.org    FIRESTATION_MAIL_RECIPIENT  (default: Sender)
//   AuthCode=...                   FIRESTATION_MAIL_AUTHCODE   (the mailbox's authorisation code)
//
// Without Server and Sender, mail is off and the log says so once. With an
// AuthCode the mail goes only over TLS with a verified server certificate:
// implicit TLS on port 465, else STARTTLS, which must be offered; without
// one it is delivered plainly. The code is never logged, and one kept in the
// settings file is used only while the file is readable by its owner alone.
//
// At most one mail per distinct error text per run and MaxMailsPerRun in
// all. Any thread may call Send.
#pragma once

#include <chrono>
#include <memory>
#include <string>

template <class T>
class SingleInstance;

class CrashMail {
 public:
  static constexpr const char* SettingsFileName = "CrashMail.ini";
  static constexpr const char* Subject = "Tessaly dump strack log";
  static constexpr int MaxMailsPerRun = 5;

  struct Settings {
    std::string server;
    int port = 25;
    std::string sender;
    std::string recipient;
    std::string authCode;
    bool IsComplete() const { return !server.empty() && !sender.empty(); }
  };

  static CrashMail& GetInstance();
  ~CrashMail();
  CrashMail(const CrashMail&) = delete;
  CrashMail& operator=(const CrashMail&) = delete;
  // The hand-over (and tests): stops the worker and forgets settings, sent
  // texts and counts. The object itself stays: any thread may log through it.
  static void ResetInstance();

  // Reads the settings (data folder, environment); logs once when mail is off.
  void LoadSettings();
  bool IsEnabled();
  // Written into every mail body.
  void SetVersions(const std::string& apkVersion, const std::string& resVersion);

  // Queues a mail with `content` at the end of its body, unless a mail for
  // `dedupeKey` went out already, the cap is reached or mail is off.
  void Send(const std::string& content, const std::string& dedupeKey);

  // Tests and shutdown: true once every queued mail has been tried.
  bool WaitIdle(std::chrono::milliseconds timeout);
  // Waits up to `timeout` for queued mails, then lets the worker go.
  void Shutdown(std::chrono::milliseconds timeout = std::chrono::seconds(5));

  struct State;

 private:
  friend class SingleInstance<CrashMail>;
  CrashMail();
  std::shared_ptr<State> state_;
};

// A loopback SMTP server for tests: accepts sessions on 127.0.0.1 (or
// another loopback address given to it), answers
// the plain commands, offers neither TLS nor logins, and keeps every mail
// and the command transcript. Stops itself when destroyed.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class SmtpSink {
 public:
  explicit SmtpSink(const char* address = "127.0.0.1");
  ~SmtpSink();
  int port() const { return port_; }
  std::vector<std::string> Mails();
  std::string Transcript();

 private:
  void Run();
  void Session(int fd);

  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<std::string> mails_;
  std::string transcript_;
  std::thread thread_;
};

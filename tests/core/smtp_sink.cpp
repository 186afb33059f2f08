#include "smtp_sink.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

SmtpSink::SmtpSink(const char* address) {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  ::inet_pton(AF_INET, address, &addr.sin_addr);
  addr.sin_port = 0;
  ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::listen(listenFd_, 8);
  socklen_t len = sizeof addr;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  thread_ = std::thread([this] { Run(); });
}

SmtpSink::~SmtpSink() {
  stop_ = true;
  thread_.join();
  ::close(listenFd_);
}

std::vector<std::string> SmtpSink::Mails() {
  std::lock_guard lock(mutex_);
  return mails_;
}

std::string SmtpSink::Transcript() {
  std::lock_guard lock(mutex_);
  return transcript_;
}

void SmtpSink::Run() {
  while (!stop_) {
    pollfd p{listenFd_, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    const int fd = ::accept(listenFd_, nullptr, nullptr);
    if (fd >= 0) Session(fd);
  }
}

void SmtpSink::Session(int fd) {
  auto say = [fd](const std::string& s) { (void)!::write(fd, s.data(), s.size()); };
  say("220 sink ESMTP\r\n");
  std::string buffer;
  bool inData = false;
  for (int idle = 0; !stop_ && idle < 100;) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) {
      ++idle;
      continue;
    }
    char chunk[4096];
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n <= 0) break;
    buffer.append(chunk, static_cast<std::size_t>(n));
    for (;;) {
      if (inData) {
        const auto end = buffer.find("\r\n.\r\n");
        if (end == std::string::npos) break;
        {
          std::lock_guard lock(mutex_);
          mails_.push_back(buffer.substr(0, end + 2));
        }
        buffer.erase(0, end + 5);
        inData = false;
        say("250 queued\r\n");
        continue;
      }
      const auto eol = buffer.find("\r\n");
      if (eol == std::string::npos) break;
      const std::string line = buffer.substr(0, eol);
      buffer.erase(0, eol + 2);
      {
        std::lock_guard lock(mutex_);
        transcript_ += line + "\n";
      }
      if (line.rfind("EHLO", 0) == 0 || line.rfind("HELO", 0) == 0) say("250-sink\r\n250 8BITMIME\r\n");
      else if (line.rfind("MAIL FROM", 0) == 0 || line.rfind("RCPT TO", 0) == 0) say("250 OK\r\n");
      else if (line == "DATA") inData = true, say("354 go ahead\r\n");
      else if (line == "QUIT") return say("221 bye\r\n"), void(::close(fd));
      else if (line.rfind("STARTTLS", 0) == 0) say("454 TLS not available\r\n");
      else say("502 not here\r\n");
    }
  }
  ::close(fd);
}

// engine/net: HTTP GET over libcurl, blocking or on a worker thread, with an
// optional byte range ("from this position to the end").
//
//   engine::net::HttpRequest req{url};
//   req.timeoutSeconds = 5;
//   engine::net::HttpResult r = engine::net::HttpGet(req);   // blocks
//   if (r.ok) use(r.body); else engine::Log::Error(r.error);
//
//   auto t = engine::net::HttpTransfer::Start(req);          // worker thread
//   t->bytesReceived(), t->bytesTotal()   // atomics: read them from any thread
//   if (t->done()) use(t->result());      // result() only once done() is true
//
// Rules: only http:// and https:// addresses are fetched, and redirects are
// not followed. A result is ok only for status 200 (206 when a range was
// asked for) with exactly the declared number of bytes; anything else,
// including an unreachable host, a time-out or a body over the request's
// `maxBodyBytes`, is a failure with a text.
// Destroying a transfer that is still running cancels it and waits for its
// thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine::net {

struct HttpRequest {
  std::string url;
  std::optional<std::int64_t> rangeFrom;  // "Range: bytes=N-"
  double timeoutSeconds = 10;             // the whole request
  // Extra header fields, sent in this order; a name or value holding a line
  // break fails the request unsent.
  std::vector<std::pair<std::string, std::string>> headers;
  // The most a body of this kind can hold: a longer answer (declared or
  // streamed) is cut off at once and fails.
  std::uint64_t maxBodyBytes = kDefaultMaxBodyBytes;
  static constexpr std::uint64_t kDefaultMaxBodyBytes = 32u << 20;
};

struct HttpResult {
  bool ok = false;
  long status = 0;  // 0 when no answer came
  std::string body;
  std::string error;  // set when !ok
};

// True for an http:// or https:// address with a host.
bool IsHttpUrl(const std::string& url);

HttpResult HttpGet(const HttpRequest& request);

class HttpTransfer {
 public:
  static std::unique_ptr<HttpTransfer> Start(HttpRequest request);
  struct Started {
    explicit Started() = default;
  };
  explicit HttpTransfer(Started) {}
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;
  ~HttpTransfer();

  bool done() const { return done_.load(std::memory_order_acquire); }
  std::int64_t bytesReceived() const { return received_.load(std::memory_order_relaxed); }
  // 0 until the length is known.
  std::int64_t bytesTotal() const { return total_.load(std::memory_order_relaxed); }
  const HttpResult& result() const { return result_; }

 private:
  HttpResult result_;
  std::atomic<bool> done_{false};
  std::atomic<bool> cancel_{false};
  std::atomic<std::int64_t> received_{0};
  std::atomic<std::int64_t> total_{0};
  std::thread worker_;

  friend struct TransferAccess;
};

}  // namespace engine::net

/*
 * Runs an httplib server on a loopback port in its own thread, with one GET route for each kind of
 * misbehaviour and a catch-all for plain texts. Handlers count the request under the mutex and
 * then either answer from the stored texts or hand httplib a provider that produces the body
 * later. The test's calls change the same state from another thread. The destructor has to wake
 * and cut off whatever is still running before it can join.
 */
#include "support/hostile_http_server.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

struct HostileHttpServer::Impl {
  httplib::Server server;
  std::thread thread;
  int port = 0;
  mutable std::mutex mutex;
  std::condition_variable released;
  bool isReleased = false;
  // Atomic because the body providers poll it without taking the mutex.
  std::atomic<bool> stopping{false};
  std::map<std::string, std::string> texts;
  std::map<std::string, int> requests;

  bool Stopped() const { return stopping.load(); }
};

HostileHttpServer::HostileHttpServer() : impl_(std::make_unique<Impl>()) {
  Impl* m = impl_.get();
  // Returning false makes httplib give up the transfer, so raising the stop flag ends a body that
  // would otherwise keep the server thread busy.
  auto endless = [m](size_t, httplib::DataSink& sink) {
    static const std::string block(1 << 16, 'x');
    return !m->Stopped() && sink.write(block.data(), block.size());
  };
  m->server.Get(R"(/endless(/.*)?)", [m, endless](const httplib::Request&, httplib::Response& res) {
    std::lock_guard lock(m->mutex);
    ++m->requests["/endless"];
    res.set_chunked_content_provider("application/octet-stream", endless);
  });
  m->server.Get(R"(/huge(/.*)?)", [m, endless](const httplib::Request&, httplib::Response& res) {
    std::lock_guard lock(m->mutex);
    ++m->requests["/huge"];
    // The shift needs the 64-bit literal: 8 << 30 is 8,589,934,592 and overflows an int.
    res.set_content_provider(8ull << 30, "application/octet-stream",
                             [endless](size_t offset, size_t, httplib::DataSink& sink) { return endless(offset, sink); });
  });
  m->server.Get(R"(/tib(/.*)?)", [m, endless](const httplib::Request&, httplib::Response& res) {
    std::lock_guard lock(m->mutex);
    ++m->requests["/tib"];
    res.set_content_provider(1ull << 40, "application/octet-stream",
                             [endless](size_t offset, size_t, httplib::DataSink& sink) { return endless(offset, sink); });
  });
  m->server.Get(R"(/drip(/.*)?)", [m](const httplib::Request&, httplib::Response& res) {
    std::lock_guard lock(m->mutex);
    ++m->requests["/drip"];
    res.set_content_provider(1 << 20, "application/octet-stream", [m](size_t, size_t, httplib::DataSink& sink) {
      // Four naps of 50 ms rather than one of 200 ms, so a stop is noticed within about 50 ms.
      for (int i = 0; i < 4 && !m->Stopped(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      return !m->Stopped() && sink.write("dripdrip", 8);
    });
  });
  m->server.Get(R"(/held/(.+))", [m](const httplib::Request& req, httplib::Response& res) {
    std::unique_lock lock(m->mutex);
    ++m->requests[req.path];
    // The wait gives up the mutex, so SetText, Release and other requests go on meanwhile. The
    // request is already counted, and its text is looked up only after waking.
    m->released.wait(lock, [m] { return m->isReleased || m->Stopped(); });
    auto it = m->texts.find(req.matches[1]);
    if (it == m->texts.end()) {
      res.status = 404;
      return;
    }
    res.set_content(it->second, "text/plain");
  });
  // Registered last because httplib takes the first pattern that matches, and this one also
  // matches the paths above.
  m->server.Get(R"(/(.+))", [m](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(m->mutex);
    ++m->requests[req.path];
    auto it = m->texts.find(req.matches[1]);
    if (it == m->texts.end()) {
      res.status = 404;
      return;
    }
    res.set_content(it->second, "text/plain");
  });
  m->port = m->server.bind_to_any_port("127.0.0.1");
  m->thread = std::thread([m] { m->server.listen_after_bind(); });
  // Bound and listening: connections queue until the thread accepts them.
}

HostileHttpServer::~HostileHttpServer() {
  impl_->stopping = true;
  {
    // Taking the mutex first means a held request cannot miss the wake-up between checking its
    // condition and falling asleep.
    std::lock_guard lock(impl_->mutex);
    impl_->released.notify_all();
  }
  impl_->server.stop();
  if (impl_->thread.joinable()) impl_->thread.join();
}

std::string HostileHttpServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(impl_->port) + "/"; }

void HostileHttpServer::SetText(const std::string& name, const std::string& text) {
  std::lock_guard lock(impl_->mutex);
  impl_->texts[name] = text;
}

void HostileHttpServer::Release() {
  std::lock_guard lock(impl_->mutex);
  impl_->isReleased = true;
  impl_->released.notify_all();
}

// Paths below the endless, huge, tib and drip routes are counted under the bare route: "/huge/a"
// adds to "/huge".
int HostileHttpServer::Requests(const std::string& path) const {
  std::lock_guard lock(impl_->mutex);
  auto it = impl_->requests.find(path);
  return it == impl_->requests.end() ? 0 : it->second;
}

/*
 * Runs one TCP socket on a private asio thread, with the public methods posting their work to it.
 * Connect makes the socket, waits for the attempt and hands the socket over; StartReceiving and
 * Send then run chains of asynchronous operations in which each completion starts the next. The
 * socket, write queue and handlers belong to the worker, so they need no lock, while connected_ is
 * the atomic flag both sides use. Each chain remembers the socket it began with and stops quietly
 * once that is no longer the current one.
 */
#include "engine/net/tcp_client.h"

#include <sys/socket.h>
#include <sys/time.h>

#include <array>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

#include <asio.hpp>

namespace engine::net {

using asio::ip::tcp;

// Kept behind a pointer so the header needs no asio. The thread starts before the members below it
// are built, but nothing is posted to io until the constructor is done.
struct TcpConnection::Impl {
  asio::io_context io;
  // Keeps io.run() from returning while nothing is queued; the destructor lets go of it.
  asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
  std::thread worker;
  // Touched on the worker thread only, once handed over by Connect.
  std::shared_ptr<tcp::socket> socket;
  // One buffer is enough as one read is outstanding at a time. The next read overwrites it, so a
  // receive handler must copy what it wants to keep.
  std::array<std::uint8_t, ReceiveBufferSize> buffer{};
  // The front block is the one being written and must stay in place until its write completes.
  // Adding at the back of a deque does not move it.
  std::deque<std::vector<std::uint8_t>> writes;
  ReceiveHandler onData;
  CloseHandler onClosed;
  // Set by Close and cleared when Connect hands over a new socket; while set, completions end
  // without calling a handler.
  bool closedByOwner = false;  // worker thread

  Impl() : worker([this] { io.run(); }) {}
};

namespace {

// The outcome of one connect attempt, shared by the waiting caller and the
// completion, which may outlive the wait.
struct ConnectAttempt {
  std::mutex m;
  std::condition_variable cv;
  bool done = false;
  asio::error_code ec;
};

// Errors are ignored, as shutdown fails on a socket that never connected and close must follow
// regardless.
void ShutAndClose(tcp::socket& s) {
  asio::error_code ignored;
  s.shutdown(tcp::socket::shutdown_both, ignored);
  s.close(ignored);
}

}  // namespace

TcpConnection::TcpConnection() : impl_(std::make_unique<Impl>()) {}

// Must not run on the worker thread, for instance from a handler, since a thread cannot join
// itself.
TcpConnection::~TcpConnection() {
  Close();
  // Closing cancels every pending operation; once their handlers have run
  // the worker has no work left and returns.
  impl_->work.reset();
  if (impl_->worker.joinable()) impl_->worker.join();
}

bool TcpConnection::Connect(const std::string& ipv4, int port, std::chrono::milliseconds limit, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  // Drops any earlier connection first, even when the new address then proves bad.
  Close();
  asio::error_code ec;
  const asio::ip::address_v4 address = asio::ip::make_address_v4(ipv4, ec);
  if (ec) return fail("not a numeric IPv4 address: " + ipv4);
  if (port <= 0 || port > 65535) return fail("not a port number: " + std::to_string(port));

  // Shared, so that pending handlers keep the socket alive after Connect has returned. The pointer
  // also serves to tell one connection from the next.
  auto sock = std::make_shared<tcp::socket>(impl_->io);
  sock->open(tcp::v4(), ec);
  if (ec) return fail(ec.message());
  // 500 ms, written as 0 seconds and 500000 microseconds.
  timeval tv{0, static_cast<suseconds_t>(500 * 1000)};
  ::setsockopt(sock->native_handle(), SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
  // A failed option does not stop the connect: ec is not looked at again.
  sock->set_option(asio::socket_base::keep_alive(true), ec);
  sock->set_option(asio::socket_base::reuse_address(true), ec);

  auto attempt = std::make_shared<ConnectAttempt>();
  const tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
  asio::post(impl_->io, [sock, attempt, endpoint] {
    sock->async_connect(endpoint, [attempt](const asio::error_code& result) {
      std::lock_guard lock(attempt->m);
      attempt->ec = result;
      attempt->done = true;
      attempt->cv.notify_all();
    });
  });

  std::unique_lock lock(attempt->m);
  // The predicate covers a completion that came before the wait began as well as spurious
  // wake-ups. After a time-out the late completion still writes to the attempt, which its own
  // shared pointer keeps alive.
  if (!attempt->cv.wait_for(lock, limit, [&] { return attempt->done; })) {
    lock.unlock();
    asio::post(impl_->io, [sock] { ShutAndClose(*sock); });
    return fail("time-out");
  }
  if (attempt->ec) {
    const std::string why = attempt->ec.message();
    lock.unlock();
    asio::post(impl_->io, [sock] { ShutAndClose(*sock); });
    return fail(why);
  }
  lock.unlock();
  peerName_ = ipv4 + ":" + std::to_string(port);
  // Hand the socket to the worker: from here on only it touches the socket.
  asio::post(impl_->io, [impl = impl_.get(), sock] {
    impl->socket = sock;
    impl->closedByOwner = false;
    impl->writes.clear();
  });
  // Set after the hand-over is posted, so the work of a Send that sees true is queued behind it
  // and finds the socket.
  connected_.store(true, std::memory_order_release);
  return true;
}

void TcpConnection::StartReceiving(ReceiveHandler onData, CloseHandler onClosed) {
  asio::post(impl_->io, [this, onData = std::move(onData), onClosed = std::move(onClosed)]() mutable {
    Impl& impl = *impl_;
    impl.onData = std::move(onData);
    impl.onClosed = std::move(onClosed);
    if (!impl.socket) return;
    // One receive outstanding at a time; each completion starts the next.
    auto receive = std::make_shared<std::function<void()>>();
    *receive = [this, receive, sock = impl.socket] {
      Impl& in = *impl_;
      sock->async_read_some(asio::buffer(in.buffer), [this, receive, sock](const asio::error_code& ec, std::size_t n) {
        Impl& in = *impl_;
        // True for a completion left over from before a Close, even if a new Connect has since
        // installed another socket; it must not touch the new connection's state.
        if (in.socket != sock || in.closedByOwner) {
          *receive = nullptr;
          return;
        }
        auto end = [&](const std::string& why) {
          // The flag and the socket are cleared before the handler is called, so it sees the
          // connection as down. A write that fails afterwards finds another socket than its own
          // and returns, which keeps the close handler to one call.
          connected_.store(false, std::memory_order_release);
          ShutAndClose(*sock);
          in.socket.reset();
          in.writes.clear();
          *receive = nullptr;  // breaks the self-reference
          if (in.onClosed) in.onClosed(why);
        };
        if (ec == asio::error::eof || (!ec && n == 0)) return end("disconnected");
        if (ec) return end(ec.message());
        if (in.onData && !in.onData(in.buffer.data(), n)) return end("protocol error");
        (*receive)();
      });
    };
    (*receive)();
  });
}

// True means queued, not delivered: the connection may still end before the worker reaches the
// block, which is then dropped.
bool TcpConnection::Send(std::vector<std::uint8_t> bytes) {
  if (!IsConnected()) return false;
  asio::post(impl_->io, [this, bytes = std::move(bytes)]() mutable {
    Impl& impl = *impl_;
    if (!impl.socket) return;
    impl.writes.push_back(std::move(bytes));
    // If A, B and C are sent quickly, only A starts the chain; B and C just join the queue, and
    // each completion removes the front and writes the next.
    if (impl.writes.size() > 1) return;  // a write is under way; it continues with this one
    auto write = std::make_shared<std::function<void()>>();
    *write = [this, write, sock = impl.socket] {
      Impl& in = *impl_;
      asio::async_write(*sock, asio::buffer(in.writes.front()), [this, write, sock](const asio::error_code& ec, std::size_t) {
        Impl& in = *impl_;
        if (in.socket != sock || in.closedByOwner) {
          *write = nullptr;
          return;
        }
        if (ec) {
          connected_.store(false, std::memory_order_release);
          ShutAndClose(*sock);
          in.socket.reset();
          in.writes.clear();
          *write = nullptr;
          if (in.onClosed) in.onClosed("send failed: " + ec.message());
          return;
        }
        in.writes.pop_front();
        if (in.writes.empty()) {
          *write = nullptr;
          return;
        }
        (*write)();
      });
    };
    (*write)();
  });
  return true;
}

// Waits for the worker's answer, so calling it from a handler would block for good. That wait is
// also why the promise can be captured by reference.
TcpConnection::ProbeResult TcpConnection::Probe(int* code) {
  if (code) *code = 0;
  std::promise<std::pair<ProbeResult, int>> answer;
  auto future = answer.get_future();
  asio::post(impl_->io, [this, &answer] {
    Impl& impl = *impl_;
    if (!impl.socket) {
      answer.set_value({ProbeResult::Failed, ENOTCONN});
      return;
    }
    tcp::socket& s = *impl.socket;
    asio::error_code ec;
    const bool wasNonBlocking = s.native_non_blocking();
    s.native_non_blocking(true, ec);
    // MSG_NOSIGNAL turns a broken connection into an error code instead of a SIGPIPE that could
    // end the process.
    const ssize_t r = ::send(s.native_handle(), "", 0, MSG_NOSIGNAL);
    const int err = r < 0 ? errno : 0;
    s.native_non_blocking(wasNonBlocking, ec);
    if (r >= 0) answer.set_value({ProbeResult::Connected, 0});
    else if (err == EAGAIN || err == EWOULDBLOCK) answer.set_value({ProbeResult::WouldBlock, err});
    else answer.set_value({ProbeResult::Failed, err});
  });
  const auto [result, err] = future.get();
  if (code) *code = err;
  return result;
}

// Returns before the socket is closed. The raw impl pointer stays valid because the destructor
// joins the worker before Impl is freed.
void TcpConnection::Close() {
  connected_.store(false, std::memory_order_release);
  asio::post(impl_->io, [impl = impl_.get()] {
    // Set before the socket closes, so the completions this cancels do not report a close.
    impl->closedByOwner = true;
    if (impl->socket) {
      ShutAndClose(*impl->socket);
      impl->socket.reset();
    }
    // Only now: a write in flight reads its buffer until the socket closes.
    impl->writes.clear();
  });
}

}  // namespace engine::net

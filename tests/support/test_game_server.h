// A game server for tests: listens on 127.0.0.1 on a free port, speaks the
// frame format, records every frame a client sends, answers by id through
// responders the test sets, and misbehaves on demand (raw bytes, split or
// merged frames, bad size fields, closing mid-frame, staying silent).
//
//   TestGameServer server;                 // listening on server.port()
//   server.Respond(2008, [](const UMessage&) { return std::vector{frame}; });
//   ... client connects and sends ...
//   ASSERT_TRUE(server.WaitForFrames(1));
//   server.SendRaw(bytes);                 // to the newest client
//   server.CloseClients();
//
// Everything runs on the server's one worker thread; the test's calls post
// to it and the recorded frames are read under a lock.
#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <asio.hpp>

#include "core/u_message.h"

class TestGameServer {
 public:
  using Bytes = std::vector<std::uint8_t>;
  using Responder = std::function<std::vector<Bytes>(const UMessage&)>;

  // port 0: a free one.
  explicit TestGameServer(int port = 0)
      : acceptor_(io_, asio::ip::tcp::endpoint(asio::ip::make_address_v4("127.0.0.1"), static_cast<unsigned short>(port))) {
    port_ = acceptor_.local_endpoint().port();
    Accept();
    worker_ = std::thread([this] { io_.run(); });
  }
  ~TestGameServer() {
    asio::post(io_, [this] {
      asio::error_code ec;
      acceptor_.close(ec);
      for (auto& s : sessions_) s->socket.close(ec);
      sessions_.clear();
    });
    work_.reset();
    worker_.join();
  }
  TestGameServer(const TestGameServer&) = delete;
  TestGameServer& operator=(const TestGameServer&) = delete;

  int port() const { return port_; }

  void Respond(std::uint32_t id, Responder r) {
    std::lock_guard lock(m_);
    responders_[id] = std::move(r);
  }

  // Bytes to the newest client, written as one piece; waits for a client.
  void SendRaw(Bytes bytes) {
    {
      std::unique_lock lock(m_);
      cv_.wait_for(lock, std::chrono::milliseconds(3000), [&] { return live_ > 0; });
    }
    asio::post(io_, [this, b = std::make_shared<Bytes>(std::move(bytes))] {
      if (sessions_.empty()) return;
      auto s = sessions_.back();
      asio::error_code ec;
      asio::write(s->socket, asio::buffer(*b), ec);
    });
    Flush();
  }
  void SendRawInPieces(const Bytes& bytes, std::size_t cut) {
    SendRaw(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)));
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    SendRaw(Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(cut), bytes.end()));
  }
  void CloseClients() {
    asio::post(io_, [this] {
      asio::error_code ec;
      for (auto& s : sessions_) {
        s->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ec);
        s->socket.close(ec);
      }
      sessions_.clear();
      std::lock_guard lock(m_);
      live_ = 0;
    });
    Flush();
  }

  int Accepted() const {
    std::lock_guard lock(m_);
    return accepted_;
  }
  std::vector<Bytes> Frames() const {
    std::lock_guard lock(m_);
    return frames_;
  }
  bool WaitForFrames(std::size_t n, std::chrono::milliseconds limit = std::chrono::milliseconds(3000)) {
    std::unique_lock lock(m_);
    return cv_.wait_for(lock, limit, [&] { return frames_.size() >= n; });
  }
  bool WaitForAccepted(int n, std::chrono::milliseconds limit = std::chrono::milliseconds(3000)) {
    std::unique_lock lock(m_);
    return cv_.wait_for(lock, limit, [&] { return accepted_ >= n; });
  }

  // Waits until everything posted before has run.
  void Flush() {
    std::promise<void> done;
    asio::post(io_, [&] { done.set_value(); });
    done.get_future().wait();
  }

 private:
  struct Session {
    explicit Session(asio::io_context& io) : socket(io) {}
    asio::ip::tcp::socket socket;
    std::array<std::uint8_t, 4096> buf{};
    Bytes pending;
  };

  void Accept() {
    auto s = std::make_shared<Session>(io_);
    acceptor_.async_accept(s->socket, [this, s](const asio::error_code& ec) {
      if (ec) return;
      s->socket.set_option(asio::ip::tcp::no_delay(true));
      sessions_.push_back(s);
      {
        std::lock_guard lock(m_);
        ++accepted_;
        ++live_;
      }
      cv_.notify_all();
      Read(s);
      Accept();
    });
  }

  void Read(std::shared_ptr<Session> s) {
    s->socket.async_read_some(asio::buffer(s->buf), [this, s](const asio::error_code& ec, std::size_t n) {
      if (ec) return;
      s->pending.insert(s->pending.end(), s->buf.begin(), s->buf.begin() + static_cast<std::ptrdiff_t>(n));
      while (s->pending.size() >= UMessage::HeaderSize) {
        std::uint32_t size = 0;
        for (int i = 0; i < 4; ++i) size |= static_cast<std::uint32_t>(s->pending[5 + i]) << (8 * i);
        if (size < UMessage::HeaderSize || size > 65536) return;  // a broken client: stop reading it
        if (s->pending.size() < size) break;
        Bytes frame(s->pending.begin(), s->pending.begin() + size);
        s->pending.erase(s->pending.begin(), s->pending.begin() + size);
        Responder r;
        {
          std::lock_guard lock(m_);
          frames_.push_back(frame);
          UMessage peek(frame);
          if (auto it = responders_.find(peek.GetMsgType()); it != responders_.end()) r = it->second;
        }
        cv_.notify_all();
        if (r) {
          UMessage msg(frame);
          for (const Bytes& answer : r(msg)) {
            asio::error_code wec;
            asio::write(s->socket, asio::buffer(answer), wec);
          }
        }
      }
      Read(s);
    });
  }

  asio::io_context io_;
  asio::executor_work_guard<asio::io_context::executor_type> work_{io_.get_executor()};
  asio::ip::tcp::acceptor acceptor_;
  std::vector<std::shared_ptr<Session>> sessions_;  // worker thread
  std::thread worker_;
  mutable std::mutex m_;
  std::condition_variable cv_;
  std::map<std::uint32_t, Responder> responders_;
  std::vector<Bytes> frames_;
  int accepted_ = 0;
  int live_ = 0;  // sessions not closed by the test
  int port_ = 0;
};

// engine/net: one IPv4 TCP connection, connected with a time limit, sending
// and receiving on its own worker thread (asio).
//
//   engine::net::TcpConnection c;
//   if (c.Connect("127.0.0.1", 19701, std::chrono::milliseconds(500), &error)) {
//     c.StartReceiving([](const std::uint8_t* d, std::size_t n) { ...; return true; },
//                      [](const std::string& why) { ... });
//     c.Send(bytes);   // queued, written in order on the worker thread
//   }
//   c.Close();
//
// Rules:
// - The address must be a numeric IPv4 address; no name lookup is made.
// - Connect blocks the caller for at most the time limit; a connect that
//   completes after it was abandoned closes its own socket and nothing else.
// - The receive and close handlers run on the worker thread, one receive at a
//   time, each read offering at most ReceiveBufferSize bytes. A receive
//   handler that answers false closes the connection (a protocol error).
// - The close handler runs once, when the peer closes or an error ends the
//   connection; not after Close() or destruction.
// - Destroying the connection closes it and joins the worker thread, so no
//   handler runs afterwards. Public calls are for one owning thread.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::net {

class TcpConnection {
 public:
  static constexpr std::size_t ReceiveBufferSize = 16384;

  using ReceiveHandler = std::function<bool(const std::uint8_t* data, std::size_t size)>;
  using CloseHandler = std::function<void(const std::string& why)>;

  // The answer of the zero-byte probe.
  enum class ProbeResult { Connected, WouldBlock, Failed };

  TcpConnection();
  ~TcpConnection();
  TcpConnection(const TcpConnection&) = delete;
  TcpConnection& operator=(const TcpConnection&) = delete;

  // Sets the send time-out, keep-alive and address reuse, then connects.
  // False with a reason in *error on a bad address, refusal or time-out.
  bool Connect(const std::string& ipv4, int port, std::chrono::milliseconds limit, std::string* error);
  // Starts the receive loop; call once after a successful Connect.
  void StartReceiving(ReceiveHandler onData, CloseHandler onClosed);
  // Queues the bytes; false when the connection is down (nothing queued).
  bool Send(std::vector<std::uint8_t> bytes);
  // Sends zero bytes without blocking, restoring the blocking mode after.
  // *code holds the system error on Failed.
  ProbeResult Probe(int* code);
  bool IsConnected() const { return connected_.load(std::memory_order_acquire); }
  // "ip:port" of the peer, "" when never connected.
  const std::string& PeerName() const { return peerName_; }
  void Close();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::atomic<bool> connected_{false};
  std::string peerName_;
};

}  // namespace engine::net

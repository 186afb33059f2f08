// The client of one game-server connection: connects with a 500 ms limit
// (blocking, or on a connect thread the main thread polls), sends frames,
// receives on the connection's worker thread, cuts the byte stream into
// frames with a remainder buffer for partial ones, and queues the messages
// under a lock for the main thread.
//
//   GameSocket s;
//   if (s.ConnectServer("127.0.0.1", 19701)) s.Send(msg);
//   s.BeginConnectServer(ip, port);        // returns at once
//   if (auto r = s.PollConnect()) ...      // each frame: set once it is over
//   for (auto& m : s.CopyMessage(32)) ...  // main thread, oldest first
//
// A frame whose size field is below 9 or above PerRecLen is a protocol
// error: the connection closes at once, nothing of it is queued. So is a
// queue past MaxQueuedMessages or MaxQueuedBytes: a peer that sends faster
// than the game reads is cut off, with a log line, instead of filling the
// memory. Messages still queued when a connection ends stay until the next
// connect, which starts a new empty queue. Public calls are for the main
// thread; destruction closes the connection (joining its worker) before any
// member the worker touches goes.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/u_message.h"
#include "core/wire_protocol.h"
#include "engine/net/tcp_client.h"

enum class NetFamilyType { InterNetwork, InterNetworkV6 };

class GameSocket {
 public:
  static constexpr int PerRecLen = 16384;
  static constexpr int ConnectTimeoutMs = 500;
  static constexpr std::size_t MaxQueuedMessages = 4096;
  static constexpr std::size_t MaxQueuedBytes = 4u << 20;

  GameSocket();
  ~GameSocket();
  GameSocket(const GameSocket&) = delete;
  GameSocket& operator=(const GameSocket&) = delete;

  // Closes any previous connection first; true when connected.
  bool ConnectServer(const std::string& SvrIp, int SvrPort);
  // The same connect on a connect thread: closes the previous connection,
  // returns at once. A connect begun while another is under way waits for
  // that one to end first (at most the 500 ms limit).
  void BeginConnectServer(const std::string& SvrIp, int SvrPort);
  // Main thread: nothing while a begun connect runs; once it is over its
  // result (the connection is then live, as after ConnectServer), once.
  std::optional<bool> PollConnect();
  bool IsConnecting() const { return connectThread_.joinable(); }
  // The same with a long (blocking) limit and without the socket options'
  // log lines; logs "connect failed!" on failure.
  bool SocketConnection(const std::string& LocalIP, int LocalPort);
  // False when nothing was sent: no protocol object yet or not connected.
  bool Send(const UMessage& msg);
  bool Send(std::vector<std::uint8_t> data);
  // data x 100 cut toward zero, 4 bytes most significant first, no frame.
  bool Send(float data);
  void close();
  bool Connected() const { return mSocket && mSocket->IsConnected(); }
  // The zero-byte probe; logs what it found.
  bool CheckSocketConnected();

  // False (nothing queued) when the queue is at its bound.
  bool PushMessage(std::unique_ptr<IScsMessage> message);
  // The oldest messages, at most `most`, taken off the queue.
  std::deque<std::unique_ptr<IScsMessage>> CopyMessage(std::size_t most = std::numeric_limits<std::size_t>::max());
  int GetMessageCount() const;
  std::size_t QueuedBytes() const;
  bool HasWireProtocol() const { return WireProtocol != nullptr; }

  // The framing of one receive; false on a protocol error (the caller closes
  // the connection). Worker thread, or a test.
  bool SplitPackageWithRemainBuff(const std::uint8_t* RecvMsgBytes, int iBuffSize);
  int RemainBuffSize() const { return m_iRemainBuffSize; }
  // The splitter without a remainder: the whole frames of these bytes are
  // queued, a trailing partial frame is dropped; false on a protocol error.
  bool SplitPackage(const std::uint8_t* bytes, int BuffSize);

  // Numeric IPv4 addresses only: the address as given, and its family.
  static void GetIpNetFamilyType(const std::string& SerIp, std::string& newSerIp, NetFamilyType& family);

 private:
  bool Connect(const std::string& ip, int port, int limitMs, bool logTimeout);
  // After a successful connect: a new protocol object, queue and remainder,
  // and the receive loop.
  bool Install(std::unique_ptr<engine::net::TcpConnection> conn);
  void JoinConnect();
  bool QueueFrames(const std::uint8_t* data, std::size_t n, std::size_t& consumed);

  std::array<std::uint8_t, PerRecLen> m_byRemainBuff{};
  int m_iRemainBuffSize = 0;
  std::vector<std::uint8_t> work_;  // remainder + new bytes, reused
  std::unique_ptr<IScsWireProtocol> WireProtocol;
  std::unique_ptr<IScsWireProtocolFactory> WireProtocolFactory;
  mutable std::mutex queueLock_;
  std::optional<std::deque<std::unique_ptr<IScsMessage>>> msgQueue;
  std::size_t queuedBytes_ = 0;  // under queueLock_

  // The begun connect: its thread hands the connection over under the lock.
  std::thread connectThread_;
  std::mutex connectLock_;
  std::unique_ptr<engine::net::TcpConnection> connectResult_;
  std::atomic<bool> connectOver_{false};

  // Last: destroyed first, so its worker stops before the buffers and the
  // queue it fills go (the destructor closes it before that, too).
  std::unique_ptr<engine::net::TcpConnection> mSocket;
};

// The client of one game-server connection: connects with a 500 ms limit,
// sends frames, receives on the connection's worker thread, cuts the byte
// stream into frames with a remainder buffer for partial ones, and queues
// the messages under a lock for the main thread.
//
//   GameSocket s;
//   if (s.ConnectServer("127.0.0.1", 19701)) s.Send(msg);
//   for (auto& m : s.CopyMessage()) ...   // main thread, oldest first
//
// A frame whose size field is below 9 or above PerRecLen is a protocol
// error: the connection closes at once, nothing of it is queued. Messages
// still queued when a connection ends stay until the next connect, which
// starts a new empty queue. Public calls are for the main thread.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/u_message.h"
#include "core/wire_protocol.h"
#include "engine/net/tcp_client.h"

class GameSocket {
 public:
  static constexpr int PerRecLen = 16384;
  static constexpr int ConnectTimeoutMs = 500;

  GameSocket();
  ~GameSocket();
  GameSocket(const GameSocket&) = delete;
  GameSocket& operator=(const GameSocket&) = delete;

  // Closes any previous connection first; true when connected.
  bool ConnectServer(const std::string& SvrIp, int SvrPort);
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

  void PushMessage(std::unique_ptr<IScsMessage> message);
  std::deque<std::unique_ptr<IScsMessage>> CopyMessage();
  int GetMessageCount() const;
  bool HasWireProtocol() const { return WireProtocol != nullptr; }

  // The framing of one receive; false on a protocol error (the caller closes
  // the connection). Worker thread, or a test.
  bool SplitPackageWithRemainBuff(const std::uint8_t* RecvMsgBytes, int iBuffSize);
  int RemainBuffSize() const { return m_iRemainBuffSize; }

 private:
  bool Connect(const std::string& ip, int port, int limitMs, bool logTimeout);

  std::unique_ptr<engine::net::TcpConnection> mSocket;
  std::array<std::uint8_t, PerRecLen> m_byRemainBuff{};
  int m_iRemainBuffSize = 0;
  std::vector<std::uint8_t> work_;  // remainder + new bytes, reused
  std::unique_ptr<IScsWireProtocol> WireProtocol;
  std::unique_ptr<IScsWireProtocolFactory> WireProtocolFactory;
  mutable std::mutex queueLock_;
  std::optional<std::deque<std::unique_ptr<IScsMessage>>> msgQueue;
};

#include "core/game_socket.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "core/type_convert.h"
#include "engine/log/log.h"

GameSocket::GameSocket() { work_.reserve(2 * PerRecLen); }

GameSocket::~GameSocket() = default;

bool GameSocket::ConnectServer(const std::string& SvrIp, int SvrPort) {
  return Connect(SvrIp, SvrPort, ConnectTimeoutMs, true);
}

bool GameSocket::SocketConnection(const std::string& LocalIP, int LocalPort) {
  return Connect(LocalIP, LocalPort, 10000, false);
}

bool GameSocket::Connect(const std::string& ip, int port, int limitMs, bool logTimeout) {
  // The previous connection goes first, worker thread and all, so only one
  // socket ever feeds the remainder and the queue.
  mSocket.reset();
  auto conn = std::make_unique<engine::net::TcpConnection>();
  std::string error;
  if (!conn->Connect(ip, port, std::chrono::milliseconds(limitMs), &error)) {
    if (error == "time-out" && logTimeout) engine::Log::Warning("Connect Server TimeOut......");
    else if (logTimeout) engine::Log::Warning(fmt::format("Socket connectFailed,Ex: {0} ({1}:{2})", error, ip, port));
    else engine::Log::Warning("connect failed!" + error);
    return false;
  }
  WireProtocolFactory = std::make_unique<MyWireProtocolFactory>();
  WireProtocol = WireProtocolFactory->CreateWireProtocol();
  WireProtocol->Reset();
  {
    std::lock_guard lock(queueLock_);
    msgQueue.emplace();
  }
  m_iRemainBuffSize = 0;
  mSocket = std::move(conn);
  const std::string peer = mSocket->PeerName();
  mSocket->StartReceiving(
      [this](const std::uint8_t* data, std::size_t n) {
        return SplitPackageWithRemainBuff(data, static_cast<int>(n));
      },
      [peer](const std::string& why) {
        if (why == "disconnected") engine::Log::Info(fmt::format("Client {0}, disconnected", peer));
        else if (why.rfind("send failed", 0) == 0) engine::Log::Error(why);
        else if (why != "protocol error") engine::Log::Warning("OnReceivedData error:" + why);
      });
  return Connected();
}

bool GameSocket::SplitPackageWithRemainBuff(const std::uint8_t* RecvMsgBytes, int iBuffSize) {
  if (iBuffSize <= 0) return true;
  work_.assign(m_byRemainBuff.begin(), m_byRemainBuff.begin() + m_iRemainBuffSize);
  work_.insert(work_.end(), RecvMsgBytes, RecvMsgBytes + iBuffSize);
  std::size_t left = work_.size(), pos = 0;
  while (left >= UMessage::HeaderSize) {
    std::int32_t size = 0;
    std::memcpy(&size, work_.data() + pos + 5, 4);  // little-endian host
    if (size < static_cast<std::int32_t>(UMessage::HeaderSize) || size > PerRecLen) {
      engine::Log::Warning(fmt::format(
          "protocol error: a frame size field of {0} (a frame is 9 to {1} bytes); the connection is closed", size,
          PerRecLen));
      m_iRemainBuffSize = 0;
      return false;
    }
    if (static_cast<std::size_t>(size) > left) break;
    std::vector<std::uint8_t> frame(work_.begin() + static_cast<std::ptrdiff_t>(pos),
                                    work_.begin() + static_cast<std::ptrdiff_t>(pos) + size);
    PushMessage(std::make_unique<UMessage>(std::move(frame)));
    left -= static_cast<std::size_t>(size);
    pos += static_cast<std::size_t>(size);
  }
  // left < 9 or less than one frame of at most PerRecLen bytes: it fits.
  std::memcpy(m_byRemainBuff.data(), work_.data() + pos, left);
  m_iRemainBuffSize = static_cast<int>(left);
  return true;
}

bool GameSocket::Send(const UMessage& msg) {
  if (!WireProtocol) return false;
  return Send(msg.GetBytes());
}

bool GameSocket::Send(std::vector<std::uint8_t> data) {
  if (!Connected()) {
    engine::Log::Info("Socket is disconnect");
    return false;
  }
  return mSocket->Send(std::move(data));
}

bool GameSocket::Send(float data) {
  const double hundredths = static_cast<double>(data) * 100.0;
  const auto v = static_cast<std::int32_t>(
      std::max(-2147483648.0, std::min(2147483647.0, hundredths)));
  return Send(TypeConvert::getBytes(v, true));
}

void GameSocket::close() {
  if (mSocket) mSocket->Close();
  mSocket.reset();
}

bool GameSocket::CheckSocketConnected() {
  if (!mSocket) {
    engine::Log::Info("phone over  disconnected!" + std::to_string(ENOTCONN));
    return false;
  }
  int code = 0;
  switch (mSocket->Probe(&code)) {
    case engine::net::TcpConnection::ProbeResult::Connected:
      engine::Log::Info("phone over connected!");
      return true;
    case engine::net::TcpConnection::ProbeResult::WouldBlock:
      engine::Log::Info("phone over still connected!");
      return true;
    case engine::net::TcpConnection::ProbeResult::Failed:
      break;
  }
  engine::Log::Info("phone over  disconnected!" + std::to_string(code));
  return false;
}

void GameSocket::PushMessage(std::unique_ptr<IScsMessage> message) {
  std::lock_guard lock(queueLock_);
  if (msgQueue) msgQueue->push_back(std::move(message));
}

std::deque<std::unique_ptr<IScsMessage>> GameSocket::CopyMessage() {
  std::lock_guard lock(queueLock_);
  std::deque<std::unique_ptr<IScsMessage>> out;
  if (msgQueue) out.swap(*msgQueue);
  return out;
}

int GameSocket::GetMessageCount() const {
  std::lock_guard lock(queueLock_);
  return msgQueue ? static_cast<int>(msgQueue->size()) : 0;
}

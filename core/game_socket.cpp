/*
 * Owns one TCP connection and turns its byte stream into queued messages. A connect, blocking or
 * polled from a background thread, ends in Install(), which clears the old state and starts
 * receiving. The receive worker joins each chunk to the kept remainder, cuts out whole frames and
 * pushes them; the game takes them with CopyMessage(). The queue and its byte count are shared
 * under queueLock_, and the background connect's result under connectLock_.
 */
#include "core/game_socket.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "core/type_convert.h"
#include "engine/log/log.h"

namespace {

// The connect itself, on whichever thread runs it; the log lines of a failure.
std::unique_ptr<engine::net::TcpConnection> Dial(const std::string& ip, int port, int limitMs, bool logTimeout) {
  auto conn = std::make_unique<engine::net::TcpConnection>();
  std::string error;
  if (conn->Connect(ip, port, std::chrono::milliseconds(limitMs), &error)) return conn;
  if (error == "time-out" && logTimeout) engine::Log::Warning("Connect Server TimeOut......");
  else if (logTimeout) engine::Log::Warning(fmt::format("Socket connectFailed,Ex: {0} ({1}:{2})", error, ip, port));
  else engine::Log::Warning("connect failed!" + error);
  return nullptr;
}

}  // namespace

GameSocket::GameSocket() { work_.reserve(2 * PerRecLen); }

GameSocket::~GameSocket() {
  // The connect thread writes to members of this object, so it must end before they are destroyed;
  // the wait can last until the connect attempt gives up.
  JoinConnect();
  close();
}

bool GameSocket::ConnectServer(const std::string& SvrIp, int SvrPort) {
  return Connect(SvrIp, SvrPort, ConnectTimeoutMs, true);
}

bool GameSocket::SocketConnection(const std::string& LocalIP, int LocalPort) {
  return Connect(LocalIP, LocalPort, 10000, false);
}

bool GameSocket::Connect(const std::string& ip, int port, int limitMs, bool logTimeout) {
  // A background attempt still running is waited for and its connection thrown away.
  JoinConnect();
  // The previous connection goes first, worker thread and all, so only one
  // socket ever feeds the remainder and the queue.
  close();
  return Install(Dial(ip, port, limitMs, logTimeout));
}

void GameSocket::BeginConnectServer(const std::string& SvrIp, int SvrPort) {
  JoinConnect();
  close();
  connectOver_ = false;
  // The address is captured by value since the caller's strings may be gone when the thread runs.
  // The result is stored before connectOver_ is set, so a poll that sees true finds it.
  connectThread_ = std::thread([this, SvrIp, SvrPort] {
    auto conn = Dial(SvrIp, SvrPort, ConnectTimeoutMs, true);
    std::lock_guard lock(connectLock_);
    connectResult_ = std::move(conn);
    connectOver_ = true;
  });
}

std::optional<bool> GameSocket::PollConnect() {
  // Empty means no attempt or one still running. The outcome is given once: the join leaves no
  // joinable thread, so the next poll is empty again.
  if (!connectThread_.joinable() || !connectOver_.load()) return std::nullopt;
  connectThread_.join();
  std::unique_ptr<engine::net::TcpConnection> conn;
  {
    std::lock_guard lock(connectLock_);
    conn = std::move(connectResult_);
  }
  return Install(std::move(conn));
}

void GameSocket::JoinConnect() {
  if (connectThread_.joinable()) connectThread_.join();
  std::lock_guard lock(connectLock_);
  connectResult_.reset();
  connectOver_ = false;
}

bool GameSocket::Install(std::unique_ptr<engine::net::TcpConnection> conn) {
  // A failed connect leaves the old queue in place, so messages already received can still be
  // taken; a successful one drops them below.
  if (!conn) return false;
  WireProtocolFactory = std::make_unique<MyWireProtocolFactory>();
  WireProtocol = WireProtocolFactory->CreateWireProtocol();
  WireProtocol->Reset();
  {
    std::lock_guard lock(queueLock_);
    msgQueue.emplace();
    queuedBytes_ = 0;
  }
  m_iRemainBuffSize = 0;
  mSocket = std::move(conn);
  const std::string peer = mSocket->PeerName();
  mSocket->StartReceiving(
      [this](const std::uint8_t* data, std::size_t n) {
        return SplitPackageWithRemainBuff(data, static_cast<int>(n));
      },
      [peer](const std::string& why) {
        // A "protocol error" is not logged here, as QueueFrames() has already given the reason.
        if (why == "disconnected") engine::Log::Info(fmt::format("Client {0}, disconnected", peer));
        else if (why.rfind("send failed", 0) == 0) engine::Log::Error(why);
        else if (why != "protocol error") engine::Log::Warning("OnReceivedData error:" + why);
      });
  return Connected();
}

bool GameSocket::QueueFrames(const std::uint8_t* data, std::size_t n, std::size_t& consumed) {
  const FrameCut cut = CutFrames(data, n, PerRecLen, [this](std::vector<std::uint8_t> frame) {
    return PushMessage(std::make_unique<UMessage>(std::move(frame)));
  });
  consumed = cut.consumed;
  if (cut.bad) {
    engine::Log::Warning(fmt::format(
        "protocol error: a frame size field of {0} (a frame is 9 to {1} bytes); the connection is closed",
        cut.badSize, PerRecLen));
    return false;
  }
  if (cut.refused) {
    engine::Log::Warning(fmt::format(
        "protocol error: the server sends faster than the game reads ({0} messages or {1} bytes waiting); the "
        "connection is closed",
        MaxQueuedMessages, MaxQueuedBytes));
    return false;
  }
  return true;
}

bool GameSocket::SplitPackageWithRemainBuff(const std::uint8_t* RecvMsgBytes, int iBuffSize) {
  if (iBuffSize <= 0) return true;
  // A frame can be split over several reads, so the kept bytes go in front. With 6 kept and 20
  // received, 26 are scanned; if one 16-byte frame comes out, the 10 left are kept for the next
  // call.
  work_.assign(m_byRemainBuff.begin(), m_byRemainBuff.begin() + m_iRemainBuffSize);
  work_.insert(work_.end(), RecvMsgBytes, RecvMsgBytes + iBuffSize);
  std::size_t consumed = 0;
  if (!QueueFrames(work_.data(), work_.size(), consumed)) {
    m_iRemainBuffSize = 0;
    return false;
  }
  // Less than one frame of at most PerRecLen bytes is left: it fits.
  const std::size_t left = work_.size() - consumed;
  std::memcpy(m_byRemainBuff.data(), work_.data() + consumed, left);
  m_iRemainBuffSize = static_cast<int>(left);
  return true;
}

bool GameSocket::SplitPackage(const std::uint8_t* bytes, int BuffSize) {
  if (BuffSize <= 0) return true;
  std::size_t consumed = 0;
  // Works on this buffer alone: an incomplete frame at its end is neither kept nor reported.
  return QueueFrames(bytes, static_cast<std::size_t>(BuffSize), consumed);
}

void GameSocket::GetIpNetFamilyType(const std::string& SerIp, std::string& newSerIp, NetFamilyType& family) {
  newSerIp = SerIp;
  family = NetFamilyType::InterNetwork;
}

bool GameSocket::Send(const UMessage& msg) {
  // WireProtocol is set by the first successful connect and stays after close(), so the overload
  // below makes the real connection test.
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
  // The value goes out as whole hundredths: 1.5 becomes 150, and further decimals are cut by the
  // cast.
  const double hundredths = static_cast<double>(data) * 100.0;
  // Clamping comes first because casting a double outside the int32 range is undefined; with this
  // argument order a NaN ends as 2147483647.
  const auto v = static_cast<std::int32_t>(
      std::max(-2147483648.0, std::min(2147483647.0, hundredths)));
  return Send(TypeConvert::getBytes(v, true));
}

// Must not run on the receive worker, which cannot join itself. Messages already queued stay
// available.
void GameSocket::close() {
  if (mSocket) mSocket->Close();
  mSocket.reset();  // joins the worker: no handler runs after this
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

bool GameSocket::PushMessage(std::unique_ptr<IScsMessage> message) {
  const std::size_t bytes = message ? message->GetMsgSize() : 0;
  std::lock_guard lock(queueLock_);
  if (!msgQueue) return true;  // before the first connect: dropped
  // Both limits are tested before the add, so neither is ever exceeded; the refused message is
  // freed and the caller learns of it through false.
  if (msgQueue->size() >= MaxQueuedMessages || queuedBytes_ + bytes > MaxQueuedBytes) return false;
  msgQueue->push_back(std::move(message));
  queuedBytes_ += bytes;
  return true;
}

std::deque<std::unique_ptr<IScsMessage>> GameSocket::CopyMessage(std::size_t most) {
  std::lock_guard lock(queueLock_);
  std::deque<std::unique_ptr<IScsMessage>> out;
  if (!msgQueue) return out;
  // Swapping hands over the whole queue at once, so the worker waits only briefly for the lock.
  if (most >= msgQueue->size()) {
    out.swap(*msgQueue);
    queuedBytes_ = 0;
    return out;
  }
  for (std::size_t i = 0; i < most; ++i) {
    // The count is unsigned, so the min stops it from wrapping below zero. With 5 waiting and most
    // 2, the oldest two go out and three stay.
    queuedBytes_ -= std::min(queuedBytes_, static_cast<std::size_t>(msgQueue->front()->GetMsgSize()));
    out.push_back(std::move(msgQueue->front()));
    msgQueue->pop_front();
  }
  return out;
}

int GameSocket::GetMessageCount() const {
  std::lock_guard lock(queueLock_);
  return msgQueue ? static_cast<int>(msgQueue->size()) : 0;
}

std::size_t GameSocket::QueuedBytes() const {
  std::lock_guard lock(queueLock_);
  return queuedBytes_;
}

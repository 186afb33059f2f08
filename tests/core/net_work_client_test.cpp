#include "core/net_work_client.h"

#include <sys/socket.h>
#include <netinet/in.h>
#include <arpa/inet.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include "core/emsg_enum.h"
#include "core/msg_dispatcher.h"
#include "engine/log/log.h"
#include "support/test_game_server.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::milliseconds(3000)) {
  const auto end = Clock::now() + limit;
  while (Clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

Bytes FrameWith(std::uint32_t id, std::uint32_t value) {
  UMessage m(id);
  m.Add(value);
  return m.GetBytes();
}

class LogCapture {
 public:
  LogCapture()
      : token_(engine::Log::Subscribe([this](const engine::LogEntry& e) {
          std::lock_guard lock(m_);
          lines_.push_back(e.message);
        })) {}
  bool Has(const std::string& part) const {
    std::lock_guard lock(m_);
    for (const auto& l : lines_)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> Lines() const {
    std::lock_guard lock(m_);
    return lines_;
  }

 private:
  mutable std::mutex m_;
  std::vector<std::string> lines_;
  engine::LogToken token_;
};

class NetWorkClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NetWorkClient::ResetInstance();
    CMsgDispatcher::ResetInstance();
  }
  void TearDown() override {
    NetWorkClient::ResetInstance();
    CMsgDispatcher::ResetInstance();
  }
  NetWorkClient& net() { return NetWorkClient::GetInstance(); }
  // Records (id, first uint32 of the body) of every dispatched message.
  void Record(std::uint32_t id) {
    CMsgDispatcher::GetInstance().RegMsgDictionary(id, [this](std::uint32_t got, UMessage& m) {
      seen_.push_back({got, m.RemainingBytes() >= 4 ? m.ReadUInt() : 0});
      return true;
    });
  }
  bool Pump(std::size_t count) {
    return WaitUntil([&] {
      net().ProcessPacket();
      return seen_.size() >= count;
    });
  }
  std::vector<std::pair<std::uint32_t, std::uint32_t>> seen_;
};

TEST_F(NetWorkClientTest, TwoFramesInOneWriteArriveInOrder) {
  TestGameServer server;
  ASSERT_TRUE(net().InitNetWork("127.0.0.1", server.port()));
  Record(5);
  Record(216);
  Bytes both = FrameWith(5, 1);
  const Bytes second = FrameWith(216, 2);
  both.insert(both.end(), second.begin(), second.end());
  server.SendRaw(both);
  ASSERT_TRUE(Pump(2));
  EXPECT_EQ(seen_[0], std::make_pair(5u, 1u));
  EXPECT_EQ(seen_[1], std::make_pair(216u, 2u));
  EXPECT_EQ(net().GetCacheMessageCount(), 0);
}

TEST_F(NetWorkClientTest, AFrameSplitAtEveryOffsetIsQueuedWhole) {
  TestGameServer server;
  ASSERT_TRUE(net().InitNetWork("127.0.0.1", server.port()));
  Record(17);
  UMessage m(17);
  m.Add(std::uint32_t{77});
  m.Add("消防员");
  const Bytes frame = m.GetBytes();
  for (std::size_t cut = 1; cut < frame.size(); ++cut) {
    server.SendRawInPieces(frame, cut);
    ASSERT_TRUE(Pump(cut)) << "cut at " << cut;
    EXPECT_EQ(seen_.back(), std::make_pair(17u, 77u)) << "cut at " << cut;
  }
  EXPECT_TRUE(net().IsSocketConnected());
}

TEST_F(NetWorkClientTest, FramingUnitCases) {
  GameSocket s;
  // A read ending on a frame boundary leaves nothing behind; a frame of
  // exactly 9 bytes is a message with an empty body.
  const Bytes empty = UMessage(60).GetBytes();
  ASSERT_EQ(empty.size(), 9u);
  EXPECT_TRUE(s.SplitPackageWithRemainBuff(empty.data(), 9));
  EXPECT_EQ(s.RemainBuffSize(), 0);
  // No queue before a connect: frames are cut but not kept.
  EXPECT_EQ(s.GetMessageCount(), 0);
  // A frame cut inside its header waits in the remainder.
  const Bytes f = FrameWith(3, 9);
  EXPECT_TRUE(s.SplitPackageWithRemainBuff(f.data(), 4));
  EXPECT_EQ(s.RemainBuffSize(), 4);
  EXPECT_TRUE(s.SplitPackageWithRemainBuff(f.data() + 4, static_cast<int>(f.size() - 4)));
  EXPECT_EQ(s.RemainBuffSize(), 0);
  // A frame of the largest size fits; one byte more is refused.
  Bytes big(GameSocket::PerRecLen, 0);
  big[0] = 1;
  big[5] = 0x00, big[6] = 0x40;  // 16384
  EXPECT_TRUE(s.SplitPackageWithRemainBuff(big.data(), GameSocket::PerRecLen));
  EXPECT_EQ(s.RemainBuffSize(), 0);
  big[5] = 0x01;  // 16385
  EXPECT_FALSE(s.SplitPackageWithRemainBuff(big.data(), 9));
}

TEST_F(NetWorkClientTest, BadSizeFieldsCloseTheConnectionCleanly) {
  const std::vector<std::int64_t> sizes = {0, 8, -1, 0x7FFFFFFF, 16385, 40000};
  for (std::int64_t size : sizes) {
    LogCapture log;
    TestGameServer server;
    NetWorkClient::ResetInstance();
    ASSERT_TRUE(net().InitNetWork("127.0.0.1", server.port()));
    Record(5);
    Bytes bad = {1, 5, 0, 0, 0, 0, 0, 0, 0};
    const auto u = static_cast<std::uint32_t>(size);
    for (int i = 0; i < 4; ++i) bad[5 + i] = static_cast<std::uint8_t>(u >> (8 * i));
    Bytes good = FrameWith(5, 1);
    // A good frame behind the bad one must not be delivered either.
    bad.insert(bad.end(), good.begin(), good.end());
    server.SendRaw(bad);
    EXPECT_TRUE(WaitUntil([&] { return !net().IsSocketConnected(); })) << size;
    net().ProcessPacket();
    EXPECT_TRUE(seen_.empty()) << size;
    EXPECT_EQ(net().GetCacheMessageCount(), 0);
    EXPECT_TRUE(log.Has("protocol error: a frame size field of " + std::to_string(static_cast<std::int32_t>(u))))
        << size;
    // The game can connect again afterwards.
    EXPECT_TRUE(net().InitNetWork("127.0.0.1", server.port())) << size;
  }
}

TEST_F(NetWorkClientTest, PeerClosingMidFrameIsADisconnect) {
  LogCapture log;
  TestGameServer server;
  ASSERT_TRUE(net().InitNetWork("127.0.0.1", server.port()));
  Record(5);
  const Bytes f = FrameWith(5, 1);
  server.SendRaw(Bytes(f.begin(), f.begin() + 6));
  server.CloseClients();
  EXPECT_TRUE(WaitUntil([&] { return !net().IsSocketConnected(); }));
  net().ProcessPacket();
  EXPECT_TRUE(seen_.empty());
  EXPECT_TRUE(WaitUntil([&] { return log.Has(", disconnected"); }));
}

TEST_F(NetWorkClientTest, ConnectRefusedFailsQuicklyAndASilentListenerTimesOut) {
  int port = 0;
  {
    TestGameServer closed;
    port = closed.port();
  }
  auto t0 = Clock::now();
  EXPECT_FALSE(net().InitNetWork("127.0.0.1", port));
  EXPECT_LT(Clock::now() - t0, std::chrono::milliseconds(450));
  EXPECT_FALSE(net().InitNetWork("not-an-address", port));
  EXPECT_FALSE(net().InitNetWork("::1", port));

  // A listener with a full backlog never completes a handshake.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(::listen(fd, 0), 0);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  const int silentPort = ntohs(a.sin_port);
  std::vector<int> fillers;
  for (int i = 0; i < 4; ++i) {
    const int c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ::connect(c, reinterpret_cast<sockaddr*>(&a), sizeof a);
    fillers.push_back(c);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  LogCapture log;
  t0 = Clock::now();
  const bool ok = net().InitNetWork("127.0.0.1", silentPort);
  const auto took = Clock::now() - t0;
  for (int c : fillers) ::close(c);
  ::close(fd);
  if (ok) GTEST_SKIP() << "this system completed a handshake on a full backlog";
  EXPECT_GE(took, std::chrono::milliseconds(450));
  EXPECT_LT(took, std::chrono::milliseconds(1500));
  EXPECT_TRUE(log.Has("Connect Server TimeOut......"));
}

TEST_F(NetWorkClientTest, FacadeTable) {
  TestGameServer server, other;
  EXPECT_FALSE(net().InitNetWork("", 19701));
  EXPECT_FALSE(net().InitNetWork("127.0.0.1", 0));
  EXPECT_FALSE(net().SendMsg(UMessage(0)));  // nothing before a connect
  EXPECT_FALSE(net().IsSocketConnected());
  EXPECT_FALSE(net().CheckSocketConnected());

  ASSERT_TRUE(net().InitNetWork("127.0.0.1", server.port()));
  EXPECT_TRUE(net().IsSameIpAndPort("127.0.0.1", server.port()));
  EXPECT_TRUE(net().InitNetWork("127.0.0.1", server.port()));
  ASSERT_TRUE(server.WaitForAccepted(1));
  EXPECT_EQ(server.Accepted(), 1);  // no second connection
  EXPECT_TRUE(net().CheckSocketConnected());
  EXPECT_TRUE(net().SendMsg(FrameWith(2008, 0)));
  EXPECT_TRUE(net().SendMsg(UMessage(2008)));
  ASSERT_TRUE(server.WaitForFrames(2));

  // After the peer closed, the same address connects again.
  server.CloseClients();
  ASSERT_TRUE(WaitUntil([&] { return !net().IsSocketConnected(); }));
  EXPECT_FALSE(net().SendMsg(UMessage(0)));
  EXPECT_TRUE(net().InitNetWork("127.0.0.1", server.port()));
  EXPECT_TRUE(server.WaitForAccepted(2));

  // Another address: the first connection closes, a new one opens.
  EXPECT_TRUE(net().InitNetWork("127.0.0.1", other.port()));
  EXPECT_TRUE(other.WaitForAccepted(1));
  EXPECT_TRUE(net().IsSameIpAndPort("127.0.0.1", other.port()));

  net().CloseNetwork();
  EXPECT_FALSE(net().SendMsg(UMessage(0)));
  EXPECT_FALSE(net().IsSocketConnected());
  // The address survives the close.
  EXPECT_TRUE(net().Reconnect());
  EXPECT_TRUE(other.WaitForAccepted(2));
}

TEST_F(NetWorkClientTest, SendAfterAFailedFirstConnectSendsNothing) {
  int port = 0;
  {
    TestGameServer gone;
    port = gone.port();
  }
  EXPECT_FALSE(net().InitNetWork("127.0.0.1", port));
  EXPECT_FALSE(net().SendMsg(UMessage(0)));
  EXPECT_FALSE(net().Reconnect());  // no remembered address
}

TEST_F(NetWorkClientTest, QueueWaitsWhileDownAndUnknownOrMalformedMessagesAreDropped) {
  LogCapture log;
  TestGameServer server;
  ASSERT_TRUE(net().InitNetWork("127.0.0.1", server.port()));
  CMsgDispatcher::GetInstance().RegMsgDictionary(18, [](std::uint32_t, UMessage& m) {
    m.ReadUInt();
    m.ReadSByte();  // past the end
    return true;
  });
  Record(5);
  Bytes all = FrameWith(18, 1);  // too short for its handler
  for (const Bytes& f : {FrameWith(999, 0), FrameWith(5, 3)}) all.insert(all.end(), f.begin(), f.end());
  server.SendRaw(all);
  ASSERT_TRUE(Pump(1));
  EXPECT_EQ(seen_.back(), std::make_pair(5u, 3u));
  EXPECT_TRUE(log.Has("message 18 dropped"));
  EXPECT_FALSE(log.Has("999"));

  // While the socket is down nothing is dispatched and the queue stays.
  server.SendRaw(FrameWith(5, 4));
  ASSERT_TRUE(WaitUntil([&] { return net().GetCacheMessageCount() == 1; }));
  server.CloseClients();
  ASSERT_TRUE(WaitUntil([&] { return !net().IsSocketConnected(); }));
  net().ProcessPacket();
  EXPECT_EQ(seen_.size(), 1u);
}

TEST_F(NetWorkClientTest, DispatcherReplacesAndRemovesHandlers) {
  auto& d = CMsgDispatcher::GetInstance();
  int first = 0, second = 0;
  EXPECT_TRUE(d.RegMsgDictionary(5, [&](std::uint32_t, UMessage&) { return ++first, true; }));
  EXPECT_TRUE(d.RegMsgDictionary(5, [&](std::uint32_t, UMessage&) { return ++second, true; }));
  UMessage m(UMessage(5).GetBytes());
  d.MsgDispatch(5, m);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(d.UnRegMsgDictionary(5));
  d.MsgDispatch(5, m);
  EXPECT_EQ(second, 1);
  d.MsgDispatch(77, m);  // nothing registered: nothing happens
}

// A peer that writes faster than the game reads: the queue stops at its
// bound, by count for small frames and by bytes for large ones, and the
// connection closes as a protocol error.
TEST_F(NetWorkClientTest, AFloodClosesTheConnectionAtTheQueueBound) {
  struct Case {
    std::size_t frameBytes;
    std::size_t frames;
    std::size_t queuedAtMost;
  };
  const std::size_t bigFrames = GameSocket::MaxQueuedBytes / GameSocket::PerRecLen;
  for (const Case& c : {Case{9, GameSocket::MaxQueuedMessages + 500, GameSocket::MaxQueuedMessages},
                        Case{GameSocket::PerRecLen, bigFrames + 40, bigFrames}}) {
    SCOPED_TRACE(c.frameBytes);
    LogCapture log;
    TestGameServer server;
    GameSocket socket;
    ASSERT_TRUE(socket.ConnectServer("127.0.0.1", server.port()));
    Bytes frame(c.frameBytes, 0);
    frame[0] = 1;
    frame[1] = 5;
    for (int i = 0; i < 4; ++i) frame[5 + i] = static_cast<std::uint8_t>(c.frameBytes >> (8 * i));
    Bytes flood;
    flood.reserve(c.frameBytes * c.frames);
    for (std::size_t i = 0; i < c.frames; ++i) flood.insert(flood.end(), frame.begin(), frame.end());
    server.SendRaw(flood);
    ASSERT_TRUE(WaitUntil([&] { return !socket.Connected(); }, std::chrono::milliseconds(5000)));
    EXPECT_EQ(static_cast<std::size_t>(socket.GetMessageCount()), c.queuedAtMost);
    EXPECT_LE(socket.QueuedBytes(), GameSocket::MaxQueuedBytes);
    EXPECT_TRUE(log.Has("the server sends faster than the game reads"));
    // Taking some frees the bound for the next connection's queue only.
    EXPECT_EQ(socket.CopyMessage(10).size(), 10u);
    EXPECT_EQ(static_cast<std::size_t>(socket.GetMessageCount()), c.queuedAtMost - 10);
  }
}

TEST_F(NetWorkClientTest, ABurstIsDispatchedOverSeveralFramesInOrder) {
  TestGameServer server;
  ASSERT_TRUE(net().InitNetWork("127.0.0.1", server.port()));
  Record(5);
  constexpr std::uint32_t kBurst = 3000;
  Bytes burst;
  for (std::uint32_t i = 0; i < kBurst; ++i) {
    const Bytes f = FrameWith(5, i);
    burst.insert(burst.end(), f.begin(), f.end());
  }
  server.SendRaw(burst);
  ASSERT_TRUE(WaitUntil([&] { return net().GetCacheMessageCount() == static_cast<int>(kBurst); }));
  int frames = 0;
  while (seen_.size() < kBurst && frames < 1000) {
    const std::size_t before = seen_.size();
    net().Update();
    ++frames;
    EXPECT_LE(seen_.size() - before, NetWorkClient::MaxDispatchPerFrame);
    EXPECT_GT(seen_.size(), before);  // every frame makes headway
  }
  ASSERT_EQ(seen_.size(), kBurst);
  EXPECT_GE(frames, static_cast<int>(kBurst / NetWorkClient::MaxDispatchPerFrame));
  for (std::uint32_t i = 0; i < kBurst; ++i) ASSERT_EQ(seen_[i].second, i);
}

// Messages keep arriving while the facade (or a bare socket) goes: the
// worker must be stopped before the queue and buffers it fills are freed.
TEST_F(NetWorkClientTest, ShutdownWithALiveConnection) {
  Bytes stream;
  for (std::uint32_t i = 0; i < 400; ++i) {
    const Bytes f = FrameWith(5, i);
    stream.insert(stream.end(), f.begin(), f.end());
  }
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    TestGameServer server;
    std::atomic<bool> stop{false};
    if (round % 2 == 0) {
      ASSERT_TRUE(net().InitNetWork("127.0.0.1", server.port()));
    } else {
      auto bare = std::make_unique<GameSocket>();
      ASSERT_TRUE(bare->ConnectServer("127.0.0.1", server.port()));
      ASSERT_TRUE(server.WaitForAccepted(1));
      std::thread feeder([&] {
        while (!stop) server.SendRaw(stream);
      });
      std::this_thread::sleep_for(std::chrono::milliseconds(3));
      bare.reset();
      stop = true;
      feeder.join();
      continue;
    }
    ASSERT_TRUE(server.WaitForAccepted(1));
    std::thread feeder([&] {
      while (!stop) server.SendRaw(stream);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    NetWorkClient::ResetInstance();
    stop = true;
    feeder.join();
    EXPECT_FALSE(net().IsSocketConnected());
  }
}

TEST_F(NetWorkClientTest, BothSplittersAndTheProtocolObjectCutAlike) {
  Bytes stream;
  for (std::uint32_t i = 0; i < 3; ++i) {
    const Bytes f = FrameWith(5, i);
    stream.insert(stream.end(), f.begin(), f.end());
  }
  stream.insert(stream.end(), {1, 5, 0});  // the start of a fourth
  GameSocket s;
  EXPECT_TRUE(s.SplitPackage(stream.data(), static_cast<int>(stream.size())));
  EXPECT_EQ(s.RemainBuffSize(), 0);  // no remainder: the tail is dropped
  MyWireProtocol protocol;
  const auto messages = protocol.CreateMessages(stream);
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(protocol.BufferedBytes(), 3u);
  Bytes bad = {1, 5, 0, 0, 0, 8, 0, 0, 0};
  EXPECT_FALSE(s.SplitPackage(bad.data(), static_cast<int>(bad.size())));
  EXPECT_FALSE(s.SplitPackageWithRemainBuff(bad.data(), static_cast<int>(bad.size())));
  protocol.Reset();
  EXPECT_TRUE(protocol.CreateMessages(bad).empty());
  EXPECT_EQ(protocol.BufferedBytes(), 0u);  // out of step: dropped

  std::string ip;
  NetFamilyType family = NetFamilyType::InterNetworkV6;
  GameSocket::GetIpNetFamilyType("10.0.0.7", ip, family);
  EXPECT_EQ(ip, "10.0.0.7");
  EXPECT_EQ(family, NetFamilyType::InterNetwork);
}

TEST_F(NetWorkClientTest, AConnectBegunOffTheMainThreadTellsTheMainThread) {
  TestGameServer server;
  std::vector<bool> results;
  net().BeginInitNetWork("127.0.0.1", server.port(), [&](bool ok) { results.push_back(ok); });
  EXPECT_TRUE(results.empty());  // never from inside the call
  ASSERT_TRUE(WaitUntil([&] {
    net().Update();
    return !results.empty();
  }));
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_TRUE(net().IsSocketConnected());
  EXPECT_TRUE(net().IsSameIpAndPort("127.0.0.1", server.port()));
  EXPECT_TRUE(net().SendMsg(UMessage(2008)));
  EXPECT_TRUE(server.WaitForFrames(1));
  net().Update();
  EXPECT_EQ(results.size(), 1u);  // told once

  // A refused address answers false; a close drops a pending answer.
  net().BeginInitNetWork("gate.example.org", 1234, [&](bool ok) { results.push_back(ok); });
  ASSERT_TRUE(WaitUntil([&] {
    net().Update();
    return results.size() == 2;
  }));
  EXPECT_FALSE(results[1]);
  net().BeginInitNetWork("127.0.0.1", server.port(), [&](bool ok) { results.push_back(ok); });
  net().CloseNetwork();
  for (int i = 0; i < 20; ++i) net().Update();
  EXPECT_EQ(results.size(), 2u);
}

}  // namespace

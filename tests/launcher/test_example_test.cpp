// The developer test scene loads from the scene bundle, logs the LAN line,
// reads a login message from a real peer and closes the network with itself.
#include "launcher/test_example.h"

#include "core/msg_dispatcher.h"
#include "core/net_work_client.h"
#include "engine/scene_loader/scene_manager.h"
#include "support/game_fixture.h"
#include "support/test_game_server.h"

namespace {

// The peer's bytes cross a real socket and a worker thread: a slow
// (sanitizer) build needs seconds, not the fixture's default frames.
constexpr int kNetworkFrames = 10000;

class TestExampleTest : public GameFixture {
 protected:
  // The network thread logs too: read under a lock, not the fixture's list.
  bool Logged(const std::string& line) { return Find([&](const std::string& l) { return l == line; }); }
  bool Find(const std::function<bool(const std::string&)>& match) {
    std::lock_guard lock(logMutex_);
    for (const auto& l : lines_)
      if (match(l)) return true;
    return false;
  }
  std::mutex logMutex_;
  std::vector<std::string> lines_;
  engine::LogToken lineToken_ = engine::Log::Subscribe([this](const engine::LogEntry& e) {
    std::lock_guard lock(logMutex_);
    lines_.push_back(e.message);
  });
};

TEST_F(TestExampleTest, SceneReadsALoginMessageAndClosesTheNetwork) {
  ASSERT_TRUE(Boot());
  auto op = engine::SceneManager::Get().LoadSceneAsync("TestExample");
  ASSERT_TRUE(op);
  ASSERT_TRUE(StepUntil([&] { return op->isDone(); }));
  engine::ObjectHandle obj = engine::World::Get().Find("TestExample");
  ASSERT_TRUE(obj);
  auto* example = obj.GetComponent<testExample>();
  ASSERT_NE(example, nullptr);
  Step(2);
  EXPECT_TRUE(Logged("当前用的是wifi"));
  example->change2GameScene();
  EXPECT_TRUE(Logged("a+b =8"));

  TestGameServer server;
  auto& net = NetWorkClient::GetInstance();
  ASSERT_TRUE(net.InitNetWork("127.0.0.1", server.port()));
  CMsgDispatcher::GetInstance().RegMsgDictionary(
      100001, [example](std::uint32_t id, UMessage& m) { return example->RoleLoginMsg(id, m); });
  UMessage login(100001);
  login.Add(std::int32_t{-42});
  login.Add("队长\n伪造的一行");  // a peer's newline must not start a log line
  UMessage shortOne(100001);
  shortOne.Add(std::int32_t{7});
  auto a = login.GetBytes(), b = shortOne.GetBytes();
  a.insert(a.end(), b.begin(), b.end());
  server.SendRaw(a);
  ASSERT_TRUE(StepUntil([&] {
    net.Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return Logged("玩家ID:-42队长?伪造的一行");
  }, kNetworkFrames));
  ASSERT_TRUE(StepUntil([&] {
    net.Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return Find([](const std::string& l) { return l.find("message 100001 dropped") != std::string::npos; });
  }, kNetworkFrames));

  engine::World::Get().Destroy(obj);
  Step();
  EXPECT_FALSE(net.HasSocket());
}

}  // namespace

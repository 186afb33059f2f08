// The controller's server login against a test login server and a test gate
// server: the login and gate flow, the account file, the reconnect timers,
// the game-server gating and the save messages, all byte-exact.
#include <fstream>
#include <map>
#include <sstream>

#include "core/emsg_enum.h"
#include "core/game_define.h"
#include "core/msg_dispatcher.h"
#include "core/net_settings.h"
#include "core/net_work_client.h"
#include "core/player_save_keys.h"
#include "core/state_storage.h"
#include "engine/prefs/preferences.h"
#include "simulation/game_map_manager.h"
#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "engine/ui/text.h"
#include "support/read_file.h"
#include "support/game_fixture.h"
#include "support/widget_reads.h"
#include "support/test_game_server.h"
#include "ui/custom_dialog.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes GateAnswer(std::uint8_t ok, const std::string& ip, std::int32_t port) {
  UMessage m(QuillmarshGateMsg_BackPlayerLoginGame);
  m.Add(ok);
  if (ok) {
    m.Add(ip);
    m.Add(port);
  }
  return m.GetBytes();
}

Bytes LoginSuccess(std::uint32_t id) {
  UMessage m(QuillmarshMsg_PLAYERLOGINSUCCESS);
  m.Add("队长");
  m.Add(id);
  m.Add(std::uint8_t{1});
  m.Add(std::int64_t{500});
  m.Add(std::uint32_t{20});
  m.Add(std::uint32_t{0});
  m.Add(std::uint8_t{101});
  m.Add(std::int64_t{0});
  return m.GetBytes();
}

class GameLoginTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  }
  CGameController& gc() { return CGameController::GetInstance(); }
  void PointLoginAt(int port) { GameMain::Instance()->SetServerAddress("127.0.0.1", port); }
  // Frames and the network pump, until the condition holds (real time too:
  // the peer runs on its own thread).
  bool Pump(const std::function<bool()>& done, int frames = 300) {
    return StepUntil(
        [&] {
          NetWorkClient::GetInstance().Update();
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
          return done();
        },
        frames);
  }
  bool ConfirmShows(std::uint32_t tipsId) {
    auto box = CCustomDialog::CustomConfirmObj();
    return box && box.Get()->activeInHierarchy() &&
           AnyTextIs(box, CGameDataMgr::Instance().TipsDataMgr.GetTipsText(tipsId));
  }
  static std::uint8_t FirstByte(const Bytes& f) { return f.empty() ? 0 : f[0]; }
  static std::uint32_t Id(const Bytes& f) { return UMessage(f).GetMsgType(); }
  // The peers' threads log too: read under a lock, not the fixture's list.
  bool HasLogLine(const std::string& part) {
    std::lock_guard lock(logMutex_);
    for (const auto& l : lines_)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  std::mutex logMutex_;
  std::vector<std::string> lines_;
  engine::LogToken lineToken_ = engine::Log::Subscribe([this](const engine::LogEntry& e) {
    std::lock_guard lock(logMutex_);
    lines_.push_back(e.message);
  });
};

TEST_F(GameLoginTest, LoginGateAndAccountFile) {
  // The account file already holds the social login's section, which stays.
  const std::string account = GameDefine::AppPersistentDataPath() + GameDefine::AccountInfoFile;
  {
    std::ofstream out(account);
    out << "[WXUser]\nnickname=小王\n";
  }
  TestGameServer login, gate;
  login.Respond(QuillmarshGateMsg_PlayerApplyLoginGame,
                [&](const UMessage&) { return std::vector<Bytes>{GateAnswer(1, "127.0.0.1", gate.port())}; });
  gate.Respond(QuillmarshMsg_PLAYERLOGIN, [](const UMessage&) { return std::vector<Bytes>{LoginSuccess(4242)}; });
  // No address from the launcher: the login server of the settings.
  GameMain::Instance()->SetServerAddress("", 0);
  NetSettings::Set({"127.0.0.1", login.port(), "dev-7"});

  gc().RequestLogin();
  ASSERT_TRUE(login.WaitForFrames(1));
  EXPECT_EQ(login.Frames()[0], (Bytes{1, 0xD8, 0x07, 0, 0, 9, 0, 0, 0}));
  ASSERT_TRUE(Pump([&] { return gc().VisitorAccountId() == 4242; }));
  EXPECT_TRUE(gc().HavedGetGateServer());
  EXPECT_TRUE(HasLogLine("Get gateSer Ip:127.0.0.1,Port:" + std::to_string(gate.port())));

  // The visitor login, byte for byte: id 18888, device id, app version,
  // platform 0 on the desktop, three empty texts.
  ASSERT_EQ(gate.Frames().size(), 1u);
  Bytes expected = {1, 2, 0, 0, 0, 44, 0, 0, 0, 0xC8, 0x49, 0, 0, 5, 0, 0, 0, 'd', 'e', 'v', '-', '7',
                    5, 0, 0, 0, '1', '.', '0', '.', '0', 0};
  for (int i = 0; i < 3; ++i) expected.insert(expected.end(), {0, 0, 0, 0});
  EXPECT_EQ(gate.Frames()[0], expected);

  const std::string text = ReadWholeFile(account);
  EXPECT_NE(text.find("[WXUser]"), std::string::npos);
  EXPECT_NE(text.find("nickname=小王"), std::string::npos);
  EXPECT_NE(text.find("[Account]"), std::string::npos);
  EXPECT_NE(text.find("VisitorAccountId=4242"), std::string::npos);
  // A new controller reads it back.
  CGameController fresh;
  EXPECT_EQ(fresh.VisitorAccountId(), 4242u);
}

TEST_F(GameLoginTest, RefusedOrUnreachableGateShowsTips1005) {
  for (int variant = 0; variant < 3; ++variant) {
    TestGameServer login;
    int closedPort = 0;
    {
      TestGameServer gone;
      closedPort = gone.port();
    }
    Bytes answer = variant == 0 ? GateAnswer(0, "", 0)
                 : variant == 1 ? GateAnswer(1, "127.0.0.1", closedPort)
                                : GateAnswer(1, "gate.example.org", 1234);
    login.Respond(QuillmarshGateMsg_PlayerApplyLoginGame, [answer](const UMessage&) { return std::vector<Bytes>{answer}; });
    PointLoginAt(login.port());
    CCustomDialog::CloseCustomConfirmUI();
    gc().RequestLogin();
    ASSERT_TRUE(Pump([&] { return ConfirmShows(1005); })) << variant;
    EXPECT_FALSE(gc().HavedGetGateServer());
    EXPECT_TRUE(HasLogLine(variant == 0 ? "Can not get gateser ip and port!" : "Can not connect gateser!")) << variant;
  }
}

TEST_F(GameLoginTest, LoginServerRetriedEveryThreeSeconds) {
  int port = 0;
  {
    TestGameServer gone;
    port = gone.port();
  }
  PointLoginAt(port);
  gc().RequestLogin();
  EXPECT_TRUE(HasLogLine("Can not connect gateser! Ip:127.0.0.1,Port:" + std::to_string(port)));
  EXPECT_TRUE(CGameController::IsReconnectionState());
  TestGameServer login(port);
  Step(50);  // under 3 s, whatever the timer service had gathered before
  EXPECT_EQ(login.Accepted(), 0);
  Step(40);  // past 3 s
  ASSERT_TRUE(login.WaitForFrames(1));
  EXPECT_EQ(Id(login.Frames()[0]), 2008u);
  EXPECT_FALSE(CGameController::IsReconnectionState());
  Step(120);  // the timer was cancelled: no second connection
  EXPECT_EQ(login.Accepted(), 1);
}

TEST_F(GameLoginTest, LostGateReconnectsEveryFiveSeconds) {
  TestGameServer login, gate;
  login.Respond(QuillmarshGateMsg_PlayerApplyLoginGame,
                [&](const UMessage&) { return std::vector<Bytes>{GateAnswer(1, "127.0.0.1", gate.port())}; });
  PointLoginAt(login.port());
  gc().RequestLogin();
  ASSERT_TRUE(Pump([&] { return gate.Frames().size() == 1; }));

  gate.CloseClients();
  ASSERT_TRUE(Pump([] { return !NetWorkClient::GetInstance().IsSocketConnected(); }));
  gc().CheckConnectSeverState();
  EXPECT_TRUE(CGameController::IsReconnectionState());
  EXPECT_TRUE(AnyTextIs(CCustomDialog::CustomWaitObj(), "网络正在尝试第1次重连..."));
  // Blocked while reconnecting.
  gc().NotifyAppBackStateToGameServer(true);
  Step(110);  // under 5 s, whatever the timer service had gathered before
  EXPECT_EQ(gate.Accepted(), 1);
  ASSERT_TRUE(Pump([&] { return gate.Frames().size() == 2; }, 60));
  EXPECT_EQ(Id(gate.Frames()[1]), 2u);  // the visitor login again
  EXPECT_EQ(gc().ReconnectTimes(), 2u);
  EXPECT_FALSE(CGameController::IsReconnectionState());
}

TEST_F(GameLoginTest, GameServerMessagesNeedAnIdOfTwoOrMore) {
  TestGameServer server;
  ASSERT_TRUE(NetWorkClient::GetInstance().InitNetWork("127.0.0.1", server.port()));
  for (std::uint8_t id : {0, 1}) {
    if (id == 1) {
      gc().StartGame(1, 7, 3);
      ASSERT_TRUE(StepUntil([&] { return InGame(); }));
      ASSERT_TRUE(NetWorkClient::GetInstance().InitNetWork("127.0.0.1", server.port()));
    }
    gc().NotifyAppBackStateToGameServer(true);
    gc().RequestGameServerLogin();
    gc().RequestGameEixtBattle();
    EXPECT_TRUE(HasLogLine("GameServerID is not valid" + std::to_string(id)));
  }
  gc().StartGame(2, 7, 3);
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  ASSERT_TRUE(NetWorkClient::GetInstance().InitNetWork("127.0.0.1", server.port()));
  EXPECT_EQ(gc().GetGameServerRoomID(), 7u);
  EXPECT_EQ(gc().GetGameServerLevelID(), 3u);
  gc().NotifyAppBackStateToGameServer(false);
  gc().RequestGameServerLogin();
  gc().RequestGameEixtBattle();
  ASSERT_TRUE(server.WaitForFrames(3));
  const auto frames = server.Frames();
  EXPECT_EQ(frames[0], (Bytes{2, 0xA8, 0, 0, 0, 14, 0, 0, 0, 0xC8, 0x49, 0, 0, 0}));
  EXPECT_EQ(frames[1], (Bytes{2, 0xA1, 0x86, 0x01, 0, 17, 0, 0, 0, 0xC8, 0x49, 0, 0, 7, 0, 0, 0}));
  EXPECT_EQ(frames[2], (Bytes{2, 124, 0, 0, 0, 13, 0, 0, 0, 0xC8, 0x49, 0, 0}));
}

TEST_F(GameLoginTest, SaveMessagesAreExactAndRefuseOverflow) {
  TestGameServer server;
  ASSERT_TRUE(NetWorkClient::GetInstance().InitNetWork("127.0.0.1", server.port()));
  CLocalPlayerData& data = CPlayerController::GetInstance().PlayerData();
  EXPECT_TRUE(gc().RequestSaveRoleDataMsg(&data));
  const std::vector<std::uint16_t> tasks = {1001, 1002};
  EXPECT_TRUE(gc().RequestSaveTaskDataMsg(&tasks));
  ConstructData building;
  building.nCstId = 4;
  building.WidgetDataMap = {{1201, 2}, {1301, 5}};
  EXPECT_TRUE(gc().RequestSaveBuildingDataMsg(&building));
  EXPECT_FALSE(gc().RequestSaveTaskDataMsg(nullptr));
  EXPECT_FALSE(gc().RequestSaveBuildingDataMsg(nullptr));
  const std::vector<std::uint16_t> tooMany(256, 1);
  EXPECT_FALSE(gc().RequestSaveTaskDataMsg(&tooMany));
  ASSERT_TRUE(server.WaitForFrames(3));
  const auto frames = server.Frames();
  ASSERT_EQ(frames.size(), 3u);
  UMessage role(frames[0]);
  EXPECT_EQ(role.GetMsgType(), 220u);
  EXPECT_EQ(role.ReadUInt(), 18888u);
  EXPECT_EQ(role.ReadLong(), data.PlayerCoin());
  EXPECT_EQ(role.ReadUInt(), data.PlayerDiamond());
  EXPECT_EQ(role.RemainingBytes(), 0u);
  EXPECT_EQ(frames[1], (Bytes{1, 0xD9, 0, 0, 0, 20, 0, 0, 0, 0xC8, 0x49, 0, 0, 101, 1, 2, 0xE9, 0x03, 0xEA, 0x03}));
  EXPECT_EQ(frames[2],
            (Bytes{1, 0xD9, 0, 0, 0, 23, 0, 0, 0, 0xC8, 0x49, 0, 0, 101, 3, 4, 2, 0xB1, 0x04, 2, 0x15, 0x05, 5}));
}

TEST_F(GameLoginTest, ServerMessagesInTheGame) {
  TestGameServer server;
  ASSERT_TRUE(NetWorkClient::GetInstance().InitNetWork("127.0.0.1", server.port()));
  // 18 for another player: nothing; for this one with -1: tips 1007.
  for (std::int8_t result : {-1, 0, 1}) {
    UMessage m(QuillmarshMsg_ROLELEAVEROOMSER);
    m.Add(std::uint32_t{18888 + 1});
    m.Add(result);
    server.SendRaw(m.GetBytes());
  }
  Pump([] { return NetWorkClient::GetInstance().GetCacheMessageCount() == 0; }, 30);
  Step(5);
  EXPECT_FALSE(ConfirmShows(1007));
  UMessage mine(QuillmarshMsg_ROLELEAVEROOMSER);
  mine.Add(std::uint32_t{18888});
  mine.Add(std::int8_t{-1});
  server.SendRaw(mine.GetBytes());
  ASSERT_TRUE(Pump([&] { return ConfirmShows(1007); }));
  CCustomDialog::CloseCustomConfirmUI();

  // A map snapshot in the game updates the save model without a reload.
  UMessage map(SimulatingMsg_SendMapConstructTaskData);
  map.Add(std::uint32_t{0});
  map.Add(std::uint8_t{101});
  map.Add(std::uint8_t{1});
  map.Add(std::uint16_t{1005});
  map.Add(std::uint8_t{1});
  map.Add(std::uint8_t{9});
  map.Add(std::uint8_t{1});
  map.Add(std::uint16_t{1201});
  map.Add(std::uint8_t{3});
  server.SendRaw(map.GetBytes());
  CLocalPlayerData& data = CPlayerController::GetInstance().PlayerData();
  ASSERT_TRUE(Pump([&] { return data.CurMapData.nMapID == 101; }));
  const ConstructData* c = nullptr;
  ASSERT_TRUE(data.CurMapData.GetConstructData(9, c));
  EXPECT_EQ(c->GetWidgetLv(1201), 3);
  EXPECT_TRUE(InGame());

  // A truncated login record changes nothing and crashes nothing.
  const std::uint32_t before = data.PlayerID();
  Bytes cut = LoginSuccess(77);
  cut.resize(20);
  cut[5] = 20;
  server.SendRaw(cut);
  ASSERT_TRUE(Pump([&] { return HasLogLine("message 5 dropped"); }));
  EXPECT_EQ(data.PlayerID(), before);
}

// A server-assigned id starts its own save; the local player's keys stay,
// through every way back to the login state.
TEST_F(GameLoginTest, ALoginUnderANewIdKeepsTheOldIdsKeys) {
  CLocalPlayerData& data = CPlayerController::GetInstance().PlayerData();
  StateStorage::SaveData<bool>(data.GuideKey(), true);
  data.ChangePlayerCoin(4321);
  EXPECT_TRUE(data.SavePlayerData());
  CGameMapManager::GetInstance().SaveMapData();
  auto keysOf = [](std::uint32_t id) {
    std::map<std::string, std::string> out;
    for (const std::string& k : engine::Preferences::Keys())
      if (KeyCarriesNumber(k, id)) out[k] = *engine::Preferences::GetString(k);
    return out;
  };
  const auto saved = keysOf(18888);
  ASSERT_GT(saved.size(), 5u);
  const std::int64_t coins = data.PlayerCoin();
  // A key of another kind that holds both numbers belongs to the player
  // with progress, even when the new id equals its other number.
  StateStorage::SaveData<std::int32_t>("18888**4242", 1);

  TestGameServer login, gate;
  login.Respond(QuillmarshGateMsg_PlayerApplyLoginGame,
                [&](const UMessage&) { return std::vector<Bytes>{GateAnswer(1, "127.0.0.1", gate.port())}; });
  gate.Respond(QuillmarshMsg_PLAYERLOGIN, [](const UMessage&) { return std::vector<Bytes>{LoginSuccess(4242)}; });
  PointLoginAt(login.port());
  gc().RequestLogin();
  ASSERT_TRUE(Pump([&] { return data.PlayerID() == 4242u; }));

  // Each way back to the login state: the cut-connection dialog, the
  // close-all dialog, a return to the hall.
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    if (way < 2) {
      UMessage m(way == 0 ? QuillmarshMsg_SERVERCUTCONNECT : QuillmarshMsg_GMCLOSETALLSERVER);
      gate.SendRaw(m.GetBytes());
      ASSERT_TRUE(Pump([&] { return ConfirmShows(way == 0 ? 1002 : 1004); }));
      // The new player's tutorial stands over the box: put it aside.
      if (CBaseUI* guide = CGameUIManager::GetInstance().GetGameUIObject(GameUIEnum::GuideUI)) guide->ShowUI(false);
      Click(CCustomDialog::CustomConfirmObj(), "ImageBG/ButtonOk");
      EXPECT_FALSE(InGame());
    } else {
      gc().AnyWhereBackToHallSceneUI(GameState_Enum::GameState_Login);
    }
    ASSERT_TRUE(StepUntil([&] { return InGame(); }));
    EXPECT_EQ(data.PlayerID(), 4242u);
    auto now = keysOf(18888);
    now.erase("18888**4242");
    EXPECT_EQ(now, saved);
    EXPECT_TRUE(StateStorage::HasKey("18888**4242"));
    // The new player is new: its start flags were written for it.
    EXPECT_TRUE(StateStorage::HasKey("StarLockState===4242"));
    if (way == 0) {
      ASSERT_TRUE(NetWorkClient::GetInstance().InitNetWork("127.0.0.1", gate.port()));
      ASSERT_TRUE(gate.WaitForAccepted(2));
    }
    if (way == 1) {
      ASSERT_TRUE(NetWorkClient::GetInstance().InitNetWork("127.0.0.1", gate.port()));
      ASSERT_TRUE(gate.WaitForAccepted(3));
    }
  }
  // A new start in local play is player 18888 again, with all of it.
  ASSERT_TRUE(Restart());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  EXPECT_EQ(CPlayerController::GetInstance().PlayerData().PlayerID(), 18888u);
  EXPECT_EQ(CPlayerController::GetInstance().PlayerData().PlayerCoin(), coins);
}

// A login server that repeats its gate answer, or answers unasked, costs
// one gate connect; the connect runs off the main thread.
TEST_F(GameLoginTest, ABurstOfGateAnswersCostsOneConnect) {
  TestGameServer login, gate;
  login.Respond(QuillmarshGateMsg_PlayerApplyLoginGame, [&](const UMessage&) {
    std::vector<Bytes> answers(20, GateAnswer(1, "127.0.0.1", gate.port()));
    return answers;
  });
  PointLoginAt(login.port());
  gc().RequestLogin();
  EXPECT_TRUE(gc().AwaitingGateAnswer());
  ASSERT_TRUE(login.WaitForFrames(1));
  // The frame that takes the answer begins the connect and goes on.
  ASSERT_TRUE(Pump([&] { return !gc().AwaitingGateAnswer(); }));
  ASSERT_TRUE(Pump([&] { return gate.Frames().size() == 1; }));
  Step(30);
  EXPECT_EQ(gate.Accepted(), 1);
  EXPECT_EQ(gate.Frames().size(), 1u);
  EXPECT_TRUE(gc().HavedGetGateServer());

  // Unasked, on the gate's own connection: ignored.
  TestGameServer elsewhere;
  gate.SendRaw(GateAnswer(1, "127.0.0.1", elsewhere.port()));
  ASSERT_TRUE(Pump([&] { return HasLogLine("a gate answer outside the login step is ignored"); }));
  Step(10);
  EXPECT_EQ(elsewhere.Accepted(), 0);
  EXPECT_TRUE(NetWorkClient::GetInstance().IsSameIpAndPort("127.0.0.1", gate.port()));
}

}  // namespace

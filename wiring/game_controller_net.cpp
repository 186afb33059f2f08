// The game controller's server part: the message handlers, the login and
// gate flow with its reconnect timers, the game-server messages and the
// account file. The shipped game never starts the login; all of it works
// against any server that speaks the frame format.
#include <filesystem>
#include <limits>

#include <fmt/format.h>

#include "core/emsg_enum.h"
#include "wiring/game_controller.h"
#include "core/game_define.h"
#include "core/game_main.h"
#include "wiring/game_scene_manger.h"
#include "core/msg_dispatcher.h"
#include "core/net_settings.h"
#include "core/net_work_client.h"
#include "core/single_time_base.h"
#include "core/state_storage.h"
#include "core/timer_manager.h"
#include "core/u_message.h"
#include "data/local_player_data.h"
#include "data/map_data.h"
#include "simulation/player_controller.h"
#include "engine/formats/ini_file.h"
#include "engine/log/log.h"
#include "engine/routines/routine.h"
#include "simulation/game_map_manager.h"
#include "ui/custom_dialog.h"

namespace {

// Paired by position with the handler table in RegisterMsgHandle: the first id goes to the first
// handler, and so on. A new message needs an entry at the same place in both, since the loop there
// runs over this table's length and indexes the other with it.
constexpr std::uint32_t kHandledIds[] = {
    QuillmarshMsg_SM_LOGINSERDISCONNECT, QuillmarshMsg_GMCLOSETALLSERVER, QuillmarshGateMsg_BackPlayerLoginGame,
    QuillmarshMsg_PLAYERLOGINSUCCESS,    QuillmarshMsg_BACKPLAYERLOGIN,   QuillmarshMsg_PLAYERLOGINFAILED,
    QuillmarshMsg_SERVERCUTCONNECT,      QuillmarshMsg_SM_PLAYERDISORRECONNECT, QuillmarshMsg_ROLELEAVEROOMSER,
    SimulatingMsg_SendMapConstructTaskData};

// The two parts are joined as they stand, with no separator added between them.
std::string AccountFilePath() { return GameDefine::AppPersistentDataPath() + GameDefine::AccountInfoFile; }

void BackToLogin(const std::any&) {
  CGameController::GetInstance().AnyWhereBackToHallSceneUI(GameState_Enum::GameState_Login);
}

// Sent as one byte in the visitor login, so the server depends on these values; platforms other
// than the two named here report 0.
std::uint8_t PlatformSign() {
#if defined(__APPLE__)
  return 1;
#elif defined(__ANDROID__)
  return 2;
#else
  return 0;
#endif
}

}  // namespace

CGameController::CGameController() {
  RegisterMsgHandle();
  LoadAccountConfig();
}

CGameController::~CGameController() {
  // The timer manager holds the timers too, so dropping our pointers would not stop them. Their
  // callbacks capture `this`, and the delete flag keeps them from being run on a destroyed
  // controller.
  if (LoginNetReconnectTimer) LoginNetReconnectTimer->SetDeleteFlag(true);
  if (ReconnectTimer) ReconnectTimer->SetDeleteFlag(true);
}

void CGameController::RegisterMsgHandle() {
  using Handler = bool (CGameController::*)(std::uint32_t, UMessage&);
  static constexpr Handler handlers[] = {
      &CGameController::HandleLoginServerDisconnectMsg, &CGameController::HandleCloseAllConnectMsg,
      &CGameController::HandleBackPlayerLoginGameMsg,   &CGameController::HandleBackLoginSuccessMsg,
      &CGameController::HandleBackLoginFailedMsg,       &CGameController::HandleBackLoginWhyFailedMsg,
      &CGameController::HandleBackServerCutConnectMsg,  &CGameController::HandleBackPlayerDisconnectionMsg,
      &CGameController::HandleLeaveGameLevelMsg,        &CGameController::HandleReceiveMapDatalMsg};
  auto& d = CMsgDispatcher::GetInstance();
  for (std::size_t i = 0; i < std::size(kHandledIds); ++i) {
    // Copied into the lambda by value, so each registration keeps its own handler after the loop
    // has moved on.
    const Handler h = handlers[i];
    // Through GetInstance: the handlers outlive any one controller in tests.
    d.RegMsgDictionary(kHandledIds[i], [h](std::uint32_t id, UMessage& m) { return (GetInstance().*h)(id, m); });
  }
}

// --- account file ---------------------------------------------------------------

void CGameController::LoadAccountConfig() {
  // Reset first, so that every early return below leaves 0 and not the id of an earlier load.
  nVisitorAccountId = 0;
  const std::string path = AccountFilePath();
  std::error_code ec;
  // No data path or no file yet is an ordinary first start, so it passes without a warning.
  if (GameDefine::AppPersistentDataPath().empty() || !std::filesystem::is_regular_file(path, ec)) return;
  engine::IniFile ini;
  if (!ini.Load(path)) return;
  const std::string v = ini.Get("Account", "VisitorAccountId", "0");
  char* end = nullptr;
  const unsigned long long n = std::strtoull(v.c_str(), &end, 10);
  // strtoull alone is too lenient: it stops at the first non-digit ("12ab" gives 12) and accepts a
  // minus sign by wrapping round. The end pointer and the sign test catch these, and the limit
  // refuses 4294967296, the first value too large for the 32-bit id. A number too long even for
  // strtoull comes back as its maximum and fails the same test.
  if (v.empty() || !end || *end != '\0' || v[0] == '-' || n > std::numeric_limits<std::uint32_t>::max()) {
    engine::Log::Warning("the account file holds no valid visitor account id; 0 is used");
    return;
  }
  nVisitorAccountId = static_cast<std::uint32_t>(n);
}

void CGameController::WriteAccountConfig() {
  const std::string path = AccountFilePath();
  engine::IniFile ini;
  std::error_code ec;
  // Keeps the sections this controller does not own (the social login's).
  if (std::filesystem::is_regular_file(path, ec) && !ini.Load(path)) {
    engine::Log::Error("the account file cannot be read; it is left as it is");
    return;
  }
  ini.Set("Account", "VisitorAccountId", std::to_string(nVisitorAccountId));
  if (!ini.Save(path)) engine::Log::Error("the account file cannot be written: " + path);
}

// --- login and gate -------------------------------------------------------------

bool CGameController::ConnectLoginServer() {
  std::string ip;
  int port = 0;
  if (GameMain* main = GameMain::Instance()) {
    ip = main->GetServerIP();
    port = main->GetServerPort();
  }
  // Address and port fall back separately: if GameMain gives an address but port 0, its address is
  // kept and only the port comes from the settings.
  if (ip.empty()) ip = NetSettings::Get().loginServerIp;
  if (port == 0) port = NetSettings::Get().loginServerPort;
  const bool connected = NetWorkClient::GetInstance().InitNetWork(ip, port);
  // Written on success as well as failure, so a successful connect also ends an earlier
  // reconnection state.
  bDisconnectReconnection = !connected;
  if (connected) {
    NetWorkClient::GetInstance().SendMsg(UMessage(QuillmarshGateMsg_PlayerApplyLoginGame));
    // Opens the step in which HandleBackPlayerLoginGameMsg accepts a single gate answer. Without
    // it the answer to the request just sent would be ignored.
    GetInstance().awaitingGateAnswer_ = true;
  } else engine::Log::Warning(fmt::format("Can not connect gateser! Ip:{0},Port:{1}", ip, port));
  return connected;
}

void CGameController::RequestLogin() {
  // An open socket skips the connect. The visitor login is sent from here only once a gate has
  // been reached before; on a first login it waits for the gate answer and goes out from
  // GateConnectDone.
  if (NetWorkClient::GetInstance().IsSocketConnected() || ConnectLoginServer()) {
    if (bHavedGetGateServer) RequestVisitorAccountLogin();
    return;
  }
  // One retry timer at most: further failed requests rely on the one already running, which tries
  // again every 3 seconds.
  if (!LoginNetReconnectTimer) {
    LoginNetReconnectTimer = std::make_shared<CTimerCirculateCall>(
        3.0f, [this](const std::vector<std::any>&) { LoginNetReconnectCallBack(); });
    CTimerManager::Instance().RegisterTimer(LoginNetReconnectTimer);
  }
}

void CGameController::LoginNetReconnectCallBack() {
  // A failed try leaves the timer running for the next round. After a success the pointer is
  // cleared as well, so that a later RequestLogin can start a new timer.
  if (ConnectLoginServer() && LoginNetReconnectTimer) {
    LoginNetReconnectTimer->SetDeleteFlag(true);
    LoginNetReconnectTimer.reset();
  }
}

void CGameController::RequestVisitorAccountLogin() {
  // The order of the fields is the message format: player id, device id, app version, platform
  // byte, then three strings that are sent empty but must still be there for the reader to stay in
  // step.
  UMessage msg(QuillmarshMsg_PLAYERLOGIN);
  msg.Add(GetPlayerID());
  msg.Add(NetSettings::Get().deviceId);
  GameMain* main = GameMain::Instance();
  msg.Add(main ? main->GetAppCodeVersion() : std::string());
  msg.Add(PlatformSign());
  for (int i = 0; i < 3; ++i) msg.Add(std::string());
  NetWorkClient::GetInstance().SendMsg(msg);
}

void CGameController::CheckConnectSeverState() {
  // While a reconnection is under way this does nothing, so calling it repeatedly neither restarts
  // the timer nor resets the count.
  if (bDisconnectReconnection) return;
  if (GameState > GameState_Enum::GameState_Login && !NetWorkClient::GetInstance().IsSocketConnected()) {
    bDisconnectReconnection = true;
    NetWorkClient::GetInstance().CloseNetwork();
    CCustomDialog::OpenCustomWaitUI(std::string("网络正在尝试第1次重连..."));
    engine::Log::Info("socket disconnect server");
  }
  if (bDisconnectReconnection) {
    nReconnectTimes = 1;
    // Flags the old timer before its pointer is replaced; otherwise the manager would go on
    // running both.
    if (ReconnectTimer) ReconnectTimer->SetDeleteFlag(true);
    ReconnectTimer = std::make_shared<CTimerCirculateCall>(
        5.0f, [this](const std::vector<std::any>&) { ReconnectTimerCallBack(); });
    CTimerManager::Instance().RegisterTimer(ReconnectTimer);
  }
}

void CGameController::ReconnectTimerCallBack() {
  // The count starts at 1 because CheckConnectSeverState has already announced attempt 1, so the
  // first tick, 5 seconds later, shows attempt 2.
  ++nReconnectTimes;
  if (NetWorkClient::GetInstance().IsSocketConnected()) return;
  CCustomDialog::OpenCustomWaitUI(fmt::format("网络正在尝试第{0}次重连...", nReconnectTimes));
  engine::Log::Info(" Reconnecting GateServer ....");
  // A failure returns with the timer and the wait screen still in place, and the next tick tries
  // again.
  if (!NetWorkClient::GetInstance().Reconnect()) return;
  RequestLogin();
  if (ReconnectTimer) {
    ReconnectTimer->SetDeleteFlag(true);
    ReconnectTimer.reset();
  }
  CCustomDialog::CloseCustomWaitUI();
  // Lets CheckConnectSeverState notice the next lost connection, which it passes over while this
  // is set.
  bDisconnectReconnection = false;
}

// --- pause, resume and game servers -----------------------------------------------

void CGameController::NotifyAppBackStateToGameServer(bool bInBack) {
  // Tells the server about pause and resume only past the login state and over a live connection;
  // during a reconnection it is skipped and not queued.
  if (bDisconnectReconnection || GameState <= GameState_Enum::GameState_Login ||
      !NetWorkClient::GetInstance().IsSocketConnected())
    return;
  UMessage msg(QuillmarshMsg_APPBACKSTATENOTIFYGAMESERVER);
  msg.Add(GetPlayerID());
  msg.Add(bInBack);
  SendMsgToGameServer(msg);
}

void CGameController::CheckSocketConnectedState() {
  if (bDisconnectReconnection || GameState != GameState_Enum::GameState_Game ||
      NetWorkClient::GetInstance().IsSocketConnected())
    return;
  UMessage msg(QuillmarshMsg_BEGIN);
  msg.Add(GetPlayerID());
  // The socket is down, so this sends nothing; it marks the check.
  NetWorkClient::GetInstance().SendMsg(msg);
}

bool CGameController::SendMsgToGameServer(UMessage& msg) {
  // The id is 0 until StartGame sets one, so game-server messages are dropped before that; 2 is
  // the lowest id let through.
  if (nGameServerID < 2) {
    engine::Log::Warning(fmt::format("GameServerID is not valid{0}", nGameServerID));
    return false;
  }
  // Writes the server id into the caller's message, which is why the message is taken by non-const
  // reference.
  msg.SetBaseMsgType(nGameServerID);
  return NetWorkClient::GetInstance().SendMsg(msg);
}

void CGameController::RequestGameServerLogin() {
  UMessage msg(GameMsg_Login);
  msg.Add(GetPlayerID());
  msg.Add(nServerRoomID);
  SendMsgToGameServer(msg);
}

void CGameController::RequestGameEixtBattle() {
  UMessage msg(QuillmarshMsg_CM_PLAYERLEAVEROOMSER);
  msg.Add(GetPlayerID());
  SendMsgToGameServer(msg);
}

bool CGameController::StartGame(std::uint8_t GameServerId, std::uint32_t ServerRoomId, std::uint16_t ServerLevelId) {
  // Stored before the game is entered, so code that runs on the way in already finds the new
  // server, room and level.
  nGameServerID = GameServerId;
  nServerRoomID = ServerRoomId;
  nServerLevelID = ServerLevelId;
  if (GameMain* main = GameMain::Instance()) main->StopAllRoutines();
  AnyWhereBackToHallSceneUI(GameState_Enum::GameState_Game);
  return true;
}

// --- saving to the server ----------------------------------------------------------

void CGameController::SaveGameData() {
  CLocalPlayerData& data = CPlayerController::GetInstance().PlayerData();
  // Only the presence of the key counts, not its value; EnterGameState writes the same key when it
  // marks the guide as done.
  if (data.GuideKey().empty() || !StateStorage::HasKey(data.GuideKey())) return;
  RequestSaveRoleDataMsg(&data);
  RequestSaveTaskDataMsg(&data.TaskIdList());
  std::vector<ConstructData> buildings;
  CGameMapManager::GetInstance().GetAllBuildingFurnituer(buildings);
  // Each building is its own message and the results are not looked at, so one that cannot be sent
  // does not hold back the others.
  for (const ConstructData& b : buildings) RequestSaveBuildingDataMsg(&b);
}

bool CGameController::RequestSaveRoleDataMsg(const CLocalPlayerData* PlayerData) {
  if (!PlayerData) return false;
  const std::uint32_t diamonds = PlayerData->PlayerDiamond();
  UMessage msg(SimulatingMsg_UpdateRoleDataToSvr);
  msg.Add(GetPlayerID());
  // The coins always travel as a signed 64-bit field. The width written here is part of the
  // format, so a change of the member's type must not change it.
  msg.Add(static_cast<std::int64_t>(PlayerData->PlayerCoin()));
  msg.Add(diamonds);
  return NetWorkClient::GetInstance().SendMsg(msg);
}

bool CGameController::RequestSaveTaskDataMsg(const std::vector<std::uint16_t>* TaskIDList) {
  if (!TaskIDList) return false;
  // The count is sent as one byte: 255 ids still fit, while 256 would be cast to 0 and leave the
  // reader with ids it was not told about.
  if (TaskIDList->size() > 255) {
    engine::Log::Error(fmt::format("task save not sent: {0} task ids do not fit the one-byte count", TaskIDList->size()));
    return false;
  }
  UMessage msg(SimulatingMsg_ChangeMapCstTaskData);
  msg.Add(GetPlayerID());
  msg.Add(CPlayerController::GetInstance().PlayerData().PlayerCurMapID());
  // Task lists and buildings share one message id, and this byte tells them apart: 1 here, 3 in
  // RequestSaveBuildingDataMsg.
  msg.Add(std::uint8_t{1});
  msg.Add(static_cast<std::uint8_t>(TaskIDList->size()));
  for (std::uint16_t id : *TaskIDList) msg.Add(id);
  return NetWorkClient::GetInstance().SendMsg(msg);
}

bool CGameController::RequestSaveBuildingDataMsg(const ConstructData* BuildingData) {
  if (!BuildingData) return false;
  if (BuildingData->WidgetDataMap.size() > 255) {
    engine::Log::Error(fmt::format("building {0} save not sent: {1} furniture entries do not fit the one-byte count",
                                   BuildingData->nCstId, BuildingData->WidgetDataMap.size()));
    return false;
  }
  UMessage msg(SimulatingMsg_ChangeMapCstTaskData);
  msg.Add(GetPlayerID());
  msg.Add(CPlayerController::GetInstance().PlayerData().PlayerCurMapID());
  msg.Add(std::uint8_t{3});
  msg.Add(BuildingData->nCstId);
  msg.Add(static_cast<std::uint8_t>(BuildingData->WidgetDataMap.size()));
  // Each entry is written as item then level, so a count of 2 is followed by four values.
  for (const auto& [item, level] : BuildingData->WidgetDataMap) {
    msg.Add(item);
    msg.Add(level);
  }
  return NetWorkClient::GetInstance().SendMsg(msg);
}

// --- handlers -----------------------------------------------------------------

bool CGameController::HandleLoginServerDisconnectMsg(std::uint32_t, UMessage&) {
  CCustomDialog::CloseCustomWaitUI();
  CCustomDialog::OpenCustomConfirmUI(1021u, nullptr);
  return true;
}

bool CGameController::HandleCloseAllConnectMsg(std::uint32_t, UMessage&) {
  CCustomDialog::OpenCustomConfirmUI(1004u, BackToLogin);
  return true;
}

bool CGameController::HandleBackPlayerLoginGameMsg(std::uint32_t, UMessage& msg) {
  // One answer per login request: a server repeating it, or answering
  // unasked, must not make the game hop from address to address.
  if (!awaitingGateAnswer_) {
    engine::Log::Warning("a gate answer outside the login step is ignored");
    return true;
  }
  // Closed before anything else is done with the answer, so a repeat is refused even while the
  // gate connect is still under way.
  awaitingGateAnswer_ = false;
  const std::uint8_t ok = msg.ReadByte();
  std::string ip;
  std::int32_t port = 0;
  // Address and port are read only after a non-zero first byte; a refusal is treated as carrying
  // neither.
  if (ok != 0) {
    ip = msg.ReadString();
    port = msg.ReadInt();
  }
  // The login server's connection ends here whether or not a gate was given, since the same client
  // goes on to connect to the gate.
  NetWorkClient::GetInstance().CloseNetwork();
  if (ok == 0) {
    engine::Log::Warning("Can not get gateser ip and port!");
    GateConnectDone(false);
    return true;
  }
  engine::Log::Info(fmt::format("Get gateSer Ip:{0},Port:{1}", ip, port));
  // Off the main thread; the gate must be a numeric IPv4 address.
  NetWorkClient::GetInstance().BeginInitNetWork(ip, port, [](bool connected) {
    if (!connected) engine::Log::Warning("Can not connect gateser!");
    // Runs when the connect has finished, so it asks for the controller that is current then and
    // keeps no pointer to this one.
    GetInstance().GateConnectDone(connected);
  });
  return true;
}

void CGameController::GateConnectDone(bool connected) {
  if (connected) {
    // Stays set, so that a later RequestLogin over an open connection sends the visitor login
    // straight away.
    bHavedGetGateServer = true;
    RequestVisitorAccountLogin();
    return;
  }
  CCustomDialog::CloseCustomWaitUI();
  CCustomDialog::OpenCustomConfirmUI(1005u, nullptr);
}

bool CGameController::HandleBackLoginSuccessMsg(std::uint32_t, UMessage& msg) {
  CLocalPlayerData& data = CPlayerController::GetInstance().PlayerData();
  data.ReadPlayerData(msg);
  // The id the server sent replaces the stored one and is written out, so the next start reads it
  // back in LoadAccountConfig. It has to follow ReadPlayerData, which fills the id in.
  nVisitorAccountId = data.PlayerID();
  WriteAccountConfig();
  CCustomDialog::CloseCustomWaitUI();
  return true;
}

bool CGameController::HandleBackLoginFailedMsg(std::uint32_t, UMessage& msg) {
  CCustomDialog::CloseCustomWaitUI();
  // The wait screen closes for every answer, but only code 1 brings up a dialog.
  if (msg.ReadByte() == 1) CCustomDialog::OpenCustomConfirmUI(1001u, nullptr);
  return true;
}

bool CGameController::HandleBackLoginWhyFailedMsg(std::uint32_t, UMessage& msg) {
  if (msg.ReadByte() == 1) CCustomDialog::OpenCustomConfirmUI(1003u, nullptr);
  return true;
}

bool CGameController::HandleBackServerCutConnectMsg(std::uint32_t, UMessage&) {
  // Saved before the dialog opens, because its callback leads back to the login.
  WriteAccountConfig();
  CCustomDialog::OpenCustomConfirmUI(1002u, BackToLogin);
  return false;
}

bool CGameController::HandleBackPlayerDisconnectionMsg(std::uint32_t, UMessage& msg) {
  // Steps over the fields in the order byte, byte, 32-bit, byte; none of the values is used.
  msg.ReadByte();
  msg.ReadByte();
  msg.ReadUInt();
  msg.ReadByte();
  return true;
}

bool CGameController::HandleLeaveGameLevelMsg(std::uint32_t, UMessage& msg) {
  const std::uint32_t id = msg.ReadUInt();
  const std::int8_t result = msg.ReadSByte();
  // Both fields are read before this test. An answer for another player is reported as not
  // handled; for this player only a negative result opens the dialog.
  if (id != GetPlayerID()) return false;
  if (result < 0) CCustomDialog::OpenCustomConfirmUI(1007u, nullptr);
  return true;
}

bool CGameController::HandleReceiveMapDatalMsg(std::uint32_t, UMessage& msg) {
  // Skips the leading 32-bit field so that ReadMapData starts at its own first one.
  msg.ReadUInt();
  CLocalPlayerData& data = CPlayerController::GetInstance().PlayerData();
  data.ReadMapData(msg);
  if (GameState == GameState_Enum::GameState_Game) return true;
  // Set before the switch, so a second map message arriving while the scene loads only updates the
  // data and does not start another switch.
  GameState = GameState_Enum::GameState_Game;
  CGameSceneManger::GetInstance().SwitchScene(
      data.PlayerCurMapID(), [](GameState_Enum s, std::int32_t m) { GetInstance().LoadSceneFinishCallBack(s, m); });
  return true;
}

// The network facade the game uses: one GameSocket, the last server address,
// sending, closing, and handing the queued messages to the dispatcher.
//
//   auto& net = NetWorkClient::GetInstance();
//   if (net.InitNetWork(ip, port)) net.SendMsg(UMessage(QuillmarshGateMsg_PlayerApplyLoginGame));
//   net.BeginInitNetWork(ip, port, [](bool ok) { ... });   // connects off the main thread
//   net.Update();   // once per frame: a finished connect's callback, then
//                   // ProcessPacket -> CMsgDispatcher
//
// Main thread only. SendMsg answers false when nothing was sent. InitNetWork
// with the address it is connected to answers true without reconnecting
// while the connection is alive; after a loss it connects again. The
// remembered address survives CloseNetwork, so Reconnect reaches it again.
// A frame dispatches at most MaxDispatchPerFrame messages and stops early
// once DispatchBudgetMs have passed; the rest wait, in order, for the next
// frames. The connection is closed before the facade goes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game_socket.h"
#include "core/u_message.h"

class NetWorkClient {
 public:
  static constexpr std::size_t MaxDispatchPerFrame = 64;
  static constexpr double DispatchBudgetMs = 4.0;

  NetWorkClient() = default;
  ~NetWorkClient();
  NetWorkClient(const NetWorkClient&) = delete;
  NetWorkClient& operator=(const NetWorkClient&) = delete;

  static NetWorkClient& GetInstance();
  // Tests: closes and forgets everything.
  static void ResetInstance();

  bool InitNetWork(const std::string& _serverIp, int _serverPort);
  // InitNetWork without the wait: `done` runs on the main thread, from
  // Update, once the connect is over (a connect begun later, or a
  // CloseNetwork, drops it unrun).
  void BeginInitNetWork(const std::string& _serverIp, int _serverPort, std::function<void(bool)> done);
  bool IsConnecting() const { return uNetSocket && uNetSocket->IsConnecting(); }
  bool Reconnect();
  bool SendMsg(const UMessage& _msg);
  bool SendMsg(std::vector<std::uint8_t> bytedata);
  void CloseNetwork();
  bool IsSocketConnected() const { return uNetSocket && uNetSocket->Connected(); }
  bool IsSameIpAndPort(const std::string& ip, int port) const;
  bool CheckSocketConnected();
  void Update();
  void ProcessPacket();
  int GetCacheMessageCount() const;
  bool HasSocket() const { return uNetSocket != nullptr; }

 private:
  std::unique_ptr<GameSocket> uNetSocket;
  bool IsConnectServer = false;
  std::string strConnectIp;
  int iConnectPort = 0;
  std::string pendingIp_;
  int pendingPort_ = 0;
  std::function<void(bool)> pendingDone_;
};

// Holder of two handlers of a loading stage that nothing registers.
class CLoadingMsgHandle {
 public:
  void InitMsgRegister() {}
  bool Handle_LoadingMsg(std::uint32_t, UMessage&) { return true; }
  bool Handle_LevelMsg(std::uint32_t, UMessage&) { return true; }
};

// The network facade the game uses: one GameSocket, the last server address,
// sending, closing, and handing the queued messages to the dispatcher.
//
//   auto& net = NetWorkClient::GetInstance();
//   if (net.InitNetWork(ip, port)) net.SendMsg(UMessage(QuillmarshGateMsg_PlayerApplyLoginGame));
//   net.Update();   // once per frame: ProcessPacket -> CMsgDispatcher
//
// Main thread only. SendMsg answers false when nothing was sent. InitNetWork
// with the address it is connected to answers true without reconnecting
// while the connection is alive; after a loss it connects again. The
// remembered address survives CloseNetwork, so Reconnect reaches it again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/game_socket.h"
#include "core/u_message.h"

class NetWorkClient {
 public:
  static NetWorkClient& GetInstance();
  // Tests: closes and forgets everything.
  static void ResetInstance();

  bool InitNetWork(const std::string& _serverIp, int _serverPort);
  bool Reconnect();
  bool SendMsg(const UMessage& _msg);
  bool SendMsg(std::vector<std::uint8_t> bytedata);
  void CloseNetwork();
  bool IsSocketConnected() const { return uNetSocket && uNetSocket->Connected(); }
  bool IsSameIpAndPort(const std::string& ip, int port) const;
  bool CheckSocketConnected();
  void Update() { ProcessPacket(); }
  void ProcessPacket();
  int GetCacheMessageCount() const;
  bool HasSocket() const { return uNetSocket != nullptr; }

 private:
  std::unique_ptr<GameSocket> uNetSocket;
  bool IsConnectServer = false;
  std::string strConnectIp;
  int iConnectPort = 0;
};

// Holder of two handlers of a loading stage that nothing registers.
class CLoadingMsgHandle {
 public:
  void InitMsgRegister() {}
  bool Handle_LoadingMsg(std::uint32_t, UMessage&) { return true; }
  bool Handle_LevelMsg(std::uint32_t, UMessage&) { return true; }
};

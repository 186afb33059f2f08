#include "core/net_work_client.h"

#include <fmt/format.h>

#include "core/msg_dispatcher.h"
#include "engine/log/log.h"

namespace {
std::unique_ptr<NetWorkClient>& Instance() {
  static std::unique_ptr<NetWorkClient> c;
  return c;
}
}  // namespace

NetWorkClient& NetWorkClient::GetInstance() {
  auto& c = Instance();
  if (!c) c = std::make_unique<NetWorkClient>();
  return *c;
}

void NetWorkClient::ResetInstance() { Instance().reset(); }

bool NetWorkClient::IsSameIpAndPort(const std::string& ip, int port) const {
  return port != 0 && !ip.empty() && ip == strConnectIp && port == iConnectPort;
}

bool NetWorkClient::InitNetWork(const std::string& _serverIp, int _serverPort) {
  if (_serverIp.empty() || _serverPort == 0) return false;
  if (!uNetSocket) uNetSocket = std::make_unique<GameSocket>();
  if (IsConnectServer && IsSameIpAndPort(_serverIp, _serverPort) && uNetSocket->Connected()) return true;
  IsConnectServer = uNetSocket->ConnectServer(_serverIp, _serverPort);
  if (!IsConnectServer) return false;
  strConnectIp = _serverIp;
  iConnectPort = _serverPort;
  return true;
}

bool NetWorkClient::Reconnect() {
  if (!uNetSocket) uNetSocket = std::make_unique<GameSocket>();
  if (strConnectIp.empty() || iConnectPort == 0) return false;
  IsConnectServer = uNetSocket->ConnectServer(strConnectIp, iConnectPort);
  return IsConnectServer;
}

bool NetWorkClient::SendMsg(const UMessage& _msg) { return uNetSocket && uNetSocket->Send(_msg); }

bool NetWorkClient::SendMsg(std::vector<std::uint8_t> bytedata) {
  return uNetSocket && uNetSocket->Send(std::move(bytedata));
}

void NetWorkClient::CloseNetwork() {
  if (uNetSocket) uNetSocket->close();
  uNetSocket.reset();
  IsConnectServer = false;
}

bool NetWorkClient::CheckSocketConnected() { return uNetSocket && uNetSocket->CheckSocketConnected(); }

void NetWorkClient::ProcessPacket() {
  if (!uNetSocket || !uNetSocket->Connected() || uNetSocket->GetMessageCount() == 0) return;
  auto messages = uNetSocket->CopyMessage();
  for (auto& m : messages) {
    if (auto* msg = dynamic_cast<UMessage*>(m.get())) CMsgDispatcher::GetInstance().MsgDispatch(msg->GetMsgType(), *msg);
    else engine::Log::Error("message is Not a UMessage !");
  }
}

int NetWorkClient::GetCacheMessageCount() const {
  return IsSocketConnected() ? uNetSocket->GetMessageCount() : 0;
}

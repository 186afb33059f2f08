/*
 * Keeps one socket and drives it from the main thread: a connect either waits in InitNetWork or
 * Reconnect, or is begun and later finished by Update. The address is remembered only after a
 * connect succeeds, and Reconnect relies on that. Update settles a finished connect first and then
 * dispatches queued messages, so the connect callback runs ahead of that frame's messages.
 */
#include "core/net_work_client.h"

#include <chrono>
#include <optional>

#include <fmt/format.h>

#include "core/msg_dispatcher.h"
#include "core/single_instance.h"
#include "engine/log/log.h"

// The socket's thread feeds the dispatcher: it goes with the workers.
NetWorkClient& NetWorkClient::GetInstance() {
  return SingleInstance<NetWorkClient>::Get(&NetWorkClient::ResetInstance, ResetStage::Worker);
}

NetWorkClient::~NetWorkClient() { CloseNetwork(); }

void NetWorkClient::ResetInstance() {
  // Closed first: a message arriving now must find the facade whole.
  if (NetWorkClient* c = SingleInstance<NetWorkClient>::Existing()) c->CloseNetwork();
  // unique_ptr::reset clears its pointer before destroying, so a GetInstance call during a close
  // inside the destructor would build a second facade; with the close done above, the destructor
  // finds no socket left.
  SingleInstance<NetWorkClient>::Drop();
}

bool NetWorkClient::IsSameIpAndPort(const std::string& ip, int port) const {
  return port != 0 && !ip.empty() && ip == strConnectIp && port == iConnectPort;
}

bool NetWorkClient::InitNetWork(const std::string& _serverIp, int _serverPort) {
  if (_serverIp.empty() || _serverPort == 0) return false;
  if (!uNetSocket) uNetSocket = std::make_unique<GameSocket>();
  pendingDone_ = nullptr;
  // IsConnectServer only records how the last connect ended and stays true after a loss, so the
  // socket is asked as well.
  if (IsConnectServer && IsSameIpAndPort(_serverIp, _serverPort) && uNetSocket->Connected()) return true;
  IsConnectServer = uNetSocket->ConnectServer(_serverIp, _serverPort);
  if (!IsConnectServer) return false;
  strConnectIp = _serverIp;
  iConnectPort = _serverPort;
  return true;
}

void NetWorkClient::BeginInitNetWork(const std::string& _serverIp, int _serverPort, std::function<void(bool)> done) {
  pendingDone_ = nullptr;
  if (_serverIp.empty() || _serverPort == 0) {
    if (done) done(false);
    return;
  }
  if (!uNetSocket) uNetSocket = std::make_unique<GameSocket>();
  // Blocks InitNetWork's already-connected shortcut until Update has the result; the pending
  // address stays apart, so a failed attempt leaves Reconnect its earlier target.
  IsConnectServer = false;
  pendingIp_ = _serverIp;
  pendingPort_ = _serverPort;
  pendingDone_ = std::move(done);
  uNetSocket->BeginConnectServer(_serverIp, _serverPort);
}

void NetWorkClient::Update() {
  if (uNetSocket) {
    if (const std::optional<bool> r = uNetSocket->PollConnect()) {
      IsConnectServer = *r;
      if (*r) {
        strConnectIp = pendingIp_;
        iConnectPort = pendingPort_;
      }
      // Taken first: the callback may begin another connect.
      if (auto done = std::move(pendingDone_)) done(*r);
    }
  }
  ProcessPacket();
}

bool NetWorkClient::Reconnect() {
  if (!uNetSocket) uNetSocket = std::make_unique<GameSocket>();
  if (strConnectIp.empty() || iConnectPort == 0) return false;
  pendingDone_ = nullptr;
  IsConnectServer = uNetSocket->ConnectServer(strConnectIp, iConnectPort);
  return IsConnectServer;
}

bool NetWorkClient::SendMsg(const UMessage& _msg) { return uNetSocket && uNetSocket->Send(_msg); }

bool NetWorkClient::SendMsg(std::vector<std::uint8_t> bytedata) {
  return uNetSocket && uNetSocket->Send(std::move(bytedata));
}

void NetWorkClient::CloseNetwork() {
  pendingDone_ = nullptr;
  if (uNetSocket) uNetSocket->close();
  uNetSocket.reset();
  IsConnectServer = false;
}

bool NetWorkClient::CheckSocketConnected() { return uNetSocket && uNetSocket->CheckSocketConnected(); }

void NetWorkClient::ProcessPacket() {
  if (!uNetSocket || !uNetSocket->Connected() || uNetSocket->GetMessageCount() == 0) return;
  // Taken one by one: a handler may close the network (and drop the queue
  // with the rest), and the frame's budget may run out.
  const auto start = std::chrono::steady_clock::now();
  // With 100 short messages waiting, 64 go out in this frame and 36 in the next.
  for (std::size_t n = 0; n < MaxDispatchPerFrame; ++n) {
    // The first message skips the clock check, so even a tiny budget lets one through; a slow
    // handler is not interrupted, it only ends the batch after itself.
    if (n > 0 && std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() >=
                     DispatchBudgetMs)
      break;
    if (!uNetSocket) break;
    auto taken = uNetSocket->CopyMessage(1);
    if (taken.empty()) break;
    if (auto* msg = dynamic_cast<UMessage*>(taken.front().get()))
      CMsgDispatcher::GetInstance().MsgDispatch(msg->GetMsgType(), *msg);
    else engine::Log::Error("message is Not a UMessage !");
  }
}

int NetWorkClient::GetCacheMessageCount() const {
  return IsSocketConnected() ? uNetSocket->GetMessageCount() : 0;
}

// Routes each received message to the one handler registered for its id.
//
//   CMsgDispatcher::GetInstance().RegMsgDictionary(QuillmarshMsg_PLAYERLOGINSUCCESS,
//       [](std::uint32_t id, UMessage& msg) { ...; return true; });
//   CMsgDispatcher::GetInstance().MsgDispatch(id, msg);   // from NetWorkClient::ProcessPacket
//
// Main thread only (the TCP client hands messages over in the frame loop).
// An id without a handler is ignored. A handler that reads past the end of
// its message (or meets any other malformed field) has the message dropped
// with a log line; the game carries on.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "core/u_message.h"

class CMsgDispatcher {
 public:
  using CallBack = std::function<bool(std::uint32_t, UMessage&)>;

  static CMsgDispatcher& GetInstance();
  // The hand-over (and tests): a fresh dispatcher on the next GetInstance().
  static void ResetInstance();

  // Replaces a handler already registered for the id; always true.
  bool RegMsgDictionary(std::uint32_t _msgtype, CallBack _fun);
  bool UnRegMsgDictionary(std::uint32_t _msgtype);
  void MsgDispatch(std::uint32_t _msgtype, UMessage& _msg);
  bool HasHandler(std::uint32_t _msgtype) const { return msgDictionary.count(_msgtype) != 0; }

 private:
  std::map<std::uint32_t, CallBack> msgDictionary;
};

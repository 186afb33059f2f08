#include "core/msg_dispatcher.h"

#include <fmt/format.h>

#include "core/single_instance.h"
#include "engine/log/log.h"

CMsgDispatcher& CMsgDispatcher::GetInstance() {
  return SingleInstance<CMsgDispatcher>::Get(&CMsgDispatcher::ResetInstance);
}

void CMsgDispatcher::ResetInstance() { SingleInstance<CMsgDispatcher>::Drop(); }

bool CMsgDispatcher::RegMsgDictionary(std::uint32_t _msgtype, CallBack _fun) {
  if (!_fun) {
    engine::Log::Error(fmt::format("MsgRegError: no handler given for message {0}", _msgtype));
    return true;
  }
  msgDictionary[_msgtype] = std::move(_fun);
  return true;
}

bool CMsgDispatcher::UnRegMsgDictionary(std::uint32_t _msgtype) {
  msgDictionary.erase(_msgtype);
  return true;
}

void CMsgDispatcher::MsgDispatch(std::uint32_t _msgtype, UMessage& _msg) {
  auto it = msgDictionary.find(_msgtype);
  if (it == msgDictionary.end()) return;
  // A copy: a handler may register or remove handlers while it runs.
  CallBack handler = it->second;
  try {
    handler(_msgtype, _msg);
  } catch (const UMessageReadError& e) {
    engine::Log::Warning(fmt::format("message {0} dropped: {1}", _msgtype, e.what()));
  } catch (const std::exception& e) {
    engine::Log::Warning(fmt::format("message {0} dropped: its handler failed: {1}", _msgtype, e.what()));
  }
}

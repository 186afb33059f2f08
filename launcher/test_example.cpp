#include "launcher/test_example.h"

#include <fmt/format.h>

#include "core/net_work_client.h"
#include "engine/application/application.h"
#include "engine/log/log.h"

namespace {

// A peer's text in the log: control characters would forge log lines.
std::string Printable(const std::string& s) {
  std::string out;
  for (char c : s) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c;
  return out;
}

}  // namespace

void testExample::Start() {
  // The desktop window is portrait and does not rotate, so the orientation
  // rules have nothing to set.
  if (engine::Application::internetReachability() == engine::NetworkReachability::ReachableViaLocalAreaNetwork)
    engine::Log::Info("当前用的是wifi");
}

void testExample::OnDestroy() { NetWorkClient::GetInstance().CloseNetwork(); }

bool testExample::RoleLoginMsg(std::uint32_t, UMessage& _msg) {
  const std::int32_t id = _msg.ReadInt();
  const std::string text = _msg.ReadString();
  engine::Log::Info(fmt::format("玩家ID:{0}{1}", id, Printable(text)));
  return true;
}

void testExample::testadd(int a, int b) {
  engine::Log::Info(fmt::format("a+b ={0}", static_cast<long long>(a) + b));
}

#include "core/net_settings.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "core/game_define.h"
#include "core/single_instance.h"
#include "engine/formats/ini_file.h"

namespace {

// Read from the file on the first Get, kept until the reset.
std::optional<NetSettings>& Current() { return SingleInstance<std::optional<NetSettings>>::Get(&NetSettings::Reset); }

NetSettings Read() {
  NetSettings s;
  engine::IniFile ini;
  const std::string path = GameDefine::AppPersistentDataPath() + NetSettings::FileName;
  std::error_code ec;
  std::string port;
  if (std::filesystem::is_regular_file(path, ec) && ini.Load(path)) {
    s.loginServerIp = ini.Get("Net", "LoginServerIp", "");
    port = ini.Get("Net", "LoginServerPort", "");
    s.deviceId = ini.Get("Net", "DeviceId", "");
  }
  if (const char* v = std::getenv("FIRESTATION_LOGIN_SERVER"); v && *v) s.loginServerIp = v;
  if (const char* v = std::getenv("FIRESTATION_LOGIN_PORT"); v && *v) port = v;
  if (const char* v = std::getenv("FIRESTATION_DEVICE_ID"); v && *v) s.deviceId = v;
  if (!port.empty()) {
    char* end = nullptr;
    const long p = std::strtol(port.c_str(), &end, 10);
    if (end && *end == '\0' && p > 0 && p < 65536) s.loginServerPort = static_cast<int>(p);
  }
  return s;
}

}  // namespace

const NetSettings& NetSettings::Get() {
  auto& s = Current();
  if (!s) s = Read();
  return *s;
}

void NetSettings::Set(NetSettings settings) { Current() = std::move(settings); }

void NetSettings::Reset() { SingleInstance<std::optional<NetSettings>>::Drop(); }

#include "services/pay_platform_define.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "core/game_define.h"
#include "core/single_instance.h"
#include "engine/formats/ini_file.h"
#include "engine/log/log.h"

namespace {

// Read from the file on the first Get, kept until the reset.
std::optional<PayPlatformDefine>& Current() { return SingleInstance<std::optional<PayPlatformDefine>>::Get(&PayPlatformDefine::Reset); }

PayPlatformDefine Read() {
  namespace fs = std::filesystem;
  PayPlatformDefine s;
  const std::string path = GameDefine::AppPersistentDataPath() + PayPlatformDefine::FileName;
  std::error_code ec;
  if (fs::is_regular_file(path, ec)) {
    engine::IniFile ini;
    if (ini.Load(path)) {
      s.WXAPPID = ini.Get("WeChat", "AppId", "");
      s.WXMCH_ID = ini.Get("WeChat", "MchId", "");
      s.ApiBase = ini.Get("WeChat", "ApiBase", "");
      const std::string timeout = ini.Get("WeChat", "TimeoutSeconds", "");
      if (!timeout.empty()) {
        char* end = nullptr;
        const double t = std::strtod(timeout.c_str(), &end);
        if (end && *end == '\0' && t > 0 && t <= 60) s.TimeoutSeconds = t;
      }
      const fs::perms p = fs::status(path, ec).permissions();
      const bool ownerOnly = !ec && (p & (fs::perms::group_all | fs::perms::others_all)) == fs::perms::none;
      const std::string secret = ini.Get("WeChat", "AppSecret", ""), key = ini.Get("WeChat", "ApiKey", "");
      if (ownerOnly) {
        s.WXAppSECRET = secret;
        s.WxApiKey = key;
      } else if (!secret.empty() || !key.empty()) {
        engine::Log::Warning(std::string(PayPlatformDefine::FileName) +
                             " can be read by others: its secrets are not used");
      }
    }
  }
  auto env = [](const char* name, std::string& field) {
    if (const char* v = std::getenv(name); v && *v) field = v;
  };
  env("FIRESTATION_WX_APPID", s.WXAPPID);
  env("FIRESTATION_WX_APPSECRET", s.WXAppSECRET);
  env("FIRESTATION_WX_MCHID", s.WXMCH_ID);
  env("FIRESTATION_WX_APIKEY", s.WxApiKey);
  env("FIRESTATION_WX_API_BASE", s.ApiBase);
  while (!s.ApiBase.empty() && s.ApiBase.back() == '/') s.ApiBase.pop_back();
  return s;
}

}  // namespace

const PayPlatformDefine& PayPlatformDefine::Get() {
  auto& s = Current();
  if (!s) s = Read();
  return *s;
}

void PayPlatformDefine::Set(PayPlatformDefine settings) { Current() = std::move(settings); }

void PayPlatformDefine::Reset() { SingleInstance<std::optional<PayPlatformDefine>>::Drop(); }

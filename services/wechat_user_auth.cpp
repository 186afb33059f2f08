#include "services/wechat_user_auth.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/game_define.h"
#include "core/single_instance.h"
#include "engine/formats/ini_file.h"
#include "engine/log/log.h"
#include "engine/net/http_client.h"
#include "services/pay_platform_define.h"

namespace fs = std::filesystem;

namespace {

std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// A JSON object as a flat text map; anything else gives an empty map.
std::map<std::string, std::string> JsonMap(const std::string& text) {
  std::map<std::string, std::string> out;
  const nlohmann::json j = nlohmann::json::parse(Trim(text), nullptr, false);
  if (!j.is_object()) return out;
  for (const auto& [key, value] : j.items())
    out[key] = value.is_string() ? value.get<std::string>() : value.dump();
  return out;
}

// The answer's body, or "" when the request failed (logged without the query).
std::string Get(const std::string& path, const std::string& query) {
  const PayPlatformDefine& s = PayPlatformDefine::Get();
  engine::net::HttpRequest req;
  req.url = s.ApiBase + path + "?" + query;
  req.timeoutSeconds = s.TimeoutSeconds;
  req.headers = {{"Content-Type", "application/json"}};
  const engine::net::HttpResult r = engine::net::HttpGet(req);
  if (!r.ok) {
    engine::Log::Warning(fmt::format("WeChat request {0} failed (status {1})", path, r.status));
    return {};
  }
  return r.body;
}

std::string AccountFile() { return GameDefine::AppPersistentDataPath() + GameDefine::AccountInfoFile; }

// The picture's size from a PNG header; 80 x 80 for anything else.
void ReadSize(CHeadImage& img) {
  const std::string& b = img.bytes;
  if (b.size() < 24 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return;
  auto be32 = [&](std::size_t at) {
    return (static_cast<unsigned char>(b[at]) << 24) | (static_cast<unsigned char>(b[at + 1]) << 16) |
           (static_cast<unsigned char>(b[at + 2]) << 8) | static_cast<unsigned char>(b[at + 3]);
  };
  const int w = be32(16), h = be32(20);
  if (w > 0 && h > 0 && w <= 4096 && h <= 4096) img.width = w, img.height = h;
}

}  // namespace

std::string PercentEncode(const std::string& value) {
  std::string out;
  for (unsigned char c : value) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') out += static_cast<char>(c);
    else out += fmt::format("%{:02X}", c);
  }
  return out;
}

CWechatUserAuth& CWechatUserAuth::GetInstance() {
  return SingleInstance<CWechatUserAuth>::Get(&CWechatUserAuth::ResetInstance);
}

void CWechatUserAuth::ResetInstance() { SingleInstance<CWechatUserAuth>::Drop(); }

std::string CWechatUserAuth::Field(const std::string& key) const {
  auto it = AuthUserInfoMap.find(key);
  return it == AuthUserInfoMap.end() ? std::string() : it->second;
}

std::uint8_t CWechatUserAuth::GetUserSex() const {
  auto it = AuthUserInfoMap.find("sex");
  if (it == AuthUserInfoMap.end()) return 1;
  const std::string& v = it->second;
  if (v.empty() || v.size() > 3) return 0;
  int n = 0;
  for (char c : v) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n <= 255 ? static_cast<std::uint8_t>(n) : 0;
}

bool CWechatUserAuth::GetAuthToken(const std::string& authcode, std::string& authtoken, std::string& authopenid) {
  authtoken.clear();
  authopenid.clear();
  const PayPlatformDefine& s = PayPlatformDefine::Get();
  if (s.WXAPPID.empty() || s.WXAppSECRET.empty() || !engine::net::IsHttpUrl(s.ApiBase)) {
    engine::Log::Warning("WeChat login is not configured (app id, app secret or open API address missing)");
    return false;
  }
  const std::map<std::string, std::string> answer =
      JsonMap(Get("/sns/oauth2/access_token", "appid=" + PercentEncode(s.WXAPPID) + "&secret=" +
                                                  PercentEncode(s.WXAppSECRET) + "&code=" + PercentEncode(authcode) +
                                                  "&grant_type=authorization_code"));
  auto token = answer.find("access_token");
  if (token == answer.end() || token->second.empty()) return false;
  authtoken = token->second;
  if (auto id = answer.find("openid"); id != answer.end()) authopenid = id->second;
  engine::Log::Info("WeChat access token obtained");
  return true;
}

void CWechatUserAuth::GetAuthUserInfoJosnMap(const std::string& token, const std::string& openId) {
  AuthUserInfoMap =
      JsonMap(Get("/sns/userinfo", "access_token=" + PercentEncode(token) + "&openid=" + PercentEncode(openId)));
  if (auto it = AuthUserInfoMap.find("headimgurl"); it != AuthUserInfoMap.end())
    std::erase(it->second, '\\');
}

bool CWechatUserAuth::GetAuthUserInfo(const std::string& authcode) {
  std::string token, openid;
  GetAuthToken(authcode, token, openid);
  if (openid.empty()) return false;
  GetAuthUserInfoJosnMap(token, openid);
  return WriteWeChatAuthInfo();
}

bool CWechatUserAuth::WriteWeChatAuthInfo() {
  const std::string path = AccountFile();
  engine::IniFile ini;
  std::error_code ec;
  if (fs::is_regular_file(path, ec) && !ini.Load(path)) {
    engine::Log::Error("the account file cannot be read; the WeChat user is not written");
    return false;
  }
  ini.Set("WXUser", "nickname", GetUserNickname());
  ini.Set("WXUser", "sex", std::to_string(GetUserSex()));
  ini.Set("WXUser", "headimgurl", GetUserHeadImgUrl());
  ini.Set("WXUser", "unionid", GetUserUnionId());
  if (!ini.Save(path)) {
    engine::Log::Error("the account file cannot be written");
    return false;
  }
  return true;
}

void CWechatUserAuth::ReadWeChatAuthInfo() {
  engine::IniFile ini;
  std::error_code ec;
  if (fs::is_regular_file(AccountFile(), ec)) ini.Load(AccountFile());
  const std::string nickname = ini.Get("WXUser", "nickname", "");
  if (nickname.empty()) {
    engine::Log::Info("WxUserInfo null");
    return;
  }
  AuthUserInfoMap = {{"nickname", nickname},
                     {"headimgurl", ini.Get("WXUser", "headimgurl", "")},
                     {"unionid", ini.Get("WXUser", "unionid", "")},
                     {"sex", ini.Get("WXUser", "sex", "1")}};
  // The profile itself stays out of the log.
  engine::Log::Info("WxUserInfo read");
}

bool CWechatUserAuth::IsPlainFileName(const std::string& name) {
  if (name.empty() || name.size() > 128 || name == "." || name.find("..") != std::string::npos) return false;
  for (unsigned char c : name)
    if (c == '/' || c == '\\' || c == ':' || c < 0x20) return false;
  return true;
}

std::shared_ptr<const CHeadImage> CWechatUserAuth::GetUserHeadImg(const std::string& UnionID,
                                                                   const std::string& imgurl) {
  if (imgurl.empty()) return nullptr;
  if (auto it = UserHeadImgMap.find(UnionID); it != UserHeadImgMap.end()) return it->second;
  const std::string file = GameDefine::HeadImageSavePath() + UnionID;
  std::error_code ec;
  std::shared_ptr<const CHeadImage> img;
  if (IsPlainFileName(UnionID) && fs::is_regular_file(file, ec)) {
    auto read = std::make_shared<CHeadImage>();
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    read->bytes = ss.str();
    ReadSize(*read);
    img = read;
  } else {
    img = DownHeadImage(UnionID, imgurl);
  }
  if (img) UserHeadImgMap[UnionID] = img;
  return img;
}

std::shared_ptr<const CHeadImage> CWechatUserAuth::DownHeadImage(const std::string&, const std::string& imgurl) {
  if (!engine::net::IsHttpUrl(imgurl)) {
    engine::Log::Warning("a head image address that is not http or https is not fetched");
    return nullptr;
  }
  engine::net::HttpRequest req;
  req.url = imgurl;
  req.timeoutSeconds = PayPlatformDefine::Get().TimeoutSeconds;
  const engine::net::HttpResult r = engine::net::HttpGet(req);
  if (!r.ok) {
    engine::Log::Warning(fmt::format("a head image cannot be fetched (status {0})", r.status));
    return nullptr;
  }
  auto img = std::make_shared<CHeadImage>();
  img->bytes = r.body;
  ReadSize(*img);
  return img;
}

bool CWechatUserAuth::SaveHeadImage(const std::string& unionId, const std::string& imgdata) {
  if (!IsPlainFileName(unionId)) return false;
  std::error_code ec;
  fs::create_directories(GameDefine::HeadImageSavePath(), ec);
  std::ofstream out(GameDefine::HeadImageSavePath() + unionId, std::ios::binary | std::ios::trunc);
  out.write(imgdata.data(), static_cast<std::streamsize>(imgdata.size()));
  return static_cast<bool>(out);
}

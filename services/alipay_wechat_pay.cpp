/*
 * Passes payment, login and share requests to the Android host through HostBridge, with flags sent
 * as the strings "true" and "false". The activity and the WeChat object are shared by all calls
 * and looked up when first needed. A WeChat payment is built as one parameter list, which is both
 * signed and turned into the JSON request, so the two carry the same values. Image sharing runs as
 * a routine that takes a screenshot, waits for its file and then hands the path to the host.
 */
#include "services/alipay_wechat_pay.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <optional>
#include <system_error>
#include <memory>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include "core/single_instance.h"
#include "core/game_define.h"
#include "core/game_function.h"
#include "core/game_main.h"
#include "engine/camera/camera.h"
#include "engine/capture/screen_capture.h"
#include "engine/log/log.h"
#include "engine/screen/screen.h"
#include "services/pay_platform_define.h"

namespace {

// The host's activity and the WeChat API object, found on first use.
struct PayApiObjects {
  engine::host::HostObject PayApiActivity;
  engine::host::HostObject WeChatApi;
};
PayApiObjects& Api() { return SingleInstance<PayApiObjects>::Get(&AlipayWeChatPay::ResetForTests); }

// Parameter keys hold two names joined by '#': the one before it goes into the signature, the one
// after it into the request. "appid#appId" gives "appid" here and "appId" from FieldName. A key
// without '#' serves whole as both.
std::string SignatureName(const std::string& key) { return key.substr(0, key.find('#')); }
std::string FieldName(const std::string& key) {
  const auto hash = key.find('#');
  return hash == std::string::npos ? key : key.substr(hash + 1);
}

}  // namespace

// Finished only once the WeChat object exists, so a call that found no activity or got an empty
// answer is simply repeated at the next use. The activity comes first because it is the one asked
// for the WeChat object.
void AlipayWeChatPay::InitPayPlatformApi() {
  auto& objects = Api();
  if (objects.WeChatApi) return;
  auto& bridge = engine::host::HostBridge::Get();
  objects.PayApiActivity = bridge.CurrentActivity();
  if (!objects.PayApiActivity) return;
  const std::string api = bridge.Call(objects.PayApiActivity, "GetWxApi");
  if (!api.empty()) objects.WeChatApi = bridge.NewObject(api);
}

// Tries the lookup again while there is no activity; the result can still be empty if the host has
// none.
engine::host::HostObject AlipayWeChatPay::GetAndroidActivity() {
  if (!Api().PayApiActivity) InitPayPlatformApi();
  return Api().PayApiActivity;
}

void AlipayWeChatPay::RequestAliPay(const std::string& orderinfo, bool isSandBox) {
  engine::host::HostBridge::Get().Call(GetAndroidActivity(), "AliPay", {orderinfo, isSandBox ? "true" : "false"});
}

// Only the exact answer "true" counts, so any other answer from the host reads as not installed.
bool AlipayWeChatPay::IsWxAppInstalled() {
  if (!Api().WeChatApi) InitPayPlatformApi();
  return engine::host::HostBridge::Get().Call(Api().WeChatApi, "isWXAppInstalled") == "true";
}

// Makes the single list used for signing and sending. The caller supplies the timestamp in
// seconds, so the same arguments and settings give the same list.
AlipayWeChatPay::PayParams AlipayWeChatPay::BuildPayParams(const std::string& prepayId, const std::string& noncestr,
                                                           std::int64_t timestamp) {
  const PayPlatformDefine& s = PayPlatformDefine::Get();
  return {{"appid#appId", s.WXAPPID},
          {"partnerid#partnerId", s.WXMCH_ID},
          {"prepayid#prepayId", prepayId},
          {"package#packageValue", "Sign=WXPay"},
          {"noncestr#nonceStr", noncestr},
          {"timestamp#timeStamp", std::to_string(timestamp)}};
}

// Joins the parameters as name=value pairs in name order, appends the key and returns the MD5 in
// upper case. The text starts with appid, followed by noncestr, package, partnerid, prepayid,
// timestamp and last the key.
std::string AlipayWeChatPay::GenerateSignString(const PayParams& params, const std::string& apiKey) {
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const auto& [key, value] : params) pairs.emplace_back(SignatureName(key), value);
  // The receiver computes the signature from sorted names, so the order of the list must not
  // matter. The key is added after the sort because it has to stand last.
  std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string text;
  for (const auto& [name, value] : pairs) text += fmt::format("{0}={1}&", name, value);
  text += "key=" + apiKey;
  std::string sign = MD5Encrypt(text);
  // The cast to unsigned char is needed because toupper is undefined for negative values.
  for (char& c : sign) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return sign;
}

// Returns 32 lower-case hex digits, or an empty string if any digest step fails.
std::string AlipayWeChatPay::MD5Encrypt(const std::string& input) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  // The smart pointer frees the context on every way out, including the early return.
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1 ||
      EVP_DigestUpdate(ctx.get(), input.data(), input.size()) != 1 || EVP_DigestFinal_ex(ctx.get(), digest, &len) != 1)
    return {};
  std::string hex;
  // Only len bytes of the buffer were written, 16 for MD5. The width of two keeps leading zeros: 7
  // becomes "07".
  for (unsigned int i = 0; i < len; ++i) hex += fmt::format("{:02x}", digest[i]);
  return hex;
}

// Signs and sends a payment for an order already prepared under prepayId. False means that
// settings were missing or the host didn't answer "true"; true means that the request was accepted
// for sending, not that the payment was made.
bool AlipayWeChatPay::ReqWxPay(const std::string& prepayId, const std::string& noncestr) {
  const PayPlatformDefine& s = PayPlatformDefine::Get();
  if (s.WXAPPID.empty() || s.WXMCH_ID.empty() || s.WxApiKey.empty()) {
    engine::Log::Warning("WeChat pay is not configured (app id, merchant id or pay key missing): no request sent");
    return false;
  }
  if (!Api().WeChatApi) InitPayPlatformApi();
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const PayParams params =
      BuildPayParams(prepayId, noncestr, std::chrono::duration_cast<std::chrono::seconds>(now).count());
  nlohmann::json request;
  for (const auto& [key, value] : params) request[FieldName(key)] = value;
  // Signed from the same list as the fields above, under the signature names. The key itself goes
  // only into the hashed text, not into the request.
  request["sign"] = GenerateSignString(params, s.WxApiKey);
  // The host builds its PayReq from these fields.
  return engine::host::HostBridge::Get().Call(Api().WeChatApi, "sendReq", {request.dump()}) == "true";
}

// The return value is true whatever the host answers, so it doesn't tell whether the login
// succeeded; the share calls below do the same.
bool AlipayWeChatPay::ReqWxLoginAuth() {
  engine::host::HostBridge::Get().Call(GetAndroidActivity(), "WeChat_LoginAuth");
  return true;
}

bool AlipayWeChatPay::WeChat_ShareText(const std::string& sharetxt, bool bTimeLine) {
  engine::host::HostBridge::Get().Call(GetAndroidActivity(), "WeChat_ShareText",
                                       {sharetxt, bTimeLine ? "true" : "false"});
  return true;
}

bool AlipayWeChatPay::WeChat_ShareURL(const std::string& urlTxt, const std::string& desctxt, bool bTimeLine) {
  engine::host::HostBridge::Get().Call(GetAndroidActivity(), "WeChat_ShareURL",
                                       {urlTxt, desctxt, bTimeLine ? "true" : "false"});
  return true;
}

// Drops the stored objects, so the next use starts a new lookup.
void AlipayWeChatPay::ResetForTests() { SingleInstance<PayApiObjects>::Drop(); }
namespace {
std::string ScreenshotName() {
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  return fmt::format("Screenshot/{0}.png", seconds);
}
}  // namespace

// Starts the routine and returns at once; the null area means the whole screen.
bool AlipayWeChatPay::WeChat_ShareImage(bool bTimeLine) {
  GameMain::SC(ShareImageRoutine(ScreenshotName(), nullptr, bTimeLine));
  return true;
}

bool AlipayWeChatPay::WeChat_ShareRectImage(const engine::ui::Canvas& cans, const engine::Object& rect,
                                            bool bTimeLine) {
  const engine::Object* cam = GameMain::UICamera().Get();
  const engine::Camera* camera = cam ? cam->GetComponent<engine::Camera>() : nullptr;
  // The camera is needed to map the rect to screen pixels, so without it no capture is started.
  if (!camera) {
    engine::Log::Error("ShareImageRectToWechat: no UI camera");
    return true;
  }
  const engine::Rect area = GameFunction::GetSpaceRect(
      cans, rect, *camera, {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())});
  GameMain::SC(ShareImageRoutine(ScreenshotName(), &area, bTimeLine));
  return true;
}

// The path is taken by value so that it lives in the routine across its waits.
engine::Routine AlipayWeChatPay::ShareImageRoutine(std::string relativePath, const engine::Rect* area,
                                                   bool bTimeLine) {
  // Copied ahead of the first wait, because area points to a local of WeChat_ShareRectImage that
  // doesn't outlive that call.
  const std::optional<engine::Rect> rect = area ? std::optional<engine::Rect>(*area) : std::nullopt;
  const std::string path = GameDefine::AppPersistentDataPath() + relativePath;
  std::error_code ec;
  // With the error code, a failure here doesn't throw.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  // The frame is whole only once it is drawn.
  co_await engine::WaitForEndOfFrame();
  // The loop that follows checks every 0.05 seconds until the file is there, since the host is
  // given only its path.
  engine::GetScreenCapture().Capture(path, rect ? &*rect : nullptr);
  while (!std::filesystem::exists(path, ec)) co_await engine::WaitForSeconds(0.05f);
  if (rect) engine::Log::Info("ShareImageRectToWechat:" + path);
  engine::host::HostBridge::Get().Call(GetAndroidActivity(), "WeChat_ShareImage", {path, bTimeLine ? "true" : "false"});
}

// Logs the body of a finished transfer with status 200 and ignores all others. done() is tested
// first, so the result isn't read before the transfer has ended.
void AlipayWeChatPay::ResponseCallback(const engine::net::HttpTransfer& result) {
  if (!result.done() || result.result().status != 200) return;
  // The transfer already holds the whole body.
  const std::string& text = result.result().body;
  engine::Log::Info("receipt back data000 :" + text);
  engine::Log::Info("receipt back data111 :" + text);
}

// The game's side of the host's WeChat and Alipay bridge: Alipay orders,
// WeChat pay requests with their MD5 signature, the WeChat login prompt,
// text, link and screenshot shares, and the installed check. Calls go to the host
// activity and the WeChat API object by method name; results come back
// later to the root component's callbacks ("WXPayCallback", ...).
//
//   AlipayWeChatPay::ReqWxPay(prepayId, nonce);    // false when pay is not configured
//   AlipayWeChatPay::WeChat_ShareText("...", true);
//
// The desktop host answers every pay and share with "cancelled". Main
// thread only. The pay key signs requests and is never logged.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/geometry/rect.h"
#include "engine/host/host_bridge.h"
#include "engine/net/http_client.h"
#include "engine/routines/routine.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"

class AlipayWeChatPay {
 public:
  static constexpr const char* PayReqClass = "com.tencent.mm.opensdk.modelpay.PayReq";

  static void InitPayPlatformApi();
  static engine::host::HostObject GetAndroidActivity();
  static void RequestAliPay(const std::string& orderinfo, bool isSandBox);
  static bool IsWxAppInstalled();
  // False (logged) when the app id, merchant id or pay key is not set.
  static bool ReqWxPay(const std::string& prepayId, const std::string& noncestr);
  static bool ReqWxLoginAuth();
  static bool WeChat_ShareText(const std::string& sharetxt, bool bTimeLine);
  static bool WeChat_ShareURL(const std::string& urlTxt, const std::string& desctxt, bool bTimeLine);
  // Capture the screen (or one UI element's rectangle on `cans`) into
  // "Screenshot/<seconds>.png" in the data folder on the root's routines,
  // then hand the file to the host; true at once.
  static bool WeChat_ShareImage(bool bTimeLine);
  static bool WeChat_ShareRectImage(const engine::ui::Canvas& cans, const engine::Object& rect, bool bTimeLine);
  // The end of a purchase receipt's web request: a 200 answer's body is logged.
  static void ResponseCallback(const engine::net::HttpTransfer& result);

  // Parameters keyed "signature name#field name" ("appid#appId"), in order.
  using PayParams = std::vector<std::pair<std::string, std::string>>;
  // The six parameters of a pay request (time stamp: Unix seconds).
  static PayParams BuildPayParams(const std::string& prepayId, const std::string& noncestr, std::int64_t timestamp);
  // name=value pairs sorted by name, then key=<pay key>, joined with "&";
  // the MD5 of that in 32 uppercase hexadecimal digits.
  static std::string GenerateSignString(const PayParams& params, const std::string& apiKey);
  // 32 lowercase hexadecimal digits.
  static std::string MD5Encrypt(const std::string& input);

  static void ResetForTests();

 private:
  static engine::Routine ShareImageRoutine(std::string relativePath, const engine::Rect* area, bool bTimeLine);
};

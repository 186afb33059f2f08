// The WeChat account settings of the pay, login and share bridge. Never
// built into the program: read from "PayPlatform.ini" in the data folder,
// each replaced by an environment variable when that is set.
//
//   [WeChat]
//   AppId=wx...           FIRESTATION_WX_APPID
//   AppSecret=...         FIRESTATION_WX_APPSECRET   (secret)
//   MchId=...             FIRESTATION_WX_MCHID
//   ApiKey=...            FIRESTATION_WX_APIKEY      (secret: signs pay requests)
//   ApiBase=https://...   FIRESTATION_WX_API_BASE    (the open API's address, http or https)
//   TimeoutSeconds=5
//
// Empty by default, so pay and login answer a clear failure. The secrets are
// never logged; in the file they are used only while it is readable by its
// owner alone.
#pragma once

#include <string>

struct PayPlatformDefine {
  static constexpr const char* FileName = "PayPlatform.ini";

  std::string WXAPPID;
  std::string WXAppSECRET;
  std::string WXMCH_ID;
  std::string WxApiKey;
  std::string ApiBase;
  double TimeoutSeconds = 5;

  static const PayPlatformDefine& Get();
  // Tests: replaces the settings until Reset().
  static void Set(PayPlatformDefine settings);
  static void Reset();
};

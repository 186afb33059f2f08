// Completes a WeChat login on the game's side: trades the authorisation code
// for an access token, fetches the user's profile, keeps it in the [WXUser]
// section of "AccountConfig.data" (other sections kept) and turns head-image
// addresses into pictures.
//
//   CWechatUserAuth::GetInstance().GetAuthUserInfo(code);   // blocks, bounded
//   std::string name = CWechatUserAuth::GetInstance().GetUserNickname();
//
// Rules: the open API's address and the app's id and secret are settings
// (PayPlatformDefine); without them the login answers a clear failure.
// Query values are percent-encoded; only http and https addresses are
// fetched. Neither the token, the secret nor profile data reach the log. A
// union id that is not a plain file name is never used as one. Main thread.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

// A head image: the fetched bytes and the picture's size.
struct CHeadImage {
  std::string bytes;
  int width = 80;
  int height = 80;
};

class CWechatUserAuth {
 public:
  static CWechatUserAuth& GetInstance();
  static void ResetInstance();

  // False when nothing was written.
  bool GetAuthUserInfo(const std::string& authcode);
  bool GetAuthToken(const std::string& authcode, std::string& authtoken, std::string& authopenid);
  void GetAuthUserInfoJosnMap(const std::string& token, const std::string& openId);
  bool WriteWeChatAuthInfo();
  void ReadWeChatAuthInfo();

  std::string GetUserUnionId() const { return Field("unionid"); }
  std::string GetUserNickname() const { return Field("nickname"); }
  std::string GetUserHeadImgUrl() const { return Field("headimgurl"); }
  std::uint8_t GetUserSex() const;

  // Null for an empty address or when nothing could be read.
  std::shared_ptr<const CHeadImage> GetUserHeadImg(const std::string& UnionID, const std::string& imgurl);
  std::shared_ptr<const CHeadImage> DownHeadImage(const std::string& unionId, const std::string& imgurl);
  bool SaveHeadImage(const std::string& unionId, const std::string& imgdata);

  // True for a union id usable as a file name under "HeadImage/".
  static bool IsPlainFileName(const std::string& name);

  std::map<std::string, std::string> AuthUserInfoMap;

 private:
  std::string Field(const std::string& key) const;
  std::map<std::string, std::shared_ptr<const CHeadImage>> UserHeadImgMap;
};

// "a b&c" -> "a%20b%26c": every byte but the unreserved ones.
std::string PercentEncode(const std::string& value);

// The pay, login and share bridge: the exact pay signature, the OAuth login
// against a local open-API server, the [WXUser] section, head images, and
// what never reaches the log.
#include "services/alipay_wechat_pay.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "core/game_define.h"
#include "engine/host/desktop_host.h"
#include "engine/host/host_bridge.h"
#include "engine/log/log.h"
#include "services/pay_platform_define.h"
#include "services/wechat_user_auth.h"
#include "support/read_file.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Secret and token are distinctive strings, so a plain search of the captured log shows whether
// either was written there.
constexpr const char* kSecret = "f1f80f8d0b28a83d460616537ec9c6ee";
constexpr const char* kToken = "TOKEN-never-logged-0001";

// A complete set of settings. Cases that talk to the open API pass the local server's address as
// base, and the short timeout keeps a request without an answer from stalling the run.
PayPlatformDefine Settings(const std::string& base = "") {
  PayPlatformDefine s;
  s.WXAPPID = "wx0123456789abcdef";
  s.WXAppSECRET = kSecret;
  s.WXMCH_ID = "1234567890";
  s.WxApiKey = "0123456789abcdefghijklmnopqrstuv";
  s.ApiBase = base;
  s.TimeoutSeconds = 3;
  return s;
}


// The settings, the login instance, the pay state and the host bridge are shared by the whole
// process, so they are reset around each case. m_ guards the log and the request records, because
// the server's handlers run on other threads.
class WeChatBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameDefine::SetAppPersistentDataPath(data_.str());
    PayPlatformDefine::Reset();
    CWechatUserAuth::ResetInstance();
    AlipayWeChatPay::ResetForTests();
    // The callback locks m_, which is not recursive, so nothing may log on a thread that already
    // holds it.
    token_ = engine::Log::Subscribe([this](const engine::LogEntry& e) {
      std::lock_guard lock(m_);
      log_ += e.message + "\n";
    });
  }
  void TearDown() override {
    // The server stops first, so no handler is running while the rest is reset. The thread must
    // also be joined before the fixture is destroyed, since destroying a joinable std::thread ends
    // the program.
    StopServer();
    PayPlatformDefine::Reset();
    CWechatUserAuth::ResetInstance();
    AlipayWeChatPay::ResetForTests();
    engine::host::HostBridge::Reset();
  }
  std::string Log() {
    std::lock_guard lock(m_);
    return log_;
  }
  // The open API, played on 127.0.0.1.
  void StartServer() {
    server_.Get("/sns/oauth2/access_token", [this](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard lock(m_);
        // The raw target is kept so that a test can check the percent-encoding; get_param_value
        // below returns the decoded text.
        queries_.push_back(req.target);
        contentTypes_.push_back(req.get_header_value("Content-Type"));
      }
      // The accepted reply has leading spaces and a trailing newline, which the client must
      // tolerate. The refusal is sent with the default status 200, so the client can recognise it
      // only by its body.
      if (req.get_param_value("code") == "good code&more" && req.get_param_value("secret") == kSecret)
        res.set_content(std::string("  {\"access_token\":\"") + kToken + "\",\"openid\":\"OPENID7\",\"expires_in\":7200}\n",
                        "application/json");
      else
        res.set_content("{\"errcode\":40029,\"errmsg\":\"invalid code\"}", "application/json");
    });
    server_.Get("/sns/userinfo", [this](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard lock(m_);
        queries_.push_back(req.target);
        contentTypes_.push_back(req.get_header_value("Content-Type"));
      }
      if (req.get_param_value("access_token") != kToken) return res.set_content("not json", "text/plain");
      res.set_content(R"({"openid":"OPENID7","nickname":"小王","sex":2,)"
                      R"("headimgurl":"http:\\/\\/127.0.0.1\\/head.png","unionid":"UNION-9"})",
                      "application/json");
    });
    server_.Get("/head.png", [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard lock(m_);
      ++headRequests_;
      // The length 24 is given because the literal contains zero bytes and would otherwise end at
      // the first. It is only the start of a PNG: signature, chunk length, IHDR, width 0x40 = 64
      // and height 0x20 = 32, so the size has to come from the header.
      std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x40\0\0\0\x20", 24);
      res.set_content(png, "image/png");
    });
    // Binding happens before the thread starts, so port_ is already set when Base() builds an
    // address from it.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void StopServer() {
    // Makes the call harmless for cases that never started a server.
    if (!thread_.joinable()) return;
    server_.stop();
    thread_.join();
  }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }

  TempDir data_;
  engine::LogToken token_;
  std::mutex m_;
  std::string log_;
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::vector<std::string> queries_;
  int headRequests_ = 0;
  std::vector<std::string> contentTypes_;
};

TEST_F(WeChatBridgeTest, PaySignatureIsTheGoldenMd5) {
  PayPlatformDefine::Set(Settings());
  const auto params = AlipayWeChatPay::BuildPayParams("wx2026prepay", "5K0396OCTXHJ62AT2741OO8KYDGX76KZ", 1798542320);
  ASSERT_EQ(params.size(), 6u);
  // Each name is a pair around "#": the first half goes into the signed text, the second is the
  // field name in the request to the host, as the appId check in the next test shows.
  EXPECT_EQ(params[0].first, "appid#appId");
  // Computed independently (Python hashlib) from
  // appid=...&noncestr=...&package=Sign=WXPay&partnerid=...&prepayid=...&timestamp=...&key=...
  EXPECT_EQ(AlipayWeChatPay::GenerateSignString(params, Settings().WxApiKey), "D9A7F5B958A16487887126C8EA05AB21");
  // An empty nonce still takes part.
  EXPECT_EQ(AlipayWeChatPay::GenerateSignString(AlipayWeChatPay::BuildPayParams("wx2026prepay", "", 1798542320),
                                                Settings().WxApiKey),
            "1068E055785410FB46B08EB9CFAC32BE");
  EXPECT_EQ(AlipayWeChatPay::MD5Encrypt(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(AlipayWeChatPay::MD5Encrypt("abc"), "900150983cd24fb0d6963f7d28e17f72");
  // Hashes the bytes of the text, so this checks non-ASCII input too. MD5Encrypt gives lowercase
  // digits, while GenerateSignString gives uppercase.
  EXPECT_EQ(AlipayWeChatPay::MD5Encrypt("消防站"), "5c3b392c53461372051c48dcd8551d40");
}

TEST_F(WeChatBridgeTest, PayNeedsItsSettingsAndGoesToTheHost) {
  // The bridge takes ownership of the host. The raw pointer kept for checking calls stays good
  // until TearDown resets the bridge.
  auto host = std::make_unique<engine::host::DesktopHost>(data_.str() + "analytics.jsonl");
  auto* desktop = host.get();
  engine::host::HostBridge::Get().SetHost(std::move(host));
  EXPECT_FALSE(AlipayWeChatPay::ReqWxPay("P", "N"));
  EXPECT_NE(Log().find("WeChat pay is not configured"), std::string::npos);
  // The refusal comes before anything reaches the host, not after a failed call.
  EXPECT_EQ(desktop->CountCalls("sendReq"), 0u);

  PayPlatformDefine::Set(Settings());
  const auto before = std::chrono::system_clock::now();
  EXPECT_TRUE(AlipayWeChatPay::ReqWxPay("P", "N"));
  ASSERT_EQ(desktop->CountCalls("sendReq"), 1u);
  const auto& call = desktop->calls().back();
  const auto req = nlohmann::json::parse(call.args.at(0));
  EXPECT_EQ(req["appId"], "wx0123456789abcdef");
  EXPECT_EQ(req["packageValue"], "Sign=WXPay");
  EXPECT_EQ(req["prepayId"], "P");
  // Unix seconds.
  const long long stamp = std::stoll(req["timeStamp"].get<std::string>());
  // The stamp is cut to whole seconds and the call takes some time, hence the tolerance of 2. A
  // stamp in milliseconds would be about a thousand times too large and fail.
  EXPECT_NEAR(static_cast<double>(stamp),
              static_cast<double>(std::chrono::duration_cast<std::chrono::seconds>(before.time_since_epoch()).count()), 2);
  // The signature depends on the current time, so only its MD5 length is checked here; exact
  // values are covered by the golden test with a fixed stamp.
  EXPECT_EQ(req["sign"].get<std::string>().size(), 32u);
  EXPECT_EQ(Log().find(Settings().WxApiKey), std::string::npos);

  EXPECT_FALSE(AlipayWeChatPay::IsWxAppInstalled());
  EXPECT_TRUE(AlipayWeChatPay::WeChat_ShareText("来玩消防站", true));  // also when WeChat is missing
  EXPECT_TRUE(AlipayWeChatPay::ReqWxLoginAuth());
  EXPECT_EQ(desktop->CountCalls("WeChat_ShareText"), 1u);
}

TEST_F(WeChatBridgeTest, LoginWritesTheUserAndKeepsTheAccount) {
  StartServer();
  PayPlatformDefine::Set(Settings(Base()));
  const fs::path account = data_.path() / GameDefine::AccountInfoFile;
  // An account section that exists before the login. Writing [WXUser] must add to the file and not
  // replace it.
  std::ofstream(account) << "[Account]\nVisitorAccountId=4242\n";
  auto& auth = CWechatUserAuth::GetInstance();
  // The code contains a space and an ampersand on purpose. Unencoded, the ampersand would end the
  // parameter and the server would see only "good code"; the query check below expects %20 and
  // %26.
  ASSERT_TRUE(auth.GetAuthUserInfo("good code&more"));
  const std::string text = ReadWholeFile(account);
  EXPECT_NE(text.find("VisitorAccountId=4242"), std::string::npos);
  EXPECT_NE(text.find("[WXUser]"), std::string::npos);
  EXPECT_NE(text.find("nickname=小王"), std::string::npos);
  EXPECT_NE(text.find("sex=2"), std::string::npos);
  EXPECT_NE(text.find("headimgurl=http://127.0.0.1/head.png"), std::string::npos);
  EXPECT_NE(text.find("unionid=UNION-9"), std::string::npos);
  {
    // Taken because handlers fill these lists on server threads. The block ends before Log() is
    // called, which locks the same mutex and would otherwise deadlock.
    std::lock_guard lock(m_);
    ASSERT_EQ(queries_.size(), 2u);
    EXPECT_EQ(queries_[0], std::string("/sns/oauth2/access_token?appid=wx0123456789abcdef&secret=") + kSecret +
                               "&code=good%20code%26more&grant_type=authorization_code");
    EXPECT_EQ(queries_[1], std::string("/sns/userinfo?access_token=") + kToken + "&openid=OPENID7");
    EXPECT_EQ(contentTypes_, (std::vector<std::string>{"application/json", "application/json"}));
  }
  const std::string log = Log();
  EXPECT_EQ(log.find(kToken), std::string::npos);
  EXPECT_EQ(log.find(kSecret), std::string::npos);
  EXPECT_EQ(log.find("小王"), std::string::npos);

  // Read back by a fresh instance.
  CWechatUserAuth::ResetInstance();
  CWechatUserAuth::GetInstance().ReadWeChatAuthInfo();
  // The old instance is gone, so these values can only have come from the account file.
  EXPECT_EQ(CWechatUserAuth::GetInstance().GetUserNickname(), "小王");
  EXPECT_EQ(CWechatUserAuth::GetInstance().GetUserSex(), 2);
}

TEST_F(WeChatBridgeTest, AnErrorAnswerWritesNothing) {
  StartServer();
  PayPlatformDefine::Set(Settings(Base()));
  EXPECT_FALSE(CWechatUserAuth::GetInstance().GetAuthUserInfo("bad code"));
  // The file is not even created, so a refused login leaves no partial user behind.
  EXPECT_FALSE(fs::exists(data_.path() / GameDefine::AccountInfoFile));
  // Without settings: a clear failure, no request.
  PayPlatformDefine::Set({});
  // This code succeeds when settings are present, so the failure here is due to the missing
  // settings alone.
  EXPECT_FALSE(CWechatUserAuth::GetInstance().GetAuthUserInfo("good code&more"));
  EXPECT_NE(Log().find("WeChat login is not configured"), std::string::npos);
  // No [WXUser]: the profile stays.
  CWechatUserAuth::GetInstance().AuthUserInfoMap = {{"nickname", "x"}};
  // No account file exists in this case, so there is no section to read. The entry put into the
  // map by hand must survive.
  CWechatUserAuth::GetInstance().ReadWeChatAuthInfo();
  EXPECT_NE(Log().find("WxUserInfo null"), std::string::npos);
  EXPECT_EQ(CWechatUserAuth::GetInstance().GetUserNickname(), "x");
}

TEST_F(WeChatBridgeTest, SexCodes) {
  auto& auth = CWechatUserAuth::GetInstance();
  struct Case {
    const char* value;  // nullptr: absent
    int sex;
  };
  // A missing value and an unusable one differ: absent gives 1, while "x" and the too large "256"
  // give 0.
  for (const Case& c : {Case{"2", 2}, Case{nullptr, 1}, Case{"x", 0}, Case{"256", 0}, Case{"0", 0}}) {
    auth.AuthUserInfoMap.clear();
    if (c.value) auth.AuthUserInfoMap["sex"] = c.value;
    EXPECT_EQ(auth.GetUserSex(), c.sex) << (c.value ? c.value : "absent");
  }
}

TEST_F(WeChatBridgeTest, HeadImagesAreCachedAndNeverLeaveTheirFolder) {
  StartServer();
  PayPlatformDefine::Set(Settings(Base()));
  auto& auth = CWechatUserAuth::GetInstance();
  const std::string url = Base() + "/head.png";
  EXPECT_EQ(auth.GetUserHeadImg("U1", ""), nullptr);
  auto img = auth.GetUserHeadImg("U1", url);
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->width, 64);
  EXPECT_EQ(img->height, 32);
  // The same pointer comes back, and the request count of 1 below confirms that the second call
  // did not go to the server.
  EXPECT_EQ(auth.GetUserHeadImg("U1", url), img);
  {
    std::lock_guard lock(m_);
    EXPECT_EQ(headRequests_, 1);
  }
  // A stored head image is read from its file.
  ASSERT_TRUE(auth.SaveHeadImage("U2", "not a png"));
  // The address is valid too, but the stored bytes win over a download. They are returned
  // unchanged although they are not a PNG, so a bad image does not turn into null here.
  EXPECT_EQ(auth.GetUserHeadImg("U2", url)->bytes, "not a png");
  // Union ids that would leave the folder are never file names.
  for (const char* bad : {"../escape", "a/b", "..", ""}) {
    // The empty name is refused as well, since it would point at the folder itself.
    EXPECT_FALSE(auth.SaveHeadImage(bad, "x")) << bad;
    EXPECT_FALSE(CWechatUserAuth::IsPlainFileName(bad)) << bad;
  }
  EXPECT_FALSE(fs::exists(data_.path() / "escape"));
  // Nothing is stored for U3, so the address would have to be used; a file address gives null
  // instead of the contents of a local file.
  EXPECT_EQ(auth.GetUserHeadImg("U3", "file:///etc/passwd"), nullptr);
}

}  // namespace

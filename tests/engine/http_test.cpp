// The HTTP client against the loopback file server the test starts.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/http_server/file_server.h"
#include "engine/net/http_client.h"
#include "support/hostile_http_server.h"
#include "support/temp_dir.h"

namespace {

// The server answers only below this path, which is part of baseUrl and also appears in the
// recorded request paths.
constexpr const char* kPrefix = "/Game_Res/vemko/Android/";

// Serves a temporary folder over loopback. A second folder beside it holds a file that no request
// may reach.
class HttpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(dir_.str() + "a.bin", std::ios::binary) << body_;
    std::filesystem::create_directories(dir_.path() / "sub");
    std::ofstream(dir_.str() + "sub/b.txt") << "nested";
    std::ofstream(outside_.str() + "secret.txt") << "secret";
    ASSERT_TRUE(server_.Start(dir_.str(), kPrefix));
  }
  // Without a start offset the whole file is requested; with one, everything from that byte to the
  // end.
  engine::net::HttpResult Get(const std::string& name, std::optional<std::int64_t> from = {}) {
    engine::net::HttpRequest r;
    r.url = server_.baseUrl() + name;
    r.rangeFrom = from;
    r.timeoutSeconds = 5;
    return engine::net::HttpGet(r);
  }

  const std::string body_ = "0123456789abcdefghijklmnopqrstuvwxyz";
  TempDir dir_;
  TempDir outside_;
  // Declared after the folders, so it is destroyed before them and does not outlive the files it
  // serves.
  engine::http::FileServer server_;
};

}  // namespace

TEST_F(HttpTest, WholeFilesAndRangesWithExactLengths) {
  EXPECT_EQ(server_.baseUrl().rfind("http://127.0.0.1:", 0), 0u);
  auto whole = Get("a.bin");
  ASSERT_TRUE(whole.ok) << whole.error;
  EXPECT_EQ(whole.status, 200);
  EXPECT_EQ(whole.body, body_);

  auto part = Get("a.bin", 30);
  ASSERT_TRUE(part.ok) << part.error;
  EXPECT_EQ(part.status, 206);
  // The body has 36 bytes, so starting at 30 leaves the last six, uvwxyz.
  EXPECT_EQ(part.body, body_.substr(30));

  EXPECT_EQ(Get("sub/b.txt").body, "nested");
  auto requests = server_.Requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[1].path, std::string(kPrefix) + "a.bin");
  EXPECT_EQ(requests[1].range, "bytes=30-");
  // The count takes the name without the prefix and includes both the whole and the partial
  // request.
  EXPECT_EQ(server_.RequestCount("a.bin"), 2u);
}

// An error status counts as a failed request even though the server did answer: ok is false and
// error is set, while status still tells the caller which answer came.
TEST_F(HttpTest, MissingFilesEscapesAndErrorStatusesAreFailures) {
  struct Case {
    const char* what;
    std::string url;
  } cases[] = {
      {"missing", server_.baseUrl() + "none.bin"},
      {"outside the folder", server_.baseUrl() + "../" + outside_.path().filename().string() + "/secret.txt"},
      {"encoded escape", server_.baseUrl() + "%2e%2e/secret.txt"},
      {"outside the prefix", "http://127.0.0.1:" + std::to_string(server_.port()) + "/a.bin"},
  };
  for (auto& c : cases) {
    engine::net::HttpRequest r;
    r.url = c.url;
    auto res = engine::net::HttpGet(r);
    EXPECT_FALSE(res.ok) << c.what;
    EXPECT_EQ(res.status, 404) << c.what;
    EXPECT_TRUE(res.body.empty()) << c.what;
    EXPECT_FALSE(res.error.empty()) << c.what;
  }
  // The file exists, so the failure comes from the status alone.
  server_.SetForcedStatus(500);
  auto forced = Get("a.bin");
  EXPECT_FALSE(forced.ok);
  EXPECT_EQ(forced.status, 500);
}

// The bytes that did arrive are dropped, so a caller cannot mistake a partial body for the file.
TEST_F(HttpTest, ABodyShortOfItsDeclaredLengthIsAFailure) {
  server_.SetTruncateBodies(true);
  auto r = Get("a.bin");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.body.empty());
  EXPECT_FALSE(r.error.empty());
}

TEST_F(HttpTest, OnlyHttpAddressesAreFetched) {
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "http://", "http:///x", "127.0.0.1/x", ""}) {
    engine::net::HttpRequest r;
    r.url = url;
    auto res = engine::net::HttpGet(r);
    EXPECT_FALSE(res.ok) << url;
    // Status 0 means that no HTTP answer was received, which tells these failures apart from a 404
    // or 500.
    EXPECT_EQ(res.status, 0) << url;
  }
  EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(HttpTest, AnUnreachableServerFailsAtOnce) {
  // Taken while the server still runs, so the address is one that was just in use and now has no
  // listener.
  const std::string url = server_.baseUrl() + "a.bin";
  server_.Stop();
  engine::net::HttpRequest r;
  r.url = url;
  r.timeoutSeconds = 5;
  auto res = engine::net::HttpGet(r);
  EXPECT_FALSE(res.ok);
  EXPECT_EQ(res.status, 0);
  EXPECT_FALSE(res.error.empty());
}

TEST_F(HttpTest, ATransferRunsOnItsThreadAndReportsItsBytes) {
  std::string big(3 << 20, 'x');
  // Every 4096th byte is a changing letter, so a block that is lost or out of place shows up in
  // the comparison.
  for (std::size_t i = 0; i < big.size(); i += 4096) big[i] = static_cast<char>('a' + (i / 4096) % 26);
  std::ofstream(dir_.str() + "big.bin", std::ios::binary) << big;
  engine::net::HttpRequest req;
  req.url = server_.baseUrl() + "big.bin";
  req.rangeFrom = 1000;
  auto t = engine::net::HttpTransfer::Start(req);
  // Polls for at least five seconds before giving up. The result is read only once done() is true,
  // because until then the transfer's thread may still be working on it.
  for (int i = 0; i < 5000 && !t->done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(t->done());
  ASSERT_TRUE(t->result().ok) << t->result().error;
  EXPECT_EQ(t->result().body, big.substr(1000));
  EXPECT_EQ(t->bytesReceived(), static_cast<std::int64_t>(big.size() - 1000));
  // The total is the length of the requested range, not of the file: 3145728 - 1000 = 3144728.
  EXPECT_EQ(t->bytesTotal(), static_cast<std::int64_t>(big.size() - 1000));

  // Dropping a transfer that still runs cancels it and waits for its thread.
  server_.SetTruncateBodies(false);
  auto dropped = engine::net::HttpTransfer::Start(req);
  dropped.reset();
}

// An endless or over-long answer is cut off at the request's cap instead of
// buffering gigabytes until the time-out.
TEST(HttpLimits, ABodyOverItsCapFailsAtOnce) {
  HostileHttpServer hostile;
  hostile.SetText("small.txt", std::string(5000, 'a'));
  struct Case {
    const char* path;
    std::uint64_t cap;
  } cases[] = {{"endless", 1u << 20}, {"huge", 1u << 20}, {"small.txt", 4096}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.path);
    engine::net::HttpRequest r;
    r.url = hostile.baseUrl() + c.path;
    r.timeoutSeconds = 60;  // the cap, not the time-out, ends it
    // The limit applies to each request separately; small.txt has 5000 bytes and so exceeds its
    // 4096.
    r.maxBodyBytes = c.cap;
    auto result = engine::net::HttpGet(r);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.body.empty());
    EXPECT_NE(result.error.find("larger than"), std::string::npos) << result.error;
  }
  engine::net::HttpRequest fits;
  fits.url = hostile.baseUrl() + "small.txt";
  // The cap is inclusive: a body of exactly 5000 bytes still passes.
  fits.maxBodyBytes = 5000;
  EXPECT_TRUE(engine::net::HttpGet(fits).ok);
}

// A header field that is not one line would let its value forge further
// headers: the request is not sent at all.
TEST_F(HttpTest, HeaderFieldsOfMoreThanOneLineAreNotSent) {
  // The cases are a line break in the value, a line break in the name, an empty name and a colon
  // in the name, which would shift where the value begins.
  for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
           {"Content-Type", "application/json\r\nX-Forged: 1"}, {"X-A\nB", "1"}, {"", "1"}, {"A:B", "1"}}) {
    engine::net::HttpRequest r;
    r.url = server_.baseUrl() + "a.bin";
    r.headers = {{name, value}};
    const auto res = engine::net::HttpGet(r);
    EXPECT_FALSE(res.ok) << name;
    EXPECT_NE(res.error.find("not one line"), std::string::npos) << name;
  }
  // Nothing reached the server, so the fields are checked before sending, not rejected by the
  // other side.
  EXPECT_TRUE(server_.Requests().empty());
  engine::net::HttpRequest fine;
  fine.url = server_.baseUrl() + "a.bin";
  fine.headers = {{"Content-Type", "application/json"}};
  // The same header without the extra line goes through, so it is the line break that was refused
  // and not the header itself.
  EXPECT_TRUE(engine::net::HttpGet(fine).ok);
}

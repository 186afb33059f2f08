/*
 * Follows log entries from engine::Log to the file TessalyLog.data, and errors on to the crash
 * mail, with the overlay and the frame counter beside them. Entries wait in a bounded queue until
 * LogFile::Flush or the component's frame writes them, so a test flushes before it reads. Mails go
 * to a local SmtpSink, and WaitIdle has to succeed before they are counted. The mail settings and
 * the data path must be in place before InitLog, which picks them up. The log, the mail sender and
 * the path are process-wide, so the fixture puts them back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"
#include "core/base64.h"
#include "core/crash_mail.h"
#include "core/debug_log.h"
#include "core/fps_shower.h"
#include "core/game_define.h"
#include "core/log_file.h"
#include "engine/log/log.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "smtp_sink.h"

namespace {

class RunLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = tmp_.path();
    // The log and the mail settings are both found under this path, so it has to point at the
    // test's folder before InitLog.
    GameDefine::SetAppPersistentDataPath(dir.string());
    CrashMail::ResetInstance();
  }
  void TearDown() override {
    // The log is closed before its folder is removed.
    LogFile::Close();
    LogFile::SetPrintLogOnScreen(false);
    CrashMail::ResetInstance();
    GameDefine::SetAppPersistentDataPath("./");
    std::filesystem::remove_all(dir);
  }
  std::vector<std::string> Lines() {
    // Without the flush the newest entries could still be in the queue and missing from the file.
    LogFile::Flush();
    std::ifstream in(dir / "TessalyLog.data");
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  }
  std::string Text() {
    LogFile::Flush();
    std::ifstream in(dir / "TessalyLog.data");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static bool EndsWith(const std::string& s, const std::string& tail) {
    // The size is compared first; otherwise the unsigned subtraction would wrap around when the
    // tail is longer than the text.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
  }
  // The temporary stream closes at the end of the statement, so the settings are complete before
  // InitLog reads them.
  void WriteMailSettings(const std::string& body) { std::ofstream(dir / "CrashMail.ini") << body; }
  TempDir tmp_;  // a fresh folder per test
  std::filesystem::path dir;
};

TEST_F(RunLogTest, EachStartBeginsANewFile) {
  // Leaves a file from an earlier run in place, which the start has to replace and not extend.
  std::ofstream(dir / "TessalyLog.data") << "old run\n";
  LogFile::InitLog();
  engine::Log::Warning("careful");
  const auto lines = Lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_TRUE(EndsWith(lines[0], "] Tessaly Debug Log"));
  EXPECT_EQ(Text().find("old run"), std::string::npos);
  EXPECT_TRUE(EndsWith(lines.back(), "] careful"));  // a warning: one line, no trace
}

TEST_F(RunLogTest, EntryFormatUsesTheLocalDateTime) {
  setenv("TZ", "Asia/Shanghai", 1);
  tzset();
  // Eight hours ahead of UTC this stamp is 00:00:05 on the first of January 2020. Month, day and
  // hour are written without a leading zero, minutes and seconds with two digits.
  engine::Clock::SetSource([] { return std::chrono::system_clock::from_time_t(1'577'808'005); });
  LogFile::InitLog();
  engine::Log::Info("hello");
  EXPECT_EQ(Lines().back(), "[2020/1/1 0:00:05] hello");
  // The last entry is also kept in memory together with its time prefix.
  EXPECT_EQ(LogFile::DetaTimeString(), "[2020/1/1 0:00:05] hello");
  engine::Clock::ResetSource();
  unsetenv("TZ");
  tzset();
}

TEST_F(RunLogTest, ErrorsAreFollowedByTheirStackTrace) {
  LogFile::InitLog();
  // An exception brings its own trace, which must be written as given; the error after it brings
  // none, so one is captured on the spot.
  engine::Log::Exception("bad thing", "at Foo.Bar()");
  engine::Log::Error("no trace given");
  const auto lines = Lines();
  // Finds the first line with this ending, whatever its time prefix, and gives -1 when there is
  // none.
  auto at = [&](const std::string& tail) {
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (EndsWith(lines[i], tail)) return static_cast<int>(i);
    return -1;
  };
  const int exc = at("] bad thing");
  ASSERT_GE(exc, 0);
  EXPECT_EQ(lines[exc + 1], "at Foo.Bar()");
  const int err = at("] no trace given");
  ASSERT_GE(err, 0);
  // The entry must not be the last line, or the read of the line after it would run past the end.
  ASSERT_LT(err + 1, static_cast<int>(lines.size()));
  EXPECT_NE(lines[err + 1].front(), '[');  // a captured trace, without a prefix
  // Mail is off without settings, and the log says so once.
  const std::string text = Text();
  // Two errors were logged, but the notice may appear only once; the second search starts behind
  // the first hit to prove it.
  const auto first = text.find("crash mail is off");
  EXPECT_NE(first, std::string::npos);
  EXPECT_EQ(text.find("crash mail is off", first + 1), std::string::npos);
}

TEST_F(RunLogTest, OverlayKeepsTheLastElevenLinesWhenSwitchedOn) {
  LogFile::InitLog();
  engine::Log::Info("hidden");
  EXPECT_TRUE(LogFile::OverlayLines().empty());  // off in the shipped configuration
  LogFile::SetPrintLogOnScreen(true);
  for (int i = 1; i <= 12; ++i) engine::Log::Info("line " + std::to_string(i));
  auto lines = LogFile::OverlayLines();
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines.front(), "line 2");
  LogFile::Log({"a", "b", "c"});
  EXPECT_EQ(LogFile::OverlayLines().back(), "a, b, c");
}

TEST_F(RunLogTest, DebugLogWrapper) {
  LogFile::InitLog();
  // These three calls write nothing; only LogAny reaches the log, with its own marker in front.
  DebugLog::LogError("silent");
  DebugLog::Log("silent");
  DebugLog::LogWarning("silent");
  DebugLog::LogAny("x");
  const std::string text = Text();
  EXPECT_EQ(text.find("silent"), std::string::npos);
  EXPECT_TRUE(EndsWith(Lines().back(), "] debug====>x"));
}

TEST_F(RunLogTest, EntriesFromManyThreadsAreAllWritten) {
  LogFile::InitLog();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < 250; ++i) engine::Log::Info("t" + std::to_string(t) + " " + std::to_string(i));
    });
  // Flushing while the threads are still adding checks that an entry arriving during a write is
  // neither lost nor written twice.
  for (int i = 0; i < 20; ++i) LogFile::Flush();
  for (auto& th : threads) th.join();
  std::size_t fromThreads = 0;
  // The search text is a bracket, a space and a small t, so the header with its capital T is not
  // counted. Four threads with 250 entries make 1000.
  for (const auto& l : Lines()) fromThreads += l.find("] t") != std::string::npos;
  EXPECT_EQ(fromThreads, 1000u);
}

TEST_F(RunLogTest, TheQueueIsBoundedAndSaysWhatItDropped) {
  LogFile::InitLog();
  // Five more than the queue can hold, with no flush in between, so some have to be dropped.
  for (std::size_t i = 0; i < LogFile::MaxPendingEntries + 5; ++i) engine::Log::Info("x");
  const auto lines = Lines();
  // The file gets a full queue plus one line that reports the loss.
  EXPECT_EQ(lines.size(), LogFile::MaxPendingEntries + 1);
  EXPECT_TRUE(EndsWith(lines.back(), " log entries dropped: the run log fell behind"));
  // Once the queue has been written it takes entries again, and the notice is not repeated behind
  // them.
  engine::Log::Info("after");
  EXPECT_TRUE(EndsWith(Lines().back(), "] after"));
}

TEST_F(RunLogTest, AFailedWriteKeepsTheEntriesForTheNextTry) {
  // The path names a folder that is not there yet, so the first write cannot succeed.
  GameDefine::SetAppPersistentDataPath((dir / "later").string());
  LogFile::InitLog();
  engine::Log::Info("kept");
  LogFile::Flush();  // the folder does not exist yet
  std::filesystem::create_directories(dir / "later");
  LogFile::Flush();
  std::ifstream in(dir / "later" / "TessalyLog.data");
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  ASSERT_GE(lines.size(), 2u);
  // The header was queued before the failed write, so it has to survive as well and still come
  // first.
  EXPECT_TRUE(EndsWith(lines.front(), "] Tessaly Debug Log"));
  EXPECT_TRUE(EndsWith(lines.back(), "] kept"));
}

// The queue keeps its strings from flush to flush: a short line after a long
// one, and lines queued while a write failed, come out exactly and in order.
TEST_F(RunLogTest, LinesComeOutExactlyAndInOrderAcrossFlushesAndAFailedWrite) {
  GameDefine::SetAppPersistentDataPath((dir / "later").string());
  LogFile::InitLog();
  std::vector<std::string> said;
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 40; ++i) {
      // The lengths jump up and down between 0 and 89, for example 74 and then 21 in the first
      // round. Text left over from a longer line would therefore show up in a shorter one.
      const std::size_t length = static_cast<std::size_t>((i * 37 + round * 11) % 90);
      // The letter names the round and the number the place in it, so a lost or swapped line shows
      // at once.
      said.push_back(std::string(length, static_cast<char>('a' + round)) + std::to_string(i));
      engine::Log::Info(said.back());
    }
    // The first flush finds no folder; the second writes both rounds.
    if (round == 1) std::filesystem::create_directories(dir / "later");
    LogFile::Flush();
  }
  std::ifstream in(dir / "later" / "TessalyLog.data");
  std::vector<std::string> written;
  // Cuts off the time prefix, which ends at the first bracket followed by a space.
  for (std::string l; std::getline(in, l);) written.push_back(l.substr(l.find("] ") + 2));
  // The start's own lines come first.
  ASSERT_GE(written.size(), said.size());
  // Compares only the tail of the file; the size check before it keeps the iterator from going
  // ahead of the beginning.
  EXPECT_EQ(std::vector<std::string>(written.end() - static_cast<std::ptrdiff_t>(said.size()), written.end()), said);
}

TEST_F(RunLogTest, TheComponentWritesOnItsFrame) {
  engine::World::Reset();
  LogFile::InitLog();
  auto root = engine::World::Get().CreateObject("AlwaysGameObject");
  root.Get()->AddComponent<LogFile>();
  engine::Log::Info("framed");
  engine::World::Get().Step(1.0f / 30);
  // Reads the file directly, because Lines and Text would flush by themselves and hide whether the
  // component did.
  std::ifstream in(dir / "TessalyLog.data");
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_NE(s.str().find("] framed\n"), std::string::npos);
  engine::World::Reset();
}

TEST_F(RunLogTest, CrashMailOneMailPerErrorTextNoneForWarnings) {
  SmtpSink sink;
  // The settings name no recipient, so the mail goes to the sender's own address, as the To line
  // below shows.
  WriteMailSettings("[Mail]\nServer=127.0.0.1\nPort=" + std::to_string(sink.port()) +
                    "\nSender=crash@example.org\n");
  LogFile::InitLog();
  CrashMail::GetInstance().SetVersions("1.2.0", "7");
  engine::Log::Warning("only a warning");
  engine::Log::Error("the station burned");
  // The same text again must not cause a second mail.
  engine::Log::Error("the station burned");
  ASSERT_TRUE(CrashMail::GetInstance().WaitIdle(std::chrono::seconds(20)));
  const auto mails = sink.Mails();
  ASSERT_EQ(mails.size(), 1u);
  const std::string& mail = mails[0];
  EXPECT_NE(mail.find("Subject: Tessaly dump strack log\r\n"), std::string::npos);
  EXPECT_NE(mail.find("To: <crash@example.org>\r\n"), std::string::npos);
  EXPECT_NE(mail.find("X-Priority: 1\r\n"), std::string::npos);
  // The first empty line ends the headers, and the four characters skipped are its two line
  // breaks. What follows is the body in Base64.
  const std::string encoded = mail.substr(mail.find("\r\n\r\n") + 4);
  const auto body = base64::Decode(encoded);
  ASSERT_TRUE(body);
  // rfind with position 0 tests whether the body starts with this text.
  EXPECT_EQ(body->rfind("Runplatform:Linux,ApkVer:1.2.0,ResVer:7\r\n[", 0), 0u);
  EXPECT_NE(body->find("] the station burned"), std::string::npos);
  EXPECT_EQ(body->find("only a warning"), std::string::npos);
  EXPECT_NE(Text().find("] mail send end"), std::string::npos);
}

TEST_F(RunLogTest, CrashMailHasACapPerRun) {
  SmtpSink sink;
  WriteMailSettings("[Mail]\nServer=127.0.0.1\nPort=" + std::to_string(sink.port()) +
                    "\nSender=crash@example.org\nRecipient=dev@example.org\n");
  LogFile::InitLog();
  // The texts all differ, so the rule of one mail per text does not apply and only the cap can
  // stop the last three.
  for (int i = 0; i < CrashMail::MaxMailsPerRun + 3; ++i) engine::Log::Error("error " + std::to_string(i));
  ASSERT_TRUE(CrashMail::GetInstance().WaitIdle(std::chrono::seconds(30)));
  EXPECT_EQ(sink.Mails().size(), static_cast<std::size_t>(CrashMail::MaxMailsPerRun));
  EXPECT_NE(sink.Transcript().find("RCPT TO:<dev@example.org>"), std::string::npos);
}

TEST_F(RunLogTest, TheCredentialGoesOnlyOverTls) {
  SmtpSink sink;  // offers no TLS
  const std::string code = "0123456789abcdef";
  WriteMailSettings("[Mail]\nServer=127.0.0.1\nPort=" + std::to_string(sink.port()) +
                    "\nSender=crash@example.org\nAuthCode=" + code + "\n");
  // Readable by others: the credential is not used at all.
  std::filesystem::permissions(dir / "CrashMail.ini", std::filesystem::perms::owner_read |
                                                          std::filesystem::perms::owner_write |
                                                          std::filesystem::perms::others_read);
  LogFile::InitLog();
  // Readable by others, the file switches mail off as a whole, rather than sending without the
  // credential.
  EXPECT_FALSE(CrashMail::GetInstance().IsEnabled());
  EXPECT_NE(Text().find("holds the mail credential but others may read it"), std::string::npos);

  // The settings are read for a new instance, so the changed permissions count only after this
  // reset.
  CrashMail::ResetInstance();
  std::filesystem::permissions(dir / "CrashMail.ini",
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  LogFile::InitLog();
  engine::Log::Error("secret test");
  ASSERT_TRUE(CrashMail::GetInstance().WaitIdle(std::chrono::seconds(20)));
  // With a credential set and no TLS on offer, nothing is delivered, not even without logging in.
  // The code must show up neither in the exchange with the server nor in the log.
  EXPECT_TRUE(sink.Mails().empty());
  EXPECT_EQ(sink.Transcript().find("AUTH"), std::string::npos);
  EXPECT_EQ(sink.Transcript().find(code), std::string::npos);
  const std::string text = Text();
  EXPECT_NE(text.find("mail send error:"), std::string::npos);
  EXPECT_EQ(text.find(code), std::string::npos);
}

// Without a credential a mail still carries log lines and paths: to a server
// that is not this machine it goes over TLS or not at all.
TEST_F(RunLogTest, CrashMailsLeaveTheMachineOnlyOverTls) {
  // This is a loopback address too, so the test needs no network, yet the sender treats it as
  // another machine.
  SmtpSink sink("127.0.0.2");  // another address, and no TLS offered
  WriteMailSettings("[Mail]\nServer=127.0.0.2\nPort=" + std::to_string(sink.port()) +
                    "\nSender=crash@example.org\n");
  LogFile::InitLog();
  engine::Log::Error("a path /home/player/secret");
  ASSERT_TRUE(CrashMail::GetInstance().WaitIdle(std::chrono::seconds(20)));
  EXPECT_TRUE(sink.Mails().empty());
  // DATA would begin the text of the mail, so its absence shows that no log line was sent.
  EXPECT_EQ(sink.Transcript().find("DATA"), std::string::npos);
  EXPECT_NE(Text().find("mail send error:"), std::string::npos);
}

TEST_F(RunLogTest, MailSettingsFromTheEnvironmentAndBadSettings) {
  SmtpSink sink;
  // The server name holds a space and a semicolon and is not a host name. The environment values
  // take precedence over the file, so the first start can still send.
  WriteMailSettings("[Mail]\nServer=bad host;rm\nSender=crash@example.org\n");
  setenv("FIRESTATION_MAIL_SERVER", "127.0.0.1", 1);
  setenv("FIRESTATION_MAIL_PORT", std::to_string(sink.port()).c_str(), 1);
  LogFile::InitLog();
  engine::Log::Error("from env");
  ASSERT_TRUE(CrashMail::GetInstance().WaitIdle(std::chrono::seconds(20)));
  EXPECT_EQ(sink.Mails().size(), 1u);
  unsetenv("FIRESTATION_MAIL_SERVER");
  unsetenv("FIRESTATION_MAIL_PORT");

  // With the variables gone, a new instance has only the file's server to go by.
  CrashMail::ResetInstance();
  LogFile::InitLog();  // the file's server alone is refused
  EXPECT_FALSE(CrashMail::GetInstance().IsEnabled());
  EXPECT_NE(Text().find("crash mail is off: the mail server setting is not a host name"), std::string::npos);
}

TEST(FpsShower, CountsFramesPerUnscaledSecond) {
  engine::World::Reset();
  auto h = engine::World::Get().CreateObject("AlwaysGameObject");
  auto* fps = h.Get()->AddComponent<FpsShower>();
  engine::Time::SetTimeScale(3.0f);
  // 61 frames take 1.01 real seconds, which is 60.4 per second and shows as 60. Measured in time
  // scaled by 3 it would be about 20.
  for (int i = 0; i < 61; ++i) engine::World::Get().Step(1.01f / 61);
  EXPECT_EQ(fps->LabelText(), "FPS: 60");
  EXPECT_EQ(FpsShower::LabelRect(750).x, 335);
  engine::World::Reset();
}

}  // namespace

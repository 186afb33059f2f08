/*
 * Checks the shared game helpers for amounts, durations, dates, flags, cards, phone numbers, file
 * digests, packaged paths and the forbidden-word filter. Much of what they read is process-wide:
 * the TZ variable, the numeric locale, the engine clock, the package path and the bundle registry.
 * A test therefore sets the state it needs and undoes it before it ends, by scope with ZoneScope
 * or through the fixture GameCommonFiles. The word filter gets its bundle through a registered
 * callback, so a bundle added in the middle of a test can still reach it.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "support/temp_dir.h"
#include "support/comma_locale.h"
#include "support/log_capture.h"
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "core/game_common.h"
#include "core/game_define.h"
#include "engine/assets/asset_bundle.h"
#include "engine/log/log.h"
#include "engine/time/time.h"
#include "services/asset_bundle_manager.h"

namespace {

// Runs the body with TZ set, then puts the old zone back.
class ZoneScope {
 public:
  // The old value is copied into saved_ before setenv runs, because the pointer from getenv may no
  // longer be valid after the environment changes. tzset makes the C library read TZ again.
  explicit ZoneScope(const char* zone) {
    if (const char* old = std::getenv("TZ")) saved_ = old, had_ = true;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ZoneScope() {
    // An unset TZ and an empty one mean different zones to the C library, so had_ decides between
    // restoring and removing.
    if (had_) setenv("TZ", saved_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  std::string saved_;
  bool had_ = false;
};

TEST(GameCommonText, AmountText) {
  // The unit is chosen before rounding: 99,999,999 is still below the M limit, so 99999.999K
  // rounds up to 100000K and not to 100M. Amounts below 100,000, negative ones included, stay
  // plain. A trailing ".0" is dropped, and a very large quotient switches to exponent form.
  const std::vector<std::pair<std::int64_t, std::string>> cases = {
      {0, "0"},
      {99'999, "99999"},
      {-5'000'000, "-5000000"},
      {100'000, "100K"},
      {123'456, "123.5K"},
      {128'250, "128.3K"},  // the half goes away from zero
      {128'240, "128.2K"},
      {1'500'000, "1500K"},
      {99'999'999, "100000K"},
      {100'000'000, "100M"},
      {123'456'789, "123.5M"},
      {std::numeric_limits<std::int64_t>::max(), "9.223372E+12M"},
  };
  for (const auto& [amount, text] : cases) EXPECT_EQ(GameCommon::MoneyConvertUnitToText(amount), text) << amount;
}

TEST(GameCommonText, NumbersIgnoreTheProcessLocale) {
  // With a comma as the decimal separator, a formatter that follows the process locale would give
  // 123,5K.
  CommaLocale comma;
  ASSERT_COMMA_LOCALE(comma);
  EXPECT_EQ(GameCommon::MoneyConvertUnitToText(123'456), "123.5K");
}

TEST(GameCommonText, DurationText) {
  // Halves go to the even second: 2.5 and 1.5 both give 2, and 0.5 gives 0. The hour group appears
  // from 3,600 and the day group from 86,400. Negative and NaN input give 00:00. The clamp leaves
  // 2,147,483,647 seconds, which is 24,855 days and 03:14:07.
  const std::vector<std::pair<float, std::string>> cases = {
      {0, "00:00"},          {59, "00:59"},         {60, "01:00"},
      {3'599, "59:59"},      {3'600, "01:00:00"},   {86'399, "23:59:59"},
      {86'400, "01:00:00:00"}, {2.5f, "00:02"},     {1.5f, "00:02"},
      {0.5f, "00:00"},       {-30, "00:00"},        {100 * 86'400.0f, "100:00:00:00"},
      {std::numeric_limits<float>::quiet_NaN(), "00:00"},
      {1e20f, "24855:03:14:07"},  // clamped to the 32-bit range
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(GameCommon::FormatTime(seconds), text) << seconds;
}

TEST(GameCommonTime, StampsFollowTheZoneOfTheEpochDate) {
  {
    ZoneScope zone("Asia/Shanghai");
    // Midnight in Shanghai is 16:00 UTC of the day before, so the stamp is 1,577,836,800 minus
    // 28,800.
    EXPECT_EQ(GameCommon::ConvertDataTimeToLong(DateTime::FromParts(2020, 1, 1, 0, 0, 0, DateTimeKind::Local)),
              1'577'808'000);
    EXPECT_EQ(GameCommon::ConvertLongToDateTime(0).GetParts().hour, 8);
    // The fraction of a second is cut off, not rounded.
    EXPECT_EQ(GameCommon::ConvertDataTimeToLong(GameCommon::ConvertLongToDateTime(1.9)), 1);
  }
  {
    // London kept UTC+1 through 1970: stamps there run an hour behind Unix time in winter.
    ZoneScope zone("Europe/London");
    const DateTime winter = DateTime::FromParts(2020, 1, 1, 0, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(GameCommon::ConvertDataTimeToLong(winter), 1'577'836'800 - 3'600);
    EXPECT_EQ(GameCommon::ConvertLongToDateTime(0).GetParts().hour, 1);
  }
  for (const char* z : {"Asia/Shanghai", "America/New_York"}) {
    ZoneScope zone(z);
    // The stamps cover the epoch, a winter and a summer date, a day before 1970 and a value beyond
    // 32 bits. New York changes its offset in summer, so the round trip needs both directions to
    // agree on the offset.
    for (std::int64_t s : {std::int64_t{0}, std::int64_t{1'577'808'000}, std::int64_t{1'625'000'000},
                           std::int64_t{-86'400}, std::int64_t{4'102'444'800}})
      EXPECT_EQ(GameCommon::ConvertDataTimeToLong(GameCommon::ConvertLongToDateTime(s)), s) << z << " " << s;
  }
}

TEST(GameCommonTime, NowComesFromTheEngineClock) {
  ZoneScope zone("Asia/Shanghai");
  engine::Clock::SetSource([] { return std::chrono::system_clock::from_time_t(1'577'808'000); });
  EXPECT_EQ(GameCommon::ConvertDataTimeToLong(DateTime::Now()), 1'577'808'000);
  const auto p = DateTime::Now().GetParts();
  EXPECT_EQ(p.year, 2020);
  EXPECT_EQ(p.hour, 0);
  // The clock source is process-wide and would stay frozen for later tests. The checks above are
  // EXPECTs, so this line is reached even when one of them fails.
  engine::Clock::ResetSource();
}

TEST(GameCommonFlags, BitsAndCards) {
  EXPECT_EQ(GameCommon::MyBIT(0), 1);
  // Shifting a 32-bit value by 32 or by a negative count is undefined in C++, so such positions
  // have to be answered with 0 without a shift.
  EXPECT_EQ(GameCommon::MyBIT(32), 0);
  EXPECT_EQ(GameCommon::MyBIT(-1), 0);
  std::int32_t flag = 0;
  GameCommon::AddFlag(31, flag);
  GameCommon::AddFlag(3, flag);
  EXPECT_FALSE(GameCommon::HasFlag(31, flag));  // the sign bit never counts on an int32
  // The same bits read as unsigned are 0x80000008, where bit 31 is an ordinary bit.
  EXPECT_TRUE(GameCommon::HasFlag(31, static_cast<std::uint32_t>(flag)));
  EXPECT_TRUE(GameCommon::HasFlag(3, flag));
  GameCommon::RemoveFlag(3, flag);
  EXPECT_FALSE(GameCommon::HasFlag(3, flag));

  // The high hex digit is the colour and the low one the value: 0x35 gives colour 3, and 0x2C
  // gives colour 2 with value 12. Codes with high digit 4 break this rule: 65 (0x41) and 78 (0x4E)
  // have value -1, and 79 (0x4F) has 0.
  EXPECT_EQ(GameCommon::GetCardColor(0x35), 3);
  EXPECT_EQ(GameCommon::GetCardValue(65), -1);
  EXPECT_EQ(GameCommon::GetCardValue(79), 0);
  EXPECT_EQ(GameCommon::GetCardValue(0x2C), 12);
  EXPECT_EQ(GameCommon::GetPokerMat(0x2C, 0), "12_heart");
  EXPECT_EQ(GameCommon::GetPokerMat(0x4E, 0), "-1_clown");
}

TEST(GameCommonText, PhoneNumbers) {
  EXPECT_FALSE(GameCommon::CheckPhoneIsAble("1381234567"));  // ten characters
  EXPECT_TRUE(GameCommon::CheckPhoneIsAble("13912345678"));
  EXPECT_TRUE(GameCommon::CheckPhoneIsAble("135123456789"));  // the pattern without an end anchor
  EXPECT_FALSE(GameCommon::CheckPhoneIsAble("23912345678"));
}

class GameCommonFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = tmp_.path();
    AssetBundleManager::Reset();
    GameCommon::ResetForbiddenWords();
    // The callback looks the bundle up when it is called, not here, so Words may add the bundle
    // later.
    GameCommon::SetForbiddenWordSource([] { return AssetBundleManager::GetAssetBundle("csv.resource"); });
  }
  void TearDown() override {
    GameCommon::SetForbiddenWordSource(nullptr);
    AssetBundleManager::Reset();
    GameCommon::ResetForbiddenWords();
    std::filesystem::remove_all(dir);
  }
  // Registers a bundle with a single word file, in which '|' separates the words.
  void Words(const std::string& text) {
    AssetBundleRef ref;
    ref.assetBundle = engine::AssetBundle::FromEntries("csv.resource", {{"forbidden.txt", text}});
    ref.abname = "csv.resource";
    AssetBundleManager::AddAssetBundle("csv.resource", std::move(ref));
  }
  TempDir tmp_;  // a fresh folder per test
  std::filesystem::path dir;
};

TEST_F(GameCommonFiles, Md5OfAFile) {
  const auto path = (dir / "a.bin").string();
  // The temporary stream closes at the end of the statement, so the bytes are on disk before the
  // digest reads them.
  std::ofstream(path, std::ios::binary) << "The quick brown fox jumps over the lazy dog";
  EXPECT_EQ(GameCommon::GenerateFileMd5(path), "9e107d9d372bb6826bd81d3542a419d6");
  std::ofstream(path, std::ios::binary | std::ios::trunc).close();
  EXPECT_EQ(GameCommon::GenerateFileMd5(path), "d41d8cd98f00b204e9800998ecf8427e");
  // Capturing starts only now, so the single entry counted below belongs to the missing file.
  LogCapture log;
  EXPECT_EQ(GameCommon::GenerateFileMd5((dir / "missing").string()), std::nullopt);
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0].type, engine::LogType::Info);
}

TEST_F(GameCommonFiles, PackagedAssetPathsRefuseParentSteps) {
  GameDefine::SetAppPackagePath(dir.string());
  EXPECT_EQ(GameCommon::GetAppStreamingAssetPath(), dir.string() + "/");
  EXPECT_EQ(GameCommon::GetStreamingAssetsPath("AppConfig.ini"), dir.string() + "/AppConfig.ini");
  std::vector<std::string> errors;
  // The callback holds a reference to errors, which is declared before the token and so outlives
  // it.
  auto token = engine::Log::Subscribe([&](const engine::LogEntry& e) {
    if (e.type == engine::LogType::Error) errors.push_back(e.message);
  });
  EXPECT_EQ(GameCommon::GetStreamingAssetsPath("../secret"), "");
  EXPECT_EQ(GameCommon::GetStreamingAssetsPath("/etc/passwd"), "");
  EXPECT_FALSE(GameCommon::HasStreamingAssetsFile("a/../..", "x"));
  // No such file was created in the folder, so this answer is about the path being acceptable. It
  // adds no error: the three counted below come from the three refused paths.
  EXPECT_TRUE(GameCommon::HasStreamingAssetsFile("csv", "x.txt"));
  EXPECT_EQ(errors.size(), 3u);
  // The fixture does not restore the package path, so the test does.
  GameDefine::SetAppPackagePath("./");
}

TEST_F(GameCommonFiles, ForbiddenWords) {
  std::string text = "abcd";
  EXPECT_FALSE(GameCommon::CheckForbiddenWord(text, true));  // no word file yet
  EXPECT_EQ(text, "abcd");
  // The empty entry between the two bars must not count as a word, or the "qq" below would match.
  Words("ab|abc||消防车|xy");  // it appears later: the next call reads it
  text = "abcd";
  EXPECT_TRUE(GameCommon::CheckForbiddenWord(text, true));
  EXPECT_EQ(text, "**cd");  // the first word in file order wins, not the longest
  // 'x' begins the word "xy", which does not match here, so the search moves on and finds "ab" at
  // the next position.
  text = "xaby";
  EXPECT_TRUE(GameCommon::CheckForbiddenWord(text, true));
  EXPECT_EQ(text, "x**y");
  text = "xaab";  // 'a' begins a word but matches none at its first position
  EXPECT_TRUE(GameCommon::CheckForbiddenWord(text, false));
  EXPECT_EQ(text, "xaab");
  // Stars are counted in characters, not bytes: the three-character word takes nine bytes in UTF-8
  // and becomes three stars.
  text = "我的消防车a";
  EXPECT_TRUE(GameCommon::CheckForbiddenWord(text, true));
  EXPECT_EQ(text, "我的***a");
  text = "qq";
  EXPECT_FALSE(GameCommon::CheckForbiddenWord(text, true));
  EXPECT_EQ(text, "qq");
  EXPECT_EQ(GameCommon::GetReplaceCharString("消防"), "**");
}

}  // namespace

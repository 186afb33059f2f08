// The tips table's two GetTipsText forms and the composite-format fill.
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/game_data_mgr.h"
#include "table_test_support.h"

namespace {

// Loads one in-memory tips table and checks how a tip's text comes out raw, with its placeholders
// filled, and how a single float or double argument is turned into text. The table-driven test
// walks a list of these records, giving the id and arguments to GetTipsText and comparing both the
// text and whether an error was logged. An expected value of nullopt stands for an id that is not
// in the table, which differs from an empty text. Cases that leave out the last member expect no
// error. In each table test the bundle scope has to exist before LoadAllCsv runs, and the tips
// manager is read after that.
struct FormatCase {
  const char* name;
  std::uint32_t id;
  std::vector<std::any> args;
  std::optional<std::string> expected;
  bool logsError = false;
};

// Cells are id, title and text. Only row 10 has a title, and its text holds a backslash followed
// by the letter n as two characters, not a line break.
std::map<std::string, std::string> Tips() {
  return {{"TipsCsv.txt", WithHeaders({
                              "1,,需要{0}颗星星解锁",
                              "2,,{0}（{1}{2}）",
                              "3,,{{0}}是{0}",
                              "4,,{1}在前{0}在后",
                              "5,,缺{2}参数",
                              "6,,没有占位",
                              "7,,坏的{括号",
                              "8,,坏的}括号",
                              "9,,{0}{0}",
                              "10,提示,观看广告\\n{0}/{1}",
                              "11,,{x}",
                              "12,,{0:F0}（{1}{2:F0}）",
                              "13,,收入加成+{0:P0}",
                              "14,,{0:F1}|{0:F}|{0:Q}",
                          })}};
}

TEST(TipsFormat, Table) {
  CsvBundleScope scope(Tips());
  CGameDataMgr::Instance().LoadAllCsv();
  const auto& tips = CGameDataMgr::Instance().TipsDataMgr;
  // The number formats are where the results surprise. F0 turns 267.26 into 267 and 57.96 into 58,
  // and a half goes away from zero, so 2.5 gives 3. P0 multiplies by 100 and rounds the float's
  // short decimal form: 0.145f is stored slightly below 0.145, yet 14.5 becomes 15%. An unknown
  // format such as Q falls back to the plain text.
  const std::vector<FormatCase> cases = {
      {"absent id", 999, {std::any(1)}, std::nullopt},
      {"absent id, no args", 999, {}, std::nullopt},
      {"int", 1, {std::any(20)}, "需要20颗星星解锁"},
      {"64-bit", 1, {std::any(std::int64_t{123456789012})}, "需要123456789012颗星星解锁"},
      {"byte prints as a number", 1, {std::any(std::uint8_t{7})}, "需要7颗星星解锁"},
      {"three args", 2, {std::any(1.5f), std::any(std::string("+")), std::any(0.5f)}, "1.5（+0.5）"},
      {"doubled braces", 3, {std::any(std::string("甲"))}, "{0}是甲"},
      {"order of placeholders", 4, {std::any(std::string("a")), std::any(std::string("b"))}, "b在前a在后"},
      {"placeholder beyond the args stays", 5, {std::any(1)}, "缺{2}参数", true},
      {"no args for {1}", 4, {}, "{1}在前{0}在后", true},
      {"extra args ignored", 6, {std::any(1), std::any(2)}, "没有占位"},
      {"lone open brace stays", 7, {}, "坏的{括号", true},
      {"lone close brace stays", 8, {}, "坏的}括号", true},
      {"repeated placeholder", 9, {std::any(std::string("x"))}, "xx"},
      {"backslash n is not converted", 10, {std::any(2), std::any(5)}, "观看广告\\n2/5"},
      {"non-numeric placeholder stays", 11, {std::any(1)}, "{x}", true},
      {"bool", 1, {std::any(true)}, "需要True颗星星解锁"},
      {"const char*", 1, {std::any("三")}, "需要三颗星星解锁"},
      {"whole coins", 12, {std::any(267.26f), std::any(std::string("+")), std::any(57.96f)}, "267（+58）"},
      {"halves round away from zero", 12, {std::any(2.5f), std::any(std::string("-")), std::any(0.5f)}, "3（-1）"},
      {"a percentage", 13, {std::any(0.1f)}, "收入加成+10%"},
      {"a float's own digits round", 13, {std::any(0.145f)}, "收入加成+15%"},
      {"an integer as a percentage", 13, {std::any(2)}, "收入加成+200%"},
      {"a text ignores the number format", 13, {std::any(std::string("一成"))}, "收入加成+一成"},
      {"one, default and unknown formats", 14, {std::any(1.25f)}, "1.3|1.25|1.25"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case keeps an error logged by one case from counting in the next.
    LogCapture log;
    std::optional<std::string> got;
    // A malformed text must come back as a string and a log entry, never as an exception.
    EXPECT_NO_THROW(got = tips.GetTipsText(c.id, c.args));
    EXPECT_EQ(got, c.expected);
    bool error = false;
    for (const auto& e : log.entries) error |= e.type == engine::LogType::Error;
    EXPECT_EQ(error, c.logsError);
  }
}

TEST(TipsFormat, PlainFormLeavesPlaceholders) {
  CsvBundleScope scope(Tips());
  CGameDataMgr::Instance().LoadAllCsv();
  const auto& tips = CGameDataMgr::Instance().TipsDataMgr;
  // Without arguments to fill in, the cell is returned as written, so even doubled braces stay
  // doubled. A missing id gives an empty string here, where the form with arguments gives nullopt.
  EXPECT_EQ(tips.GetTipsText(1), "需要{0}颗星星解锁");
  EXPECT_EQ(tips.GetTipsText(3), "{{0}}是{0}");
  EXPECT_EQ(tips.GetTipsText(999), "");
  ASSERT_NE(tips.GetTipsData(10), nullptr);
  EXPECT_EQ(tips.GetTipsData(10)->TipsTitle, "提示");
  EXPECT_EQ(tips.GetTipsData(999), nullptr);
}

TEST(TipsFormat, FloatsWithSevenSignificantDigits) {
  // The rows sit on both sides of the switch to exponent form: 9999999 is still written out while
  // 1e7 becomes 1E+07, and 0.0001 is written out while 0.00001 becomes 1E-05. Negative zero loses
  // its sign.
  const std::vector<std::pair<float, std::string>> cases = {
      {0.5f, "0.5"},
      {12.0f, "12"},
      {0.0f, "0"},
      {-0.0f, "0"},
      {-2.25f, "-2.25"},
      {0.01f, "0.01"},
      {0.1f, "0.1"},
      {1.0f / 3.0f, "0.3333333"},
      {2.0f / 3.0f, "0.6666667"},
      {123.456f, "123.456"},
      {1234567.0f, "1234567"},
      {9999999.0f, "9999999"},
      {12345678.0f, "1.234568E+07"},
      {1e7f, "1E+07"},
      {1.5e10f, "1.5E+10"},
      {0.0001f, "0.0001"},
      {0.00001f, "1E-05"},
      {0.000012345f, "1.2345E-05"},
      {3.4028235e38f, "3.402823E+38"},
      {100.0f * 1.1f, "110"},
  };
  for (const auto& [value, text] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(CTipsDataMgr::ArgumentText(std::any(value)), text);
  }
  // These literals are doubles, which keep up to 15 significant digits instead of 7.
  EXPECT_EQ(CTipsDataMgr::ArgumentText(std::any(0.1)), "0.1");
  EXPECT_EQ(CTipsDataMgr::ArgumentText(std::any(1.0 / 3.0)), "0.333333333333333");
}

}  // namespace

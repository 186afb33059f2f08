/*
 * Checks the line breaker with a measure that counts characters, so widths and expected lines can
 * be read off the text. One test lists exact breaks for single rules; the other runs a long text
 * through many widths and checks what must hold at each.
 */
#include "engine/text/line_breaker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One unit per character, full-width or not: widths read as character counts.
int Chars(std::string_view s) {
  int n = 0;
  // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped: 好 is three bytes but
  // counts as one.
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::vector<std::string> Break(const std::string& text, int width) {
  return engine::text::BreakLines(text, width, Chars);
}

struct Case {
  const char* what;
  std::string text;
  int width;
  std::vector<std::string> lines;
};

TEST(LineBreaker, FollowsTheUnicodeRulesAndKeepsNoOrphan) {
  const std::vector<Case> cases = {
      {"fits on one line", "你好", 5, {"你好"}},
      {"a comma never starts a line", "升级一次家具，接下来去训练", 6, {"升级一次家", "具，接下来去", "训练"}},
      {"a full stop stays with its word", "今日奖励已领取。", 7, {"今日奖励已", "领取。"}},
      {"an exclamation mark stays too", "灭火成功！", 4, {"灭火", "成功！"}},
      {"a closing bracket stays too", "收入（每分钟）", 6, {"收入（每", "分钟）"}},
      {"a single last character takes a neighbour", "点击这里升级", 5, {"点击这里", "升级"}},
      {"line feeds always break", "第一行\n第二行", 10, {"第一行", "第二行"}},
      {"latin words break at spaces", "tap the truck", 9, {"tap the", "truck"}},
      {"a word wider than the line breaks inside", "abcdefgh", 3, {"abc", "def", "gh"}},
      {"no width keeps the line", "很长很长的一行文字", 0, {"很长很长的一行文字"}},
  };
  for (const Case& c : cases) {
    const auto lines = Break(c.text, c.width);
    EXPECT_EQ(lines, c.lines) << c.what;
    // A width of 0 means no limit, so 1000 serves as a bound that no case reaches.
    for (const auto& line : lines) EXPECT_LE(Chars(line), c.width > 0 ? c.width : 1000) << c.what;
  }
}

TEST(LineBreaker, NoLineStartsWithClosingPunctuationInLongText) {
  const std::string text = "欢迎来到消防站！点击车库，升级消防车。完成任务，领取奖励；收集星星，解锁新功能：转盘、信件、答题。";
  for (int width = 3; width <= 20; ++width) {
    const auto lines = Break(text, width);
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      joined += lines[i];
      // Searching backwards from position 0 can match only at the start of the line.
      for (const char* p : {"，", "。", "！", "；", "：", "、"})
        EXPECT_NE(lines[i].rfind(p, 0), 0u) << "width " << width << " line " << i << ": " << lines[i];
      EXPECT_LE(Chars(lines[i]), width);
    }
    // The text has no spaces or line feeds, so not one character may be dropped at a break.
    EXPECT_EQ(joined, text) << "width " << width;
    if (lines.size() > 1) {
      EXPECT_GT(Chars(lines.back()), 1) << "width " << width;
    }
  }
}

}  // namespace

// The text-table reader: byte-order marks, line ends, blank lines, splits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/read_csv_base.h"
#include "table_test_support.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// One table entry: raw input bytes and the exact result expected from them. rows and lines run in
// parallel, so both need the same length.
struct ReaderCase {
  const char* name;
  std::string bytes;
  Rows rows;                  // every non-empty line, split at ','
  std::vector<int> lines;     // their 1-based line numbers
};

// Writes each UTF-16 code unit as two bytes in the chosen order, so U+6D88 becomes 88 6D in
// little-endian. Surrogate pairs need no special handling because the input already holds them as
// separate units.
std::string Utf16(const std::u16string& s, bool bigEndian, bool mark) {
  std::string out;
  if (mark) out += bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t c : s) {
    const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
    out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
  }
  return out;
}

std::string Utf32Le(const std::u32string& s) {
  // The explicit length keeps the two zero bytes. Without it the string would end after FF FE,
  // which is the UTF-16 little-endian mark.
  std::string out("\xFF\xFE\x00\x00", 4);
  // Lowest byte first: U+1F525 is written as 25 F5 01 00.
  for (char32_t c : s)
    for (int k = 0; k < 4; ++k) out += static_cast<char>((c >> (8 * k)) & 0xFF);
  return out;
}

const std::vector<ReaderCase>& Cases() {
  static const std::vector<ReaderCase> cases = {
      {"plain", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}, {1, 2}},
      {"utf8 mark", "\xEF\xBB\xBF" "a,b\nc,d", {{"a", "b"}, {"c", "d"}}, {1, 2}},
      {"utf16 le mark", Utf16(u"a,\u6d88\r\nc,d", false, true), {{"a", "\xE6\xB6\x88"}, {"c", "d"}}, {1, 2}},
      {"utf16 be mark", Utf16(u"a,b\nc,d", true, true), {{"a", "b"}, {"c", "d"}}, {1, 2}},
      {"utf32 le mark", Utf32Le(U"a,b\n\U0001F525"), {{"a", "b"}, {"\xF0\x9F\x94\xA5"}}, {1, 2}},
      {"crlf", "a\r\nb\r\n", {{"a"}, {"b"}}, {1, 2}},
      {"lone cr", "a\rb\rc", {{"a"}, {"b"}, {"c"}}, {1, 2, 3}},
      {"mixed ends", "a\r\n\rb\n\nc", {{"a"}, {"b"}, {"c"}}, {1, 3, 5}},
      {"blank line first", "\nh1\nh2\nx", {{"h1"}, {"h2"}, {"x"}}, {2, 3, 4}},
      {"blank lines between", "h1\nh2\n\n\nx\n\ny", {{"h1"}, {"h2"}, {"x"}, {"y"}}, {1, 2, 5, 7}},
      {"blanks are a row", "h1\nh2\n   \n", {{"h1"}, {"h2"}, {"   "}}, {1, 2, 3}},
      {"commas only are a row", "h1\nh2\n,,\n", {{"h1"}, {"h2"}, {"", "", ""}}, {1, 2, 3}},
      {"adjacent commas", "a,,b", {{"a", "", "b"}}, {1}},
      {"trailing comma", "a,b,", {{"a", "b", ""}}, {1}},
      {"leading comma", ",a", {{"", "a"}}, {1}},
      {"spaces kept", " a , b ", {{" a ", " b "}}, {1}},
      {"no quoting", "\"a,b\",c", {{"\"a", "b\"", "c"}}, {1}},
      {"empty text", "", {}, {}},
  };
  return cases;
}

TEST(CsvReader, EdgeCases) {
  for (const auto& c : Cases()) {
    // Adds the case name to failure messages; the EXPECT checks let the remaining cases run after
    // a mismatch.
    SCOPED_TRACE(c.name);
    const CsvTable table = CReadCsvBase::ReadTableFromText("t.txt", c.bytes);
    Rows rows;
    std::vector<int> lines;
    for (const auto& r : table.rows) {
      rows.push_back(r.cells);
      lines.push_back(r.lineNumber);
    }
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(lines, c.lines);
  }
}

TEST(CsvReader, MarkIsNotPartOfTheFirstCell) {
  const CsvTable with = CReadCsvBase::ReadTableFromText("t", "\xEF\xBB\xBF" "ID,Name\n");
  const CsvTable without = CReadCsvBase::ReadTableFromText("t", "ID,Name\n");
  ASSERT_EQ(with.rows.size(), 1u);
  EXPECT_EQ(with.rows[0].cells, without.rows[0].cells);
}

// n separators give n + 1 parts, so an empty string gives one empty part, whereas empty text gives
// the table reader no rows.
TEST(CsvReader, SubSplitsKeepEmptyParts) {
  EXPECT_EQ(CReadCsvBase::Split("a||b", '|'), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(CReadCsvBase::Split("12#", '#'), (std::vector<std::string>{"12", ""}));
  EXPECT_EQ(CReadCsvBase::Split("1.5*2", '*'), (std::vector<std::string>{"1.5", "2"}));
  EXPECT_EQ(CReadCsvBase::Split("", '|'), (std::vector<std::string>{""}));
}

TEST(CsvReader, FromBundleKeepsHeadersAndMissesAreEmpty) {
  CsvBundleScope scope({{"T.txt", "h1\nh2\n1,2\n"}});
  CReadCsvBase::CsvRows rows{{"stale"}};
  CReadCsvBase::ReaderCsvDataFromAB("csv.resource", "T.txt", rows);
  EXPECT_EQ(rows, (Rows{{"h1"}, {"h2"}, {"1", "2"}}));
  // rows still holds the three rows read above, so an empty result shows that a miss clears the
  // output.
  CReadCsvBase::ReaderCsvDataFromAB("csv.resource", "Missing.txt", rows);
  EXPECT_TRUE(rows.empty());
  // Refilled because the previous miss left it empty, which would hide a call that does not touch
  // rows.
  rows = {{"stale"}};
  CReadCsvBase::ReaderCsvDataFromAB("nothing.resource", "T.txt", rows);
  EXPECT_TRUE(rows.empty());
}

TEST(CsvReader, FromMissingFileIsEmpty) {
  // Starts non-empty so that a failed open must clear it.
  CReadCsvBase::CsvRows rows{{"stale"}};
  CReadCsvBase::ReaderCsvDataFromFile("/nonexistent/dir/file.data", rows);
  EXPECT_TRUE(rows.empty());
}

}  // namespace

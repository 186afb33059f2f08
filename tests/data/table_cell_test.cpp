// Cell kinds and column modes: lenient, if set and strict.
#include <gtest/gtest.h>

#include <clocale>

#include "support/comma_locale.h"
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "data/table_row.h"
#include "table_test_support.h"

namespace {

// Pins how one table cell becomes a field, for every supported type and each of the three ways of
// reading a column. A case names a type, a mode, the cell text and the expected result as text;
// RunCase wraps the cell in a one-cell table, picks the C++ type, and Read applies the mode and
// turns the outcome back into text. Comparing text lets one list cover all types, with "error"
// standing for a thrown CTableError. Two further tests cover the process locale and a row that is
// too short.
enum class Kind { Int, Long, Short, UInt, UShort, Byte, Float, Bool, String };
// Lenient turns an empty or bad cell into 0 or false. IfSet leaves the field alone when the cell
// is empty but treats a bad cell as Lenient does. Strict throws on both.
enum class Mode { Lenient, IfSet, Strict };

// Case data is plain text, so adding a case needs no new code unless it uses a new type.
struct CellCase {
  Kind kind;
  Mode mode;
  std::string cell;
  std::string expected;  // the field afterwards, or "error" for a table error
};

// Fields start at a recognisable default so "if set" can show it survives.
template <class T>
T DefaultOf() {
  // The defaults 7 and true differ from the 0 and false that a failed parse gives, so the result
  // shows whether the field was kept or overwritten.
  if constexpr (std::is_same_v<T, std::string>) return "dflt";
  else if constexpr (std::is_same_v<T, bool>) return true;
  else return T(7);
}

// One-byte integers are widened first, because a stream prints them as characters: 103 would come
// out as "g". The bool branch has to stand before the size test, since a bool is usually one byte
// as well and would print as 1 or 0.
template <class T>
std::string Text(const T& v) {
  if constexpr (std::is_same_v<T, std::string>) return v;
  else if constexpr (std::is_same_v<T, bool>) return v ? "true" : "false";
  else if constexpr (sizeof(T) == 1) return std::to_string(static_cast<int>(v));
  else {
    std::ostringstream s;
    s << v;
    return s.str();
  }
}

// Lenient and Strict return a value, while IfSet gets the field by reference and can leave it
// untouched.
template <class T>
std::string Read(const CTableRow& row, Mode mode) {
  T field = DefaultOf<T>();
  try {
    switch (mode) {
      case Mode::Lenient: field = row.Get<T>(0); break;
      case Mode::IfSet: row.GetIfSet(0, field); break;
      case Mode::Strict: field = row.GetStrict<T>(0); break;
    }
  } catch (const CTableError&) {
    // Catches only the table error, so an exception of another type still surfaces as a test
    // failure.
    return "error";
  }
  return Text(field);
}

std::string RunCase(const CellCase& c) {
  CsvTable table{"Cells.txt", {}};
  // The row is pushed before CTableRow is built from rows[0]; a later push could move the vector's
  // storage and leave a reference into it dangling.
  table.rows.push_back({3, {c.cell}});
  CTableRow row(table, table.rows[0], "test");
  switch (c.kind) {
    case Kind::Int: return Read<std::int32_t>(row, c.mode);
    case Kind::Long: return Read<std::int64_t>(row, c.mode);
    case Kind::Short: return Read<std::int16_t>(row, c.mode);
    case Kind::UInt: return Read<std::uint32_t>(row, c.mode);
    case Kind::UShort: return Read<std::uint16_t>(row, c.mode);
    case Kind::Byte: return Read<std::uint8_t>(row, c.mode);
    case Kind::Float: return Read<float>(row, c.mode);
    case Kind::Bool: return Read<bool>(row, c.mode);
    case Kind::String: return Read<std::string>(row, c.mode);
  }
  // Reached only if a Kind has no branch above. "?" is no expected text in the list, so a
  // forgotten type fails instead of passing unnoticed.
  return "?";
}

// Numbers may have blanks around them, but the rest must parse as a whole: "4 2" and "7.0" give 0
// as ints. Out of range also gives 0, not the nearest limit, as with 2147483648 or a byte of 256.
// Commas are dropped in floats, so "1,5" is 15, yet an int "1,000" is 0. A float too large,
// infinite or not a number is 0. Strings keep their blanks. For IfSet only a truly empty cell
// counts as unset: a single blank gives 0, not 7.
const std::vector<CellCase> kCases = {
    // integers, lenient
    {Kind::Int, Mode::Lenient, "42", "42"},
    {Kind::Int, Mode::Lenient, " 42 ", "42"},
    {Kind::Int, Mode::Lenient, "\t-17\t", "-17"},
    {Kind::Int, Mode::Lenient, "+5", "5"},
    {Kind::Int, Mode::Lenient, "", "0"},
    {Kind::Int, Mode::Lenient, "   ", "0"},
    {Kind::Int, Mode::Lenient, "7.0", "0"},
    {Kind::Int, Mode::Lenient, "1e3", "0"},
    {Kind::Int, Mode::Lenient, "0x10", "0"},
    {Kind::Int, Mode::Lenient, "1,000", "0"},
    {Kind::Int, Mode::Lenient, "4 2", "0"},
    {Kind::Int, Mode::Lenient, "-", "0"},
    {Kind::Int, Mode::Lenient, "abc", "0"},
    {Kind::Int, Mode::Lenient, "2147483647", "2147483647"},
    {Kind::Int, Mode::Lenient, "-2147483648", "-2147483648"},
    {Kind::Int, Mode::Lenient, "2147483648", "0"},
    {Kind::Long, Mode::Lenient, "9223372036854775807", "9223372036854775807"},
    {Kind::Long, Mode::Lenient, "-9223372036854775808", "-9223372036854775808"},
    {Kind::Long, Mode::Lenient, "9223372036854775808", "0"},
    {Kind::Short, Mode::Lenient, "32767", "32767"},
    {Kind::Short, Mode::Lenient, "-32768", "-32768"},
    {Kind::Short, Mode::Lenient, "32768", "0"},
    {Kind::UInt, Mode::Lenient, "4294967295", "4294967295"},
    {Kind::UInt, Mode::Lenient, "4294967296", "0"},
    {Kind::UInt, Mode::Lenient, "-1", "0"},
    {Kind::UInt, Mode::Lenient, "-0", "0"},
    {Kind::UShort, Mode::Lenient, "65535", "65535"},
    {Kind::UShort, Mode::Lenient, "65536", "0"},
    {Kind::Byte, Mode::Lenient, "255", "255"},
    {Kind::Byte, Mode::Lenient, "256", "0"},
    {Kind::Byte, Mode::Lenient, " 103", "103"},
    // floats, lenient: '.' whatever the locale
    {Kind::Float, Mode::Lenient, "1.5", "1.5"},
    {Kind::Float, Mode::Lenient, " -0.25 ", "-0.25"},
    {Kind::Float, Mode::Lenient, "+3", "3"},
    {Kind::Float, Mode::Lenient, ".5", "0.5"},
    {Kind::Float, Mode::Lenient, "5.", "5"},
    {Kind::Float, Mode::Lenient, "1e3", "1000"},
    {Kind::Float, Mode::Lenient, "2.5E-1", "0.25"},
    {Kind::Float, Mode::Lenient, "1,000.5", "1000.5"},
    {Kind::Float, Mode::Lenient, "1e-60", "0"},
    {Kind::Float, Mode::Lenient, "1e40", "0"},
    {Kind::Float, Mode::Lenient, "inf", "0"},
    {Kind::Float, Mode::Lenient, "Infinity", "0"},
    {Kind::Float, Mode::Lenient, "NaN", "0"},
    {Kind::Float, Mode::Lenient, "0x1p3", "0"},
    {Kind::Float, Mode::Lenient, "1,5", "15"},
    {Kind::Float, Mode::Lenient, "1.5.2", "0"},
    {Kind::Float, Mode::Lenient, "e5", "0"},
    {Kind::Float, Mode::Lenient, "1e", "0"},
    {Kind::Float, Mode::Lenient, "", "0"},
    // bools, lenient
    {Kind::Bool, Mode::Lenient, "True", "true"},
    {Kind::Bool, Mode::Lenient, "tRuE", "true"},
    {Kind::Bool, Mode::Lenient, " false ", "false"},
    {Kind::Bool, Mode::Lenient, "1", "false"},
    {Kind::Bool, Mode::Lenient, "yes", "false"},
    {Kind::Bool, Mode::Lenient, "", "false"},
    // strings are the cell itself
    {Kind::String, Mode::Lenient, " 消防 站 ", " 消防 站 "},
    {Kind::String, Mode::Lenient, "", ""},
    // if set: an empty cell keeps the default, a bad one still gives 0
    {Kind::Int, Mode::IfSet, "", "7"},
    {Kind::Int, Mode::IfSet, "12", "12"},
    {Kind::Int, Mode::IfSet, "word", "0"},
    {Kind::Int, Mode::IfSet, " ", "0"},
    {Kind::Float, Mode::IfSet, "", "7"},
    {Kind::Float, Mode::IfSet, "0.5", "0.5"},
    {Kind::Bool, Mode::IfSet, "", "true"},
    {Kind::Bool, Mode::IfSet, "False", "false"},
    {Kind::Bool, Mode::IfSet, "1", "false"},
    {Kind::String, Mode::IfSet, "", "dflt"},
    {Kind::String, Mode::IfSet, "x", "x"},
    // strict: the cell must parse
    {Kind::UShort, Mode::Strict, "30", "30"},
    {Kind::UShort, Mode::Strict, " 30 ", "30"},
    {Kind::UShort, Mode::Strict, "", "error"},
    {Kind::UShort, Mode::Strict, "-1", "error"},
    {Kind::UShort, Mode::Strict, "65536", "error"},
    {Kind::UShort, Mode::Strict, "3.0", "error"},
    {Kind::Int, Mode::Strict, "abc", "error"},
    {Kind::Float, Mode::Strict, "nan", "error"},
};

TEST(TableCell, KindsAndModes) {
  for (const auto& c : kCases) {
    // Case failures would otherwise all point at the same line; the trace adds the cell and the
    // numeric positions of kind and mode in their enums.
    SCOPED_TRACE("cell \"" + c.cell + "\" kind " + std::to_string(static_cast<int>(c.kind)) + " mode " +
                 std::to_string(static_cast<int>(c.mode)));
    EXPECT_EQ(RunCase(c), c.expected);
  }
}

// Under a locale whose decimal sign is a comma, a locale-aware parser such as strtof would stop at
// the dot and read "2.5" as 2. Tables must load alike on every machine.
TEST(TableCell, FloatsIgnoreTheProcessLocale) {
  CommaLocale comma;
  // Checked before parsing, because without a comma locale in force the expectations below would
  // prove nothing.
  ASSERT_COMMA_LOCALE(comma);
  EXPECT_EQ(table_cell::Parse<float>("2.5"), 2.5f);
  // Exact equality is intended: the parser has to yield the same nearest float as the literal
  // 0.1f.
  EXPECT_EQ(table_cell::Parse<float>("1e-1"), 0.1f);
}

// A missing cell is an error even for the lenient Get, whereas an empty cell is not. That keeps
// truncated rows from loading as zeros.
TEST(TableCell, ShortRowIsATableErrorNamingFileRowAndColumn) {
  LogCapture log;
  CsvTable table{"Short.txt", {}};
  // Row number 9 differs from the vector position 0, so the error must take it from the row
  // itself. With two cells, column 4 does not exist.
  table.rows.push_back({9, {"a", "b"}});
  CTableRow row(table, table.rows[0], "CTest::Load");
  try {
    (void)row.Get<int>(4);
    FAIL() << "no table error";
  } catch (const CTableError& e) {
    EXPECT_EQ(e.FileName(), "Short.txt");
    EXPECT_EQ(e.Row(), 9);
    EXPECT_EQ(e.Column(), 4);
    EXPECT_NE(std::string(e.what()).find("Short.txt row 9 column 4"), std::string::npos) << e.what();
  }
  // The error is logged once as well as thrown. The loader name given to CTableRow ends up as the
  // entry's stack trace, which tells which table loader was at work.
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0].type, engine::LogType::Exception);
  EXPECT_EQ(log.entries[0].stackTrace, "CTest::Load");
  EXPECT_NE(log.entries[0].message.find("Short.txt row 9 column 4"), std::string::npos);
}

}  // namespace

// Cell kinds of the configuration tables: how one cell's text becomes a
// field value, whatever the process locale.
//
//   integers   optional blanks around, an optional sign, decimal digits only;
//              the value must fit the width; unsigned kinds refuse a minus
//   float      blanks, sign, digits with an optional '.', an optional
//              exponent; ',' group separators in the integer part; no
//              infinities, NaN or hexadecimal
//   bool       "true" or "false" in any letter case, blanks around
//   string     the cell unchanged
//   enum       read as its underlying integer
//
//   int v = 0;
//   bool ok = table_cell::TryParse(" 42 ", v);        // true, 42
//   auto f = table_cell::Parse<float>("1.5e3");        // 1500; 0 on failure
//
// Parse is the lenient reading of a table column: a cell that fails gives 0,
// false or "" and overwrites whatever default the field had.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace table_cell {

bool TryParse(std::string_view text, std::int8_t& out);
bool TryParse(std::string_view text, std::int16_t& out);
bool TryParse(std::string_view text, std::int32_t& out);
bool TryParse(std::string_view text, std::int64_t& out);
bool TryParse(std::string_view text, std::uint8_t& out);
bool TryParse(std::string_view text, std::uint16_t& out);
bool TryParse(std::string_view text, std::uint32_t& out);
bool TryParse(std::string_view text, std::uint64_t& out);
bool TryParse(std::string_view text, float& out);
bool TryParse(std::string_view text, double& out);
bool TryParse(std::string_view text, bool& out);
inline bool TryParse(std::string_view text, std::string& out) {
  out.assign(text);
  return true;
}

template <class T>
bool TryParse(std::string_view text, T& out)
  requires std::is_enum_v<T>
{
  std::underlying_type_t<T> raw{};
  const bool ok = TryParse(text, raw);
  out = static_cast<T>(ok ? raw : 0);
  return ok;
}

// The lenient reading: the parsed value, or 0 / false / "" on failure.
template <class T>
T Parse(std::string_view text) {
  T value{};
  if (!TryParse(text, value)) value = T{};
  return value;
}

}  // namespace table_cell

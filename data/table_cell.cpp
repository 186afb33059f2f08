#include "data/table_cell.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace table_cell {
namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Sign and magnitude of a decimal integer text; false for anything else.
bool ReadInteger(std::string_view text, bool& negative, std::uint64_t& magnitude) {
  std::string_view s = Trim(text);
  negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return false;
  magnitude = 0;
  for (char c : s) {
    if (!IsDigit(c)) return false;
    const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
    if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return false;
    magnitude = magnitude * 10 + digit;
  }
  return true;
}

template <class T>
bool ParseSigned(std::string_view text, T& out) {
  bool negative = false;
  std::uint64_t magnitude = 0;
  if (!ReadInteger(text, negative, magnitude)) return false;
  const std::uint64_t maxPositive = static_cast<std::uint64_t>(std::numeric_limits<T>::max());
  if (negative) {
    if (magnitude > maxPositive + 1) return false;
    out = magnitude == maxPositive + 1 ? std::numeric_limits<T>::min()
                                       : static_cast<T>(-static_cast<std::int64_t>(magnitude));
  } else {
    if (magnitude > maxPositive) return false;
    out = static_cast<T>(magnitude);
  }
  return true;
}

template <class T>
bool ParseUnsigned(std::string_view text, T& out) {
  bool negative = false;
  std::uint64_t magnitude = 0;
  if (!ReadInteger(text, negative, magnitude)) return false;
  if (negative && magnitude != 0) return false;  // "-0" is 0
  if (magnitude > std::numeric_limits<T>::max()) return false;
  out = static_cast<T>(magnitude);
  return true;
}

// Checks the float syntax and leaves the text from_chars can read: no sign
// '+', no group separators.
bool NormaliseFloat(std::string_view text, std::string& out) {
  std::string_view s = Trim(text);
  out.clear();
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    if (s.front() == '-') out += '-';
    s.remove_prefix(1);
  }
  std::size_t i = 0;
  int digits = 0;
  while (i < s.size() && (IsDigit(s[i]) || (s[i] == ',' && digits > 0))) {
    if (s[i] != ',') {
      out += s[i];
      ++digits;
    }
    ++i;
  }
  if (i < s.size() && s[i] == '.') {
    out += '.';
    ++i;
    while (i < s.size() && IsDigit(s[i])) {
      out += s[i++];
      ++digits;
    }
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    out += 'e';
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) out += s[i++];
    int expDigits = 0;
    while (i < s.size() && IsDigit(s[i])) {
      out += s[i++];
      ++expDigits;
    }
    if (expDigits == 0) return false;
  }
  return i == s.size();
}

template <class T>
bool ParseFloating(std::string_view text, T& out) {
  std::string normal;
  if (!NormaliseFloat(text, normal)) return false;
  T value{};
  const char* end = normal.data() + normal.size();
  auto [ptr, ec] = std::from_chars(normal.data(), end, value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    // Too small reads as zero; too large would be an infinity, which no
    // field holds, so it fails like any other bad number.
    long double wide = 0;
    auto [wptr, wec] = std::from_chars(normal.data(), end, wide, std::chars_format::general);
    if (wec != std::errc() || wptr != end || !(std::fabs(wide) < 1.0L)) return false;
    out = T(0);
    return true;
  }
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return false;
  out = value;
  return true;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (x != b[i]) return false;
  }
  return true;
}

}  // namespace

bool TryParse(std::string_view text, std::int8_t& out) { return ParseSigned(text, out); }
bool TryParse(std::string_view text, std::int16_t& out) { return ParseSigned(text, out); }
bool TryParse(std::string_view text, std::int32_t& out) { return ParseSigned(text, out); }
bool TryParse(std::string_view text, std::int64_t& out) { return ParseSigned(text, out); }
bool TryParse(std::string_view text, std::uint8_t& out) { return ParseUnsigned(text, out); }
bool TryParse(std::string_view text, std::uint16_t& out) { return ParseUnsigned(text, out); }
bool TryParse(std::string_view text, std::uint32_t& out) { return ParseUnsigned(text, out); }
bool TryParse(std::string_view text, std::uint64_t& out) { return ParseUnsigned(text, out); }
bool TryParse(std::string_view text, float& out) { return ParseFloating(text, out); }
bool TryParse(std::string_view text, double& out) { return ParseFloating(text, out); }

bool TryParse(std::string_view text, bool& out) {
  std::string_view s = Trim(text);
  if (EqualsIgnoreCase(s, "true")) {
    out = true;
    return true;
  }
  if (EqualsIgnoreCase(s, "false")) {
    out = false;
    return true;
  }
  return false;
}

}  // namespace table_cell

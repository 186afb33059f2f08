/*
 * Builds and reads one text in which numbers are zero-padded to mCountLen characters and strings
 * follow a length field. Writing appends to mInfo and answers false when a field does not fit;
 * reading moves index forward through the same text and throws StringUnitError on a bad field.
 * Fields carry no type or separator, so reads must follow the order and the width of the writes.
 */
#include "core/string_unit.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace {

std::string Fill(std::string text, std::int32_t width) {
  // Zeros go in front of a minus sign too: -5 at width 4 becomes "00-5", which ClearZeroLefe turns
  // back into "-5".
  if (static_cast<std::int32_t>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
  return text;
}

}  // namespace

std::string StringUnit::GetString(std::int32_t value) const { return Fill(std::to_string(value), mCountLen); }

std::string StringUnit::GetString(float value) const {
  // fmt formats with '.', never the locale's separator.
  return Fill(fmt::format("{:.2f}", value), mCountLen);
}

bool StringUnit::Write(std::int32_t value) {
  const std::string f = GetString(value);
  // Fill pads but never cuts, so a longer text shows here: at width 4, 12345 is refused and mInfo
  // stays as it was.
  if (static_cast<std::int32_t>(f.size()) > mCountLen) return false;
  mInfo += f;
  return true;
}

bool StringUnit::Write(float value) {
  if (!std::isfinite(value)) return false;
  const std::string f = GetString(value);
  if (static_cast<std::int32_t>(f.size()) > mCountLen) return false;
  mInfo += f;
  return true;
}

bool StringUnit::Write(bool value) { return Write(std::int32_t{value ? 0 : 1}); }

bool StringUnit::Write(const std::string& value) {
  if (value.size() > static_cast<std::size_t>(INT32_MAX)) return false;
  // The length counts bytes, not characters; at width 4, "abc" is written as "0003abc".
  if (!Write(static_cast<std::int32_t>(value.size()))) return false;
  mInfo += value;
  return true;
}

bool StringUnit::Write(const glm::vec2& v) {
  // All or nothing: a refused component leaves no half vector behind.
  const std::string before = mInfo;
  if (Write(v.x) && Write(v.y)) return true;
  mInfo = before;
  return false;
}

bool StringUnit::Write(const glm::vec3& v) {
  const std::string before = mInfo;
  if (Write(v.x) && Write(v.y) && Write(v.z)) return true;
  mInfo = before;
  return false;
}

bool StringUnit::WriteColor(const glm::vec4& c) {
  const std::string before = mInfo;
  if (Write(c.a) && Write(c.r) && Write(c.g) && Write(c.b)) return true;
  mInfo = before;
  return false;
}

std::string StringUnit::Take(std::size_t n) {
  // The index is compared first because the subtraction is unsigned and would wrap.
  if (index > mInfo.size() || n > mInfo.size() - index)
    throw StringUnitError(fmt::format("a read of {0} characters at {1} runs past the end ({2})", n, index, mInfo.size()));
  std::string s = mInfo.substr(index, n);
  index += n;
  return s;
}

std::string StringUnit::ClearZeroLefe(const std::string& value) {
  const auto first = value.find_first_not_of('0');
  // A field of zeros alone is returned whole and still parses as 0.
  if (first == std::string::npos) return value;
  // Keeps one zero before the point: "00.50" becomes "0.50".
  if (value[first] == '.') return first == 0 ? "0" + value : value.substr(first - 1);
  return value.substr(first);
}

std::int32_t StringUnit::ReadInt() {
  const std::string field = ClearZeroLefe(Take(static_cast<std::size_t>(mCountLen)));
  std::int32_t v = 0;
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
  // The whole field must be used up, so "12a" fails instead of reading as 12.
  if (ec != std::errc() || end != field.data() + field.size())
    throw StringUnitError("a number field that does not parse: " + field);
  return v;
}

float StringUnit::ReadFloat() {
  const std::string field = ClearZeroLefe(Take(static_cast<std::size_t>(mCountLen)));
  float v = 0;
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
  if (ec != std::errc() || end != field.data() + field.size())
    throw StringUnitError("a number field that does not parse: " + field);
  return v;
}

std::string StringUnit::ReadString() {
  const std::int32_t n = ReadInt();
  if (n < 0) throw StringUnitError("a negative text length");
  return Take(static_cast<std::size_t>(n));
}

glm::vec2 StringUnit::ReadVector2() {
  const float x = ReadFloat();
  return {x, ReadFloat()};
}

glm::vec3 StringUnit::ReadVector3() {
  const float x = ReadFloat();
  const float y = ReadFloat();
  return {x, y, ReadFloat()};
}

glm::vec4 StringUnit::ReadColor() {
  const float a = ReadFloat();
  const float r = ReadFloat();
  const float g = ReadFloat();
  const float b = ReadFloat();
  // Stored as a, r, g, b but built as r, g, b, a, so the reads need named values.
  return {r, g, b, a};
}

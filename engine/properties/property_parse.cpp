/*
 * Turns attribute texts into numbers, flags and vectors without throwing on bad input: a reader
 * that cannot use its text hands back the caller's fallback. The scalar readers trim the text and
 * then need all of it to match. The vector readers split theirs into pieces and put each through
 * ToFloat. The PropertyMap lookups at the end add a key search in front of these readers and keep
 * no state.
 */
#include "engine/properties/property_parse.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace engine::props {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Runs of spaces, commas and tabs count as one separator, so "1, 2" gives {1, 2} and "1,,3" gives
// {1, 3}. A piece that ToFloat cannot read still takes its place, as 0: "1 x 3" gives {1, 0, 3}.
std::vector<float> Floats(std::string_view text) {
  std::vector<float> out;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == ',' || text[i] == '\t')) ++i;
    std::size_t j = i;
    while (j < text.size() && text[j] != ' ' && text[j] != ',' && text[j] != '\t') ++j;
    // After trailing separators j equals i at the end of the text, and no extra element is added.
    if (j > i) out.push_back(ToFloat(text.substr(i, j - i)));
    i = j;
  }
  return out;
}

}  // namespace

double ToDouble(std::string_view text, double fallback) {
  text = Trim(text);
  // from_chars accepts a minus but no leading plus, so the plus is dropped first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double v = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
  // The pointer test rejects leftovers such as "0.5x"; isfinite rejects "inf" and "nan", which
  // from_chars parses without error.
  if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(v)) return fallback;
  return v;
}

float ToFloat(std::string_view text, float fallback) {
  return static_cast<float>(ToDouble(text, fallback));
}

std::int64_t ToInt(std::string_view text, std::int64_t fallback) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int64_t v = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // "3.0" stops at the point and yields the fallback, as does a value outside 64 bits.
  if (ec != std::errc() || ptr != text.data() + text.size()) return fallback;
  return v;
}

bool ToBool(std::string_view text, bool fallback) {
  text = Trim(text);
  if (text == "true" || text == "True" || text == "TRUE" || text == "1") return true;
  if (text == "false" || text == "False" || text == "FALSE" || text == "0") return false;
  return fallback;
}

glm::vec2 ToVec2(std::string_view text, glm::vec2 fallback) {
  auto f = Floats(text);
  // Too few numbers give the whole fallback, never a partly filled vector; numbers past the second
  // are ignored.
  if (f.size() < 2) return fallback;
  return {f[0], f[1]};
}

glm::vec3 ToVec3(std::string_view text, glm::vec3 fallback) {
  auto f = Floats(text);
  if (f.size() < 3) return fallback;
  return {f[0], f[1], f[2]};
}

glm::vec4 ToVec4(std::string_view text, glm::vec4 fallback) {
  auto f = Floats(text);
  if (f.size() < 4) return fallback;
  return {f[0], f[1], f[2], f[3]};
}

float Float(const PropertyMap& p, const std::string& key, float fallback) {
  auto it = p.find(key);
  return it == p.end() ? fallback : ToFloat(it->second, fallback);
}
std::int64_t Int(const PropertyMap& p, const std::string& key, std::int64_t fallback) {
  auto it = p.find(key);
  return it == p.end() ? fallback : ToInt(it->second, fallback);
}
bool Bool(const PropertyMap& p, const std::string& key, bool fallback) {
  auto it = p.find(key);
  return it == p.end() ? fallback : ToBool(it->second, fallback);
}
std::string String(const PropertyMap& p, const std::string& key, const std::string& fallback) {
  auto it = p.find(key);
  // A key present with an empty text returns that empty text, not the fallback.
  return it == p.end() ? fallback : it->second;
}
glm::vec2 Vec2(const PropertyMap& p, const std::string& key, glm::vec2 fallback) {
  auto it = p.find(key);
  return it == p.end() ? fallback : ToVec2(it->second, fallback);
}
glm::vec3 Vec3(const PropertyMap& p, const std::string& key, glm::vec3 fallback) {
  auto it = p.find(key);
  return it == p.end() ? fallback : ToVec3(it->second, fallback);
}
glm::vec4 Vec4(const PropertyMap& p, const std::string& key, glm::vec4 fallback) {
  auto it = p.find(key);
  return it == p.end() ? fallback : ToVec4(it->second, fallback);
}

}  // namespace engine::props

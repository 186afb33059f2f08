/*
 * Estimates a label's size without font data. MeasureLines decodes the UTF-8 text once, counting
 * lines and the widest one in font-size units; preferredWidth and preferredHeight scale that by
 * the font size and spacing.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cstdint>

#include "engine/properties/property_parse.h"

namespace engine::ui {
namespace {

struct Measure {
  float widest = 0.0f;  // in units of the font size
  int lines = 1;
};

// One scan, nothing allocated: the fitters measure on every layout pass.
Measure MeasureLines(const std::string& s) {
  Measure m;
  float line = 0.0f;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::uint32_t cp = c;
    std::size_t len = 1;
    // The highest lead bytes are tested first because the ranges overlap. The bytes E7 9F A5 start
    // with cp = 7 and end as 0x77E5, a full-width character.
    if (c >= 0xF0) { len = 4; cp = c & 0x07; }
    else if (c >= 0xE0) { len = 3; cp = c & 0x0F; }
    else if (c >= 0xC0) { len = 2; cp = c & 0x1F; }
    // The size check keeps a sequence cut off at the end of the text from reading past it.
    for (std::size_t k = 1; k < len && i + k < s.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += len;
    if (cp == '\n') {
      m.widest = std::max(m.widest, line);
      line = 0.0f;
      ++m.lines;
      continue;
    }
    const bool fullWidth = (cp >= 0x2E80 && cp <= 0xA4CF) || (cp >= 0xAC00 && cp <= 0xD7A3) ||
                           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
                           (cp >= 0xFF00 && cp <= 0xFF60) || (cp >= 0xFFE0 && cp <= 0xFFE6) ||
                           cp >= 0x20000;
    line += fullWidth ? 1.0f : 0.5f;
  }
  // The last line has no newline to record it, so it is compared here.
  m.widest = std::max(m.widest, line);
  return m;
}

}  // namespace

TextAnchor ParseTextAnchor(const std::string& t, TextAnchor fallback) {
  // The order must match TextAnchor, since the index is cast to the enum.
  static const char* names[] = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
  for (int i = 0; i < 9; ++i)
    if (t == names[i]) return static_cast<TextAnchor>(i);
  return fallback;
}

// At size 28, two CJK characters, a newline and "AB" measure 2.0 and 1.0, giving a width of 56.
float Text::preferredWidth() const { return MeasureLines(text).widest * static_cast<float>(fontSize); }

float Text::preferredHeight() const {
  // MeasureLines counts one line even for an empty text, so zero height needs its own test.
  if (text->empty()) return 0.0f;
  return static_cast<float>(MeasureLines(text).lines) * static_cast<float>(fontSize) * lineSpacing;
}

void Text::Configure(const ComponentDesc& spec) {
  const auto& p = spec.properties;
  ConfigureGraphic(spec);
  text = props::String(p, "text", text);
  fontSize = static_cast<int>(props::Int(p, "fontSize", fontSize));
  lineSpacing = props::Float(p, "lineSpacing", lineSpacing);
  alignment = ParseTextAnchor(props::String(p, "alignment", ""), alignment);
}

}  // namespace engine::ui

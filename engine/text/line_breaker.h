// engine/text: where a label's text breaks into lines, by the Unicode
// line-breaking rules (ICU's line break iterator), for any width measure.
//
//   auto lines = engine::text::BreakLines("你好，世界。", 120,
//                                         [&](std::string_view s) { return MeasureWidth(s); });
//
// Rules:
// - A line breaks only where the Unicode rules allow: closing punctuation
//   ("，", "。", "！", "）" ...) never starts a line, opening punctuation never
//   ends one. "\n" always breaks.
// - Lines are filled greedily; a piece wider than the whole width on its own
//   breaks between characters.
// - The last line of a paragraph is not left with a single character when
//   moving the previous line's last piece down fits.
// - Trailing spaces of a line are not measured and are dropped.
// - A width of 0 or less keeps each paragraph on one line.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

using MeasureFn = std::function<int(std::string_view)>;

std::vector<std::string> BreakLines(std::string_view utf8, int width, const MeasureFn& measure);

// The lines joined by "\n".
std::string JoinLines(const std::vector<std::string>& lines);

}  // namespace engine::text

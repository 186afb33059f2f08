// The tips texts the prompt boxes and toasts show: title and text of a tips
// row by id, and the composite formatting of a text ("{0}", "{1}", with
// "{{" and "}}" for literal braces).
//
//   if (auto tips = DialogTipsText(1010)) { title = tips->first; text = tips->second; }
//   std::string s = FormatTipsText("还剩{0}秒", {std::any(5)});
//
// The lookup goes to the tips table of the game data once that is wired in
// (the one place to change); until then it answers nothing and logs, unless
// a lookup was installed with `SetDialogTipsLookup` (tests).
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using TipsTitleAndText = std::pair<std::string, std::string>;

std::optional<TipsTitleAndText> DialogTipsText(std::uint32_t id);
void SetDialogTipsLookup(std::function<std::optional<TipsTitleAndText>(std::uint32_t)> lookup);

// Integers as decimals, floats with up to 7 significant digits ("0.5",
// "12", "1E+07") and '.' whatever the locale, bools "True"/"False", strings
// as they are. A placeholder without an argument stays as written.
std::string FormatTipsText(const std::string& format, const std::vector<std::any>& args);

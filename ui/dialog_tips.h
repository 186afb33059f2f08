// The tips texts the prompt boxes and toasts show: title and text of a tips
// row by id, from the tips table (a miss is logged and answers nothing).
// Texts are filled with CTipsDataMgr::FormatText.
//
//   if (auto tips = DialogTipsText(1010)) { title = tips->first; text = tips->second; }
//
// Tests may install their own rows with `SetDialogTipsLookup`.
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

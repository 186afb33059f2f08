// The one way a panel fetches a tips text by id for the player to read.
//
//   SetWidgetText(label, TipsText(2005, {std::any(amount)}));   // "{0}" filled
//   SetWidgetText(title, TipsText(2019));                       // as it stands
//
// Without arguments the text is returned as the table holds it, placeholders
// included; with arguments they are filled (CTipsDataMgr::FormatText). A
// missing row is logged as a warning and reads "".
#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

std::string TipsText(std::uint32_t id, const std::vector<std::any>& args = {});

/*
 * Resolves a tips id to its title and text, from the installed lookup if there is one, otherwise
 * from the game's tips table.
 */
#include "ui/dialog_tips.h"

#include <cstdint>

#include "data/game_data_mgr.h"
#include "engine/log/log.h"

namespace {

std::function<std::optional<TipsTitleAndText>(std::uint32_t)>& Lookup() {
  static std::function<std::optional<TipsTitleAndText>(std::uint32_t)> f;
  return f;
}

}  // namespace

std::optional<TipsTitleAndText> DialogTipsText(std::uint32_t id) {
  // An installed lookup replaces the table entirely: its empty answer is returned as it is,
  // without the warning below.
  if (Lookup()) return Lookup()(id);
  const TipsData* row = CGameDataMgr::Instance().TipsDataMgr.GetTipsData(id);
  if (!row) {
    engine::Log::Warning("tips text " + std::to_string(id) + " is missing from the tips table");
    return std::nullopt;
  }
  return TipsTitleAndText{row->TipsTitle, row->TipsText};
}

// Installing an empty function brings the table back.
void SetDialogTipsLookup(std::function<std::optional<TipsTitleAndText>(std::uint32_t)> lookup) {
  Lookup() = std::move(lookup);
}

/*
 * Looks up the row itself instead of calling GetTipsText, so that a missing id can be logged and
 * told apart from an empty text.
 */
#include "data/tips_text.h"

#include "data/game_data_mgr.h"
#include "engine/log/log.h"

std::string TipsText(std::uint32_t id, const std::vector<std::any>& args) {
  const TipsData* row = CGameDataMgr::Instance().TipsDataMgr.GetTipsData(id);
  if (!row) {
    engine::Log::Warning("tips text " + std::to_string(id) + " is missing from the tips table");
    return {};
  }
  // Without arguments the formatter is skipped, so doubled braces stay doubled too.
  return args.empty() ? row->TipsText : CTipsDataMgr::FormatText(row->TipsText, args);
}

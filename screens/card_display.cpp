#include "screens/card_display.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/card_data_mgr.h"
#include "data/local_player_data.h"

CardDisplay CardDisplayOf(const CLocalPlayerData& player, const CCardDataMgr& table, std::uint8_t cardId) {
  CardDisplay d;
  const RoleCardData* owned = nullptr;
  if (player.GetRoleCardData(cardId, owned)) {
    d.Owned = true;
    d.Level = std::max<std::uint8_t>(owned->nCardLv, 1);
    d.Spare = std::max<std::int32_t>(owned->nCardNum, 0);
  }
  const std::uint16_t need = table.GetCardUpLvNeedNum(d.Level);
  d.Target = need != 0 ? need : d.Spare;
  d.Fill = d.Target == 0 ? 1.0f : std::min(1.0f, static_cast<float>(d.Spare) / static_cast<float>(d.Target));
  d.CountText = fmt::format("{0}/{1}", d.Spare, d.Target);
  return d;
}

#include "data/role_card_data.h"

#include <algorithm>
#include <limits>

#include "data/game_data_mgr.h"

void RoleCardData::addCardNum(std::int16_t n) {
  const int sum = int{nCardNum} + int{n};
  nCardNum = static_cast<std::int16_t>(std::clamp(sum, int{std::numeric_limits<std::int16_t>::min()},
                                                  int{std::numeric_limits<std::int16_t>::max()}));
}

void RoleCardData::ReduceFightTimes() {
  if (nCanFightTimes > 0) --nCanFightTimes;
}

std::uint8_t RoleCardData::UpdateLevel() {
  const std::uint8_t start = nCardLv;
  if (nCardLv >= MaxLevel) return 0;
  const CCardDataMgr& costs = CGameDataMgr::Instance().CardDataMgr;
  while (nCardLv < MaxLevel) {
    const std::uint16_t cost = costs.GetCardUpLvNeedNum(nCardLv);
    // A cost the table lacks (or one past the signed 16 bits the count is
    // compared in) stands for "unreachable", not for a price.
    if (cost >= CCardDataMgr::UnreachableLevelCost) break;
    const auto need = static_cast<std::int16_t>(cost);
    if (nCardNum < need) break;
    nCardNum = static_cast<std::int16_t>(nCardNum - need);
    ++nCardLv;
  }
  return static_cast<std::uint8_t>(nCardLv - start);
}

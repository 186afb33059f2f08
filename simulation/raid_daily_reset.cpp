/*
 * Resets the raid day lazily: no timer is involved, and the stored moment is compared with
 * tomorrow's date whenever ComputeRaidResetTime is called. RaidRedDotState calls it first so that
 * it judges the new day's level.
 */
#include "simulation/raid_daily_reset.h"

#include <fmt/format.h>

#include "core/state_storage.h"
#include "data/date_text.h"
#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "data/player_tuning.h"
#include "simulation/card_stats.h"

std::string RaidResetKey(std::uint32_t playerId) { return fmt::format("{0}RaidLvTime", playerId); }

// On 10 May the key holds 11 May 00:00, which matches tomorrow and is returned. From 11 May on,
// tomorrow is 12 May, so the first call resets and stores that date.
DateTime ComputeRaidResetTime() {
  CLocalPlayerData& player = CPlayerController::GetInstance().PlayerData();
  const std::string key = RaidResetKey(player.PlayerID());
  const DateTime tomorrow = DateTime::Now().AddSeconds(86400);
  const DateTime::Parts t = tomorrow.GetParts();
  DateTime stored;
  if (StateStorage::TryLoadData<DateTime>(key, stored)) {
    const DateTime::Parts s = stored.GetParts();
    if (s.year == t.year && s.month == t.month && s.day == t.day) return stored;
  }
  const DateTime reset = datetext::Midnight(tomorrow);
  StateStorage::SaveData<DateTime>(key, reset);
  player.SetPassRaidLv(0);
  player.ResetRoleCardFightTimes();
  return reset;
}

bool RaidRedDotState() {
  ComputeRaidResetTime();
  const CLocalPlayerData& player = CPlayerController::GetInstance().PlayerData();
  return static_cast<std::int64_t>(player.PassFireRaidLv()) < playertuning::FireRaidMaxLevel() &&
         player.GetCardDic().size() >= 2;
}

// A non-zero cardLv gives the power at that level instead of the owned one, but the card must be
// owned either way.
std::int32_t ComputeCardFightPower(std::uint8_t CardId, std::uint8_t cardLv) {
  const CLocalPlayerData& player = CPlayerController::GetInstance().PlayerData();
  const RoleCardData* owned = nullptr;
  const CCardData* row = nullptr;
  if (!player.GetRoleCardData(CardId, owned) || !CGameDataMgr::Instance().CardDataMgr.GetCardData(CardId, row))
    return 0;
  return ComputeCardPower(*row, cardLv != 0 ? cardLv : owned->nCardLv);
}

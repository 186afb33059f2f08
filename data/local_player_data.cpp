#include "data/local_player_data.h"

#include <fmt/format.h>

#include "core/state_storage.h"
#include "core/date_time.h"
#include "core/game_common.h"
#include "engine/log/log.h"

void CLocalPlayerData::ReadPlayerLocalData() {
  strGuideKey = fmt::format("{0}GuideState", nPlayerID);
  const std::string offlineKey = fmt::format("{0}OfflineTime", nPlayerID);
  nOfflineTime = 0;
  if (StateStorage::HasKey(offlineKey))
    nOfflineTime = GameCommon::ConvertDataTimeToLong(DateTime::Now()) - StateStorage::LoadData<std::int64_t>(offlineKey);
}

void CLocalPlayerData::GetNewTaskID(int) {
  engine::Log::Info("tasks are not available yet");
}

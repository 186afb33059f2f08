#include "simulation/star_track.h"

#include <fmt/format.h>

#include "core/state_storage.h"
#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"

namespace {
const CStarUnlocDataMgr& Rows() { return CGameDataMgr::Instance().StarUnlockMgr; }
}  // namespace

void CStarTrack::Init() { next_ = static_cast<int>(CPlayerController::GetInstance().StarLockIDSet().size()) + 1; }

bool CStarTrack::HasFlag() {
  return StateStorage::HasKey(
      fmt::format("StarLockState==={0}", CPlayerController::GetInstance().PlayerData().PlayerID()));
}

bool CStarTrack::Exists() const { return HasFlag() && Rows().GetTotalStarUnlockDataCount() >= next_; }

CStarTrackCheck CStarTrack::Unlock(std::int64_t stars) {
  CStarTrackCheck out;
  const int total = Rows().GetTotalStarUnlockDataCount();
  auto& progress = CPlayerController::GetInstance();
  while (next_ <= total) {
    const CStarUnlockData* row = nullptr;
    if (progress.StarLockIDSet().count(next_) || !Rows().GetStarUnlockData(next_, row)) break;
    if (stars < row->Number) {
      out.Next = row;
      break;
    }
    if (!progress.AddStarUnlockData(row->ID)) break;  // logged
    out.Unlocked.push_back(*row);
    ++next_;
  }
  out.Complete = next_ > total;
  return out;
}

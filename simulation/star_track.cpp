/*
 * Walks the unlock table upward from the next id and stops at the first step it cannot open. The
 * same walk serves a preview, whose callback accepts each step and changes nothing, and the real
 * unlock, whose callback records the step in the player's data. Credit leaves the commit to its
 * caller; CatchUp opens and commits a save itself.
 */
#include "simulation/star_track.h"

#include <fmt/format.h>

#include "core/state_storage.h"
#include "data/game_data_mgr.h"
#include "simulation/action_save.h"
#include "simulation/player_controller.h"

namespace {
const CStarUnlocDataMgr& Rows() { return CGameDataMgr::Instance().StarUnlockMgr; }
CPlayerController& Progress() { return CPlayerController::GetInstance(); }
}  // namespace

bool CStarTrack::HasFlag() {
  return StateStorage::HasKey(fmt::format("StarLockState==={0}", Progress().PlayerData().PlayerID()));
}

int CStarTrack::NextIndex() const { return static_cast<int>(Progress().StarLockIDSet().size()) + 1; }

bool CStarTrack::Exists() const { return HasFlag() && Rows().GetTotalStarUnlockDataCount() >= NextIndex(); }

CStarTrackCheck CStarTrack::Walk(std::int64_t stars,
                                 const std::function<bool(const CStarUnlockData&)>& unlock) const {
  CStarTrackCheck out;
  const int total = Rows().GetTotalStarUnlockDataCount();
  const std::set<std::int32_t>& saved = Progress().StarLockIDSet();
  // Taken once and counted locally, so the walk advances whether or not the callback adds to the
  // saved ids.
  int next = NextIndex();
  while (next <= total) {
    const CStarUnlockData* row = nullptr;
    // With ids 1 and 3 saved the next index is 3, which is already taken, so nothing unlocks.
    if (saved.count(next) || !Rows().GetStarUnlockData(next, row)) break;
    if (stars < row->Number) {
      // Set only when stars are short; after a gap or a refused unlock it stays null. It points
      // into the table, unlike the copied rows.
      out.Next = row;
      break;
    }
    if (!unlock(*row)) break;
    out.Unlocked.push_back(*row);
    ++next;
  }
  // With 5 steps this needs next to reach 6; an empty table counts as complete.
  out.Complete = next > total;
  return out;
}

std::vector<std::int32_t> CStarTrack::Reachable(std::int64_t stars) const {
  std::vector<std::int32_t> ids;
  if (!HasFlag()) return ids;
  for (const CStarUnlockData& row : Walk(stars, [](const CStarUnlockData&) { return true; }).Unlocked)
    ids.push_back(row.ID);
  return ids;
}

CStarTrackCheck CStarTrack::Credit(CActionSave& save) {
  if (!HasFlag()) return {};
  CPlayerController& progress = Progress();
  // Read before the walk, which may start the timer; a timer that was already running must survive
  // a rollback.
  const bool lettersRan = progress.PlayerMailTimerRunning();
  CStarTrackCheck check = Walk(progress.PlayerData().PlayerStar(),
                               [&progress](const CStarUnlockData& row) { return progress.AddStarUnlockData(row.ID); });
  // The save puts the ids and their spins back; a letters step also started their timer.
  if (!check.Unlocked.empty() && !lettersRan)
    save.OnRollback([] { CPlayerController::GetInstance().StopPlayerMailTimer(); });
  return check;
}

CStarTrackCheck CStarTrack::CatchUp() {
  CActionSave save("the star track");
  CStarTrackCheck check = Credit(save);
  if (!save.Commit()) return {};
  return check;
}

void CStarTrack::Announce(const CStarTrackCheck& check) {
  if (!check.Unlocked.empty()) stepsUnlocked_.Invoke(check);
}

ListenerToken CStarTrack::AddStepsUnlockedAction(std::function<void(const CStarTrackCheck&)> listener) {
  return stepsUnlocked_.Add(std::move(listener));
}

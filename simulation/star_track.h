// The star track: features open one after another as the player earns
// stars. Steps run by id 1, 2, 3 ... in the star-unlock table; the next is
// the count of unlocked ids + 1. Each unlocked id is saved with what it
// grants (CPlayerController::AddStarUnlockData).
//
// An action that grants stars unlocks the steps they reach inside its own
// save, and tells the listeners once the save landed:
//
//   CActionSave save("the furniture purchase");
//   player.ChangePlayerStar(1);
//   CStarTrackCheck steps = track.Credit(save);   // unlocked and written with the star
//   if (!save.Commit()) return Refused(result);   // the steps are locked again
//   track.Announce(steps);                        // the HUD shows its pop-ups
//
// Rules: the track exists only for players whose save holds the star-track
// flag "StarLockState==={0}"; without it nothing unlocks. A check stops at a
// step already saved or without a row (a gap stalls the track) and at the
// first step the stars do not reach; a refused save stops it too (tried
// again at the next check). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "data/star_unlock_data_mgr.h"
#include "engine/listeners/listener_set.h"

class CActionSave;

struct CStarTrackCheck {
  std::vector<CStarUnlockData> Unlocked;  // in id order (copies: they outlive a table reload)
  const CStarUnlockData* Next = nullptr;  // the step the stars did not reach
  bool Complete = false;                  // every step is unlocked
};

class CStarTrack {
 public:
  // The flag exists and steps remain.
  bool Exists() const;
  static bool HasFlag();
  // Id of the next step.
  int NextIndex() const;
  // Ids of the steps `stars` would unlock now (a query's grant).
  std::vector<std::int32_t> Reachable(std::int64_t stars) const;
  // Unlocks every step the player's stars reach, written in `save`; when
  // that save is refused the steps are locked again.
  CStarTrackCheck Credit(CActionSave& save);
  // Steps the stars reached with no action to credit them (a save from
  // before steps were credited with their stars): unlocked in a save of
  // their own, not announced (the caller shows them).
  CStarTrackCheck CatchUp();
  // Tells the listeners what a landed save unlocked; nothing when it
  // unlocked nothing.
  void Announce(const CStarTrackCheck& check);
  [[nodiscard]] ListenerToken AddStepsUnlockedAction(std::function<void(const CStarTrackCheck&)> listener);

 private:
  // The walk over the steps; `unlock` records one (false: stop).
  CStarTrackCheck Walk(std::int64_t stars, const std::function<bool(const CStarUnlockData&)>& unlock) const;

  CListenerSet<const CStarTrackCheck&> stepsUnlocked_;
};

// The star track: features open one after another as the player earns
// stars. Steps run by id 1, 2, 3 ... in the star-unlock table; the next is
// the count of unlocked ids + 1. Each unlocked id is saved with what it
// grants (CPlayerController::AddStarUnlockData).
//
//   CStarTrack& track = economy.StarTrack();
//   track.Init();                                  // from the saved ids
//   CStarTrackCheck c = track.Unlock(player.PlayerStar());
//   for (const CStarUnlockData& row : c.Unlocked) announce(row);
//
// Rules: the track exists only for players whose save holds the star-track
// flag "StarLockState==={0}". A check stops at a step already saved or
// without a row (a gap stalls the track) and at the first step the stars do
// not reach; a refused save stops it too (tried again at the next check).
// Main thread only.
#pragma once

#include <vector>

#include "data/star_unlock_data_mgr.h"

struct CStarTrackCheck {
  std::vector<CStarUnlockData> Unlocked;  // in id order (copies: they outlive a table reload)
  const CStarUnlockData* Next = nullptr;  // the step the stars did not reach
  bool Complete = false;                  // every step is unlocked
};

class CStarTrack {
 public:
  // The next step from the saved ids.
  void Init();
  // The flag exists and steps remain.
  bool Exists() const;
  static bool HasFlag();
  // Id of the next step.
  int NextIndex() const { return next_; }
  // Unlocks and saves every step the stars reach.
  CStarTrackCheck Unlock(std::int64_t stars);

 private:
  int next_ = 1;
};

// A disk that refuses the store's writes is told to the player once per
// session, in a dialog as soon as the game's panels can show one; what the
// store still owes is written again every few seconds until the disk takes
// it. Nothing already saved is touched.
//
//   WatchStoreRefusals();          // at boot, once the store is open
//   UpdateStoreRefusals();         // every frame (a flag test when all is well)
//   ResetStoreRefusals();          // the hand-over's reset
#pragma once

void WatchStoreRefusals();
void UpdateStoreRefusals();
void ResetStoreRefusals();

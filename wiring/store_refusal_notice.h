// A disk that refuses the store's plain writes (the ones no action answers
// for) is told to the player once per session, in a dialog as soon as the
// game's panels can show one; what the store still owes is written again
// every few seconds until the disk takes it. Nothing already saved is
// touched. A refused action says so in its own dialog.
//
//   WatchStoreRefusals();          // at boot, once the store is open
//   UpdateStoreRefusals();         // every frame (a flag test when all is well)
//   ResetStoreRefusals();          // the hand-over's reset
#pragma once

void WatchStoreRefusals();
void UpdateStoreRefusals();
void ResetStoreRefusals();

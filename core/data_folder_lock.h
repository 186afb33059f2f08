// One program per data folder: two on the same folder would both play, and
// the last writer of each key would win.
//
//   std::string why;
//   if (!LockDataFolder(dataDir, why)) ...   // tell the player, touch nothing
//   ...
//   UnlockDataFolder();                       // at shutdown
//
// The lock is an exclusive flock on "firestation.lock" in the folder, held
// for as long as the game runs; the system drops it when the process ends,
// however it ends (kill -9 included), so a stale lock never locks anyone out.
#pragma once

#include <string>

// False, with the player's reason in `why`, when another program holds the
// folder ("already running") or the lock file cannot be made there.
bool LockDataFolder(const std::string& dataDir, std::string& why);
// Whether the last refusal was another program holding the folder.
bool DataFolderHeldByAnother();
void UnlockDataFolder();

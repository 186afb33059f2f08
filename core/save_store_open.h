// Opening the player's save store at start-up, so that nothing saved is
// ever thrown away and nothing earned goes unsaved.
//
//   if (!OpenSaveStore(dataDir + "prefs.sqlite")) ...   // stop the start: logged
//   if (!SetAsideSaveStore().empty()) ...   // the launcher tells the player
//
// A store file that is damaged (not a database, failing its check) is
// renamed aside under a dated name, "prefs.sqlite.damaged-YYYYMMDD-HHMMSS"
// (its -wal and -shm files with it), never deleted, and a new store is made
// in its place; the launcher tells the player before it goes on.
// A store that cannot be opened for another reason (locked, unwritable), or
// whose replacement cannot be made, stops the start: playing on without a
// store would throw away everything earned.
#pragma once

#include <string>

bool OpenSaveStore(const std::string& path);

// The name the damaged store was kept under this start; empty when none.
const std::string& SetAsideSaveStore();

// The reason the start stopped, for the program's message; empty when none.
const std::string& SaveStoreError();

void ResetSaveStoreOpen();

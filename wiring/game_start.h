// The game's start-up and its part of the root's frame: what GameMain does
// once the launcher hands over (tables, managers, the game controller), the
// per-frame tick, the back key's quit dialog, and the saves at pause, quit
// and destruction. BootGame installs it; nothing else needs to.
//
//   InstallGameStart();                // before the launcher scene loads
//   ... GameMain::InitApplication(...) then runs the start-up below
#pragma once

// Installs the root's hooks (GameMain::InstallHooks).
void InstallGameStart();

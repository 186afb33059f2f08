// The start of the program up to the game's hand-over, as the launcher does
// it: open the data folder's store and run log, load the launcher scene,
// unpack the shipped "Res.zip" into the bundle folder when that is empty,
// and call GameMain.InitApplication.
//
//   GameBootOptions o{dataDir, packageDir};
//   if (!BootGame(o)) ...       // logged
//   while (...) engine::World::Get().Step(1.0f / 30);
//   ShutdownGame();             // quit, destroy, close the store
#pragma once

#include <string>

struct GameBootOptions {
  std::string dataDir;     // persistent data folder
  std::string packageDir;  // the app package: Res.zip, AppConfig.ini, Launcher.scene
};

// False when the game could not start (missing launcher scene, no root).
bool BootGame(const GameBootOptions& options);

// Quits (pause and quit hooks run), destroys every object, closes the store
// and the run log, and forgets every game single instance.
void ShutdownGame();

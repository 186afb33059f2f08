// The program's start up to the launcher: the data folder's run log and
// store, the desktop host, the resource server, and the launcher scene.
// From there the launcher (luancher.h) runs frame by frame: consent,
// version file, unpacking, then the hand-over to the game.
//
//   GameBootOptions o{dataDir, packageDir};
//   o.agreePrivacy = true;              // press "agree" when the popup shows
//   if (!BootGame(o)) ...               // logged
//   while (...) StepHeadless();         // one frame as the headless program runs it
//   ShutdownGame();                     // quit, destroy, close the store
//
// Without `resourceServer` the program serves the package's "server/"
// folder itself on 127.0.0.1 (an ephemeral port) and reads it from there.
#pragma once

#include <string>

struct GameBootOptions {
  std::string dataDir;     // persistent data folder
  std::string packageDir;  // the app package: Res.zip, AppConfig.ini, Launcher.scene, server/
  // Presses the privacy popup's agree button when it shows, as a player would.
  bool agreePrivacy = false;
  // The resource server's base address (http or https, ".../Game_Res/vemko/Android/");
  // empty: the embedded server.
  std::string resourceServer;
};

// False when the program cannot start (another program on the data folder,
// a store that cannot be opened, missing launcher scene, bad server
// address, no port for the embedded server).
bool BootGame(const GameBootOptions& options);

// The player's reason the last BootGame stopped, where the player can act
// (the folder held by another program, unwritable, the store); empty
// otherwise (the run log tells the rest).
const std::string& BootFailure();

// Quits (pause and quit hooks run), destroys every object, stops the
// embedded server, closes the store and the run log, and forgets every game
// single instance.
void ShutdownGame();

// Forgets every game single instance and closes the store and the run log,
// without touching the world (tests start from here).
void ResetGameState();

// Headless runs step frames far faster than real time: this waits (at most
// the request's time-out) until the launcher's version answer is in, so a
// headless frame sees the network as a real-time one would.
void AwaitLauncherRequest();

// The fixed frame time of a headless run: 30 frames a second.
inline constexpr float kHeadlessFrame = 1.0f / 30.0f;

// Steps `frames` frames as the headless program does: the launcher's answer
// is let in before each one (AwaitLauncherRequest), then the world steps
// kHeadlessFrame. The program, the tests and the benchmarks all step so.
void StepHeadless(int frames = 1);

// Presses a launcher button by its path under "Canvas/ResCheck"; false when
// there is no launcher or the button is hidden or not interactable.
bool PressLauncherButton(const std::string& path);

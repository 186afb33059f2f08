// The window front end of the program: draws the running game at 30 frames
// per second and feeds the mouse and keys to it. It lives in a module of its
// own (with the SDL libraries it needs), loaded only when a window is asked
// for; the engine and the game it drives are the program's own, which
// exports them.
#pragma once

#include <string>

struct WindowOptions {
  double seconds = 0;          // 0: until the window closes
  std::string screenshotPath;  // when set: a PNG after `screenshotAfter`, then quit
  double screenshotAfter = 3;
};

// Raised whenever the entry's signature or WindowOptions change, so a stale
// module is refused rather than called with the wrong layout.
inline constexpr int kWindowModuleVersion = 2;

extern "C" {
// kWindowModuleVersion as the module was built.
int FirestationWindowModuleVersion();
// -1 when no window can be opened (no display); otherwise the exit code.
int FirestationRunWindow(const WindowOptions* options);
// Before the game runs: a window that says why it cannot start, until the
// player closes it (or, with a screenshot asked for, until the shot).
// -1 when no window can be opened; otherwise 0.
int FirestationShowStartProblem(const char* reason, const WindowOptions* options);
}

// The window front end of the program: draws the running game at 30 frames
// per second and feeds the mouse and keys to it.
#pragma once

#include <string>

struct WindowOptions {
  double seconds = 0;          // 0: until the window closes
  std::string screenshotPath;  // when set: a PNG after `screenshotAfter`, then quit
  double screenshotAfter = 3;
};

// -1 when no window can be opened (no display); otherwise the exit code.
int RunWindow(const WindowOptions& options);

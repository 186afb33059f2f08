// Loads the window front end's module from beside the program and runs it.
#pragma once

#include <optional>
#include <string>

#include "app/window_frontend.h"

// The module's path: the program's own folder (from /proc/self/exe), never
// the current folder or a search path, which someone else could fill.
std::optional<std::string> WindowModulePath();

// -1 when no window was opened: no display, or the module is missing or
// broken (said in the run log and on stderr); otherwise the exit code.
int RunWindowModule(const WindowOptions& options);

// A window with the reason the start stopped; -1 when none could be opened.
int ShowStartProblemInWindow(const std::string& reason, const WindowOptions& options);

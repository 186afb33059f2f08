// firestation: the desktop program. Runs the game in a window, or headless
// at a fixed frame time for a given number of seconds. It starts from the
// launcher: privacy consent, the resource server's version file, unpacking
// the shipped archive on the first run, then the game.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "app/window_module.h"
#include "core/game_state_enum.h"
#include "core/game_time_manger.h"
#include "engine/builtins/builtins.h"
#include "engine/log/log.h"
#include "engine/scene/world.h"
#include "launcher/luancher.h"
#include "wiring/game_controller.h"
#include "wiring/launcher_handover.h"

namespace {

// An empty variable counts as unset, so the search moves on to the next one. With XDG_DATA_HOME
// empty and HOME=/home/a the result is /home/a/.local/share/firestation; with neither set, a
// folder under the current one.
std::string DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/firestation";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/firestation";
  return "./firestation-data";
}

const char* StateName(GameState_Enum s) {
  switch (s) {
    case GameState_Enum::GameState_Luancher: return "launcher";
    case GameState_Enum::GameState_Login: return "login";
    case GameState_Enum::GameState_Game: return "game";
  }
  // Reached only by a value outside the three cases. The switch has no default, so compilers can
  // warn when a new state is added to the enum without a name here.
  return "?";
}

// Prints what the launcher screen shows whenever it changes, and the
// player's answer to the privacy popup.
class LauncherReport {
 public:
  LauncherReport()
      : token_(engine::Log::Subscribe([](const engine::LogEntry& e) {
          // rfind with start position 0 can match only at the beginning of the message, so this is
          // a prefix test.
          if (e.message.rfind("the privacy terms were", 0) == 0) std::printf("[launcher] %s\n", e.message.c_str());
        })) {}
  // Called after each headless step. Before the launcher exists and after it is gone there is
  // nothing to read, and status_ keeps the last text printed.
  void Poll() {
    const Luancher* l = Luancher::Instance();
    if (!l) return;
    if (l->StatusText() != status_) {
      status_ = l->StatusText();
      std::printf("[launcher] %s\n", status_.c_str());
    }
    // popupReported_ is never cleared, so the popup is reported once per run even if it is shown
    // again.
    if (l->IsPolicyPopShown() && !popupReported_) {
      popupReported_ = true;
      std::puts("[launcher] 隐私政策 popup shown: waiting for the player's consent (--agree-privacy agrees)");
    }
    // Output to a pipe or file is buffered in blocks; the flush lets a reader follow the launcher
    // while it runs.
    std::fflush(stdout);
  }

 private:
  engine::LogToken token_;
  std::string status_;
  bool popupReported_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  engine::InstallBuiltins();
  CLI::App app{"消防站 — the fire-station idle game"};
  bool headless = false;
  double seconds = 0;
  GameBootOptions boot;
  // The defaults go in before the options are bound to the same fields, so parsing replaces only
  // what the command line names.
  boot.dataDir = DefaultDataDir();
  boot.packageDir = FIRESTATION_PACKAGE_DIR;
  app.add_flag("--headless", headless, "run without a window at a fixed frame time");
  app.add_option("--seconds", seconds, "stop after this many seconds of game time (0: until quit)");
  app.add_option("--data-dir", boot.dataDir, "the persistent data folder");
  app.add_option("--package-dir", boot.packageDir, "the app package folder (Res.zip, AppConfig.ini)");
  app.add_flag("--agree-privacy", boot.agreePrivacy, "press the privacy popup's agree button when it shows");
  app.add_option("--resource-server", boot.resourceServer,
                 "base address of the resource server (http or https, .../Game_Res/vemko/Android/); "
                 "default: the program serves its own on 127.0.0.1");
  WindowOptions windowOptions;
  app.add_option("--screenshot", windowOptions.screenshotPath, "write a PNG of the window, then quit");
  app.add_option("--after", windowOptions.screenshotAfter, "seconds before the screenshot");
  // Returns from main on --help or a bad argument. Nothing has been booted at this point, so there
  // is nothing to shut down.
  CLI11_PARSE(app, argc, argv);

  if (!BootGame(boot)) {
    // Copied into a local because it is needed again for the window, after ShutdownGame has run.
    const std::string reason = BootFailure();
    if (!reason.empty()) std::fprintf(stderr, "%s\n", reason.c_str());
    std::fprintf(stderr, "The game could not start; see %s/TessalyLog.data\n", boot.dataDir.c_str());
    ShutdownGame();
    // A player who started from a desktop sees no terminal.
    if (!headless && !reason.empty()) ShowStartProblemInWindow(reason, windowOptions);
    return 1;
  }

  if (!headless) {
    windowOptions.seconds = seconds;
    const int rc = RunWindowModule(windowOptions);
    // A negative code means no window came up. The booted game is then kept and carried on
    // headless below, so ShutdownGame must not run on that path.
    if (rc >= 0) {
      ShutdownGame();
      return rc;
    }
    std::puts("No display found: running headless.");
    // Without a window nobody can close the run, so an open-ended one gets a limit.
    if (seconds <= 0) seconds = 60;
  }

  // Adding 0.5 rounds to the nearest frame: with frames of 1/30 s, 2 seconds give 60, while 0.01
  // seconds give 0.8, cut to 0, and the loop does not run. -1 stands for no limit.
  const long frames = seconds > 0 ? static_cast<long>(seconds / kHeadlessFrame + 0.5) : -1;
  auto& world = engine::World::Get();
  LauncherReport launcher;
  // No hour equals -1, so the first hour seen is printed too.
  int lastHour = -1;
  for (long f = 0; frames < 0 || f < frames; ++f) {
    StepHeadless();
    if (world.quitRequested()) break;
    launcher.Poll();
    // One status line per game hour.
    const auto& clock = CGameTimeManger::GetInstance();
    if (clock.bStartUpdateState && clock.CurHour != lastHour) {
      lastHour = clock.CurHour;
      std::printf("%s\n", fmt::format("[{0:02}:00] t={1:.0f}s state={2}", clock.CurHour, f * kHeadlessFrame,
                                      StateName(CGameController::GetInstance().GetGameState()))
                              .c_str());
      std::fflush(stdout);
    }
  }
  // Both flags are read before ShutdownGame because the exit code needs them afterwards.
  const bool quit = world.quitRequested();
  const bool inGame = CGameController::GetInstance().GetGameState() == GameState_Enum::GameState_Game;
  std::printf("%s\n", fmt::format("end: state={0}{1}", StateName(CGameController::GetInstance().GetGameState()),
                                  quit ? " (quit)" : "")
                          .c_str());
  ShutdownGame();
  // Success means the game state was reached or the game asked to quit. A run whose time ends in
  // the launcher or at login gives 1, which a script can test.
  return inGame || quit ? 0 : 1;
}

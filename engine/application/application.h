// engine/application: what the game asks of the device: keep the screen on,
// the target frame rate, running in the background, multi-touch, whether
// the internet is reachable, the app's version name, and quitting.
//
//   engine::Application::SetTargetFrameRate(30);
//   if (engine::Application::internetReachability() != engine::NetworkReachability::NotReachable) ...
//   engine::Application::Quit();   // the frame loop ends after this frame
//
// The desktop has no carrier network and no screen lock: reachability is
// "local area network" unless a source is set (tests), the settings are
// kept for whoever draws the window. Main thread only; Reset() for tests.
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
 public:
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static bool neverSleep();
  static void SetNeverSleep(bool on);
  static bool runInBackground();
  static void SetRunInBackground(bool on);
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool on);

  static NetworkReachability internetReachability();
  static void SetReachabilitySource(std::function<NetworkReachability()> source);

  // The version name of the installed app ("1.0.0").
  static const std::string& version();
  static void SetVersion(std::string version);

  // Wall-clock milliseconds since the process started (for the start-up
  // measure; not reset by Reset()).
  static double MillisecondsSinceProcessStart();

  // Asks the frame loop to stop (World::Quit: quit hooks run).
  static void Quit();

  static void Reset();
};

}  // namespace engine

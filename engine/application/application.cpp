/*
 * Holds the application settings in one process-wide State that the static accessors read and
 * write. The setters only store values. Quitting is passed on to World, and the start-up clock
 * lives outside State.
 */
#include "engine/application/application.h"

#include <chrono>

#include "engine/scene/world.h"

namespace engine {

namespace {
// Taken during static initialisation, before main.
const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();
}  // namespace

// Counts from this file's static initialisation, so anything the process did earlier is not
// included. The steady clock keeps changes to the system time out of the result.
double Application::MillisecondsSinceProcessStart() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart).count();
}
namespace {
struct State {
  int targetFrameRate = -1;
  bool neverSleep = false;
  bool runInBackground = false;
  bool multiTouch = false;
  std::function<NetworkReachability()> reachability;
  std::string version = "1.0.0";
};
// Built on first use, so a call made during another file's static initialisation still finds a
// constructed State.
State& S() {
  static State s;
  return s;
}
}  // namespace

int Application::targetFrameRate() { return S().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }
bool Application::neverSleep() { return S().neverSleep; }
void Application::SetNeverSleep(bool on) { S().neverSleep = on; }
bool Application::runInBackground() { return S().runInBackground; }
void Application::SetRunInBackground(bool on) { S().runInBackground = on; }
bool Application::multiTouchEnabled() { return S().multiTouch; }
void Application::SetMultiTouchEnabled(bool on) { S().multiTouch = on; }

// The source is called on every query and its answer is not cached. Setting an empty function
// brings back the local area network default.
NetworkReachability Application::internetReachability() {
  auto& src = S().reachability;
  return src ? src() : NetworkReachability::ReachableViaLocalAreaNetwork;
}
void Application::SetReachabilitySource(std::function<NetworkReachability()> source) {
  S().reachability = std::move(source);
}

// Returns a reference to the stored string, so SetVersion and Reset change what a caller holding
// it sees.
const std::string& Application::version() { return S().version; }
void Application::SetVersion(std::string version) { S().version = std::move(version); }

void Application::Quit() { World::Get().Quit(); }

// Assigning a fresh State restores every default at once and also drops the reachability source.
void Application::Reset() { S() = State{}; }

}  // namespace engine

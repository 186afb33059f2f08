// engine/host: the bridge to the phone's host application and its SDKs.
//
// The game calls host objects by class and method name with text
// arguments; the host answers later by naming a method of the game's root
// component with one text argument. Answers may be posted from any thread;
// they are queued and delivered in posting order on the main thread, once
// per frame (phase 4, after the host has been ticked).
//
//   auto& bridge = engine::host::HostBridge::Get();
//   auto api = bridge.NewObject("com.lumtar.vemko.misdk.MiSDKApi");
//   bridge.Call(api, "ShowRewardVideoAd");
//   bridge.SetReceiver([](const std::string& method, const std::string& arg) { ... });
//   bridge.AttachToWorld();   // after every World::Reset
//
// On the desktop the host is DesktopHost (desktop_host.h), which simulates
// the phone. Without a host every object is missing (logged) and calls do
// nothing. One bridge per process; Reset() for tests.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::host {

using HostArgs = std::vector<std::string>;

// A host object, named by its class; empty when the host has no such class.
struct HostObject {
  std::string className;
  explicit operator bool() const { return !className.empty(); }
};

class Host {
 public:
  virtual ~Host() = default;
  virtual bool HasClass(const std::string& className) const = 0;
  // The call's result as text, empty for none.
  virtual std::string Call(const std::string& className, const std::string& method, const HostArgs& args) = 0;
  // Once per frame before the answers are delivered; unscaled seconds.
  virtual void Tick(double now) { (void)now; }
};

class HostBridge {
 public:
  static constexpr const char* kActivityClass = "HostActivity";

  static HostBridge& Get();
  // Drops the host, the queued answers and the receiver.
  static void Reset();

  void SetHost(std::unique_ptr<Host> host);
  Host* host() const { return host_.get(); }

  HostObject NewObject(const std::string& className);
  // The host application's current activity.
  HostObject CurrentActivity() { return NewObject(kActivityClass); }
  std::string Call(const HostObject& object, const std::string& method, const HostArgs& args = {});

  using Receiver = std::function<void(const std::string& method, const std::string& argument)>;
  void SetReceiver(Receiver receiver);
  void Post(std::string method, std::string argument);
  // Ticks the host, then delivers the answers queued so far.
  void Pump();
  void AttachToWorld();

 private:
  HostBridge() = default;
  struct Queue;
  std::unique_ptr<Host> host_;
  Receiver receiver_;
  std::shared_ptr<Queue> queue_;
  std::shared_ptr<int> attachment_;  // the live frame-system registration
};

}  // namespace engine::host

/*
 * Carries calls to the host and queues its answers for the main thread. Call goes straight through
 * and returns at once, while Post only appends under the lock; Pump ticks the host, takes the
 * queue and hands each answer to the receiver. Pump runs from a frame system, so AttachToWorld has
 * to be repeated for each new world.
 */
#include "engine/host/host_bridge.h"

#include <deque>
#include <mutex>
#include <utility>

#include "engine/log/log.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

namespace engine::host {

struct HostBridge::Queue {
  std::mutex mutex;
  std::deque<std::pair<std::string, std::string>> answers;
};

HostBridge& HostBridge::Get() {
  static HostBridge bridge;
  if (!bridge.queue_) bridge.queue_ = std::make_shared<Queue>();
  return bridge;
}

void HostBridge::Reset() {
  auto& b = Get();
  b.attachment_.reset();
  b.host_.reset();
  b.receiver_ = nullptr;
  b.queue_ = std::make_shared<Queue>();
}

void HostBridge::SetHost(std::unique_ptr<Host> host) { host_ = std::move(host); }

HostObject HostBridge::NewObject(const std::string& className) {
  if (!host_ || !host_->HasClass(className)) {
    Log::Error("the host has no class " + className);
    return {};
  }
  return HostObject{className};
}

std::string HostBridge::Call(const HostObject& object, const std::string& method, const HostArgs& args) {
  if (!object || !host_) {
    Log::Warning("host call without an object: " + method);
    return {};
  }
  return host_->Call(object.className, method, args);
}

void HostBridge::SetReceiver(Receiver receiver) { receiver_ = std::move(receiver); }

void HostBridge::Post(std::string method, std::string argument) {
  std::lock_guard lock(queue_->mutex);
  queue_->answers.emplace_back(std::move(method), std::move(argument));
}

void HostBridge::Pump() {
  if (host_) host_->Tick(Time::unscaledTime());
  {
    // An empty deque still allocates: most frames have no answer.
    std::lock_guard lock(queue_->mutex);
    if (queue_->answers.empty()) return;
  }
  std::deque<std::pair<std::string, std::string>> due;
  {
    std::lock_guard lock(queue_->mutex);
    // Swapped out so the receiver runs without the lock: it may call Post, which would otherwise
    // deadlock, and that answer waits for the next Pump.
    due.swap(queue_->answers);
  }
  for (auto& [method, argument] : due) {
    if (receiver_) receiver_(method, argument);
    else Log::Warning("host answer with nobody to receive it: " + method + " " + argument);
  }
}

void HostBridge::AttachToWorld() {
  // Frame-system ids restart with every world, so an old registration is
  // silenced through its token instead of being removed by id.
  attachment_ = std::make_shared<int>(0);
  // A weak copy: holding a shared one in the lambda would keep old tokens alive, and two
  // registrations in one world would both pump.
  std::weak_ptr<int> token = attachment_;
  World::Get().AddFrameSystem([token](float) {
    if (!token.expired()) HostBridge::Get().Pump();
  });
}

}  // namespace engine::host

/*
 * Gives out numeric ids for timers that the timer manager owns. The map holds weak pointers only,
 * so it doesn't keep a finished timer alive, and Find drops an entry once its timer is gone.
 */
#include "ui/ui_timers.h"

#include <map>
#include <memory>

#include "core/single_time_base.h"
#include "core/timer_manager.h"

namespace {

struct Timers {
  // Starts at 1 because a UITimerId of 0 means "no timer".
  std::uint64_t next = 1;
  std::map<std::uint64_t, std::weak_ptr<SingleTimeBase>> live;
};

Timers& T() {
  static Timers t;
  return t;
}

UITimerId Register(std::shared_ptr<SingleTimeBase> timer) {
  auto& t = T();
  const UITimerId id{t.next++};
  // Stored before the move below, which leaves `timer` empty.
  t.live[id.value] = timer;
  CTimerManager::Instance().RegisterTimer(std::move(timer));
  return id;
}

std::shared_ptr<SingleTimeBase> Find(UITimerId id) {
  auto& t = T();
  auto it = t.live.find(id.value);
  if (it == t.live.end()) return nullptr;
  auto timer = it->second.lock();
  if (!timer) t.live.erase(it);
  return timer;
}

}  // namespace

UITimerId StartUIOneShotTimer(float seconds, std::function<void()> callback) {
  return Register(std::make_shared<SingleTimeBase>(
      seconds, [cb = std::move(callback)](const std::vector<std::any>&) {
        if (cb) cb();
      }));
}

UITimerId StartUICountdownTimer(float seconds, std::function<void(float)> callback) {
  return Register(std::make_shared<CTimerPersecondCall>(
      seconds, [cb = std::move(callback)](const std::vector<std::any>& args) {
        // The pointer form of any_cast gives null on another type instead of throwing; a missing
        // or foreign argument then counts as 0 seconds left.
        const float* left = args.empty() ? nullptr : std::any_cast<float>(&args[0]);
        if (cb) cb(left ? *left : 0.0f);
      }));
}

void CancelUITimer(UITimerId id) {
  // Only flags the timer; a finished or unknown id is ignored.
  if (auto timer = Find(id)) timer->SetDeleteFlag(true);
  T().live.erase(id.value);
}

bool IsUITimerActive(UITimerId id) {
  auto timer = Find(id);
  // A finished timer leaves the service, which drops the last owner.
  return timer && !timer->bFlagDelete;
}

// Forgets the ids without stopping the timers. Numbering restarts at 1, so an id kept from before
// may match a new timer.
void ResetUITimers() { T() = Timers{}; }

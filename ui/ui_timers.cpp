#include "ui/ui_timers.h"

#include <algorithm>
#include <vector>

namespace {

struct Timer {
  std::uint64_t id = 0;
  float count = 0;
  bool countdown = false;
  bool cancelled = false;
  std::function<void()> once;
  std::function<void(float)> each;
};

struct Ticker {
  std::vector<Timer> timers;
  float gathered = 0;
  std::uint64_t nextId = 1;
};

Ticker& T() {
  static Ticker t;
  return t;
}

UITimerId Add(Timer timer) {
  timer.id = T().nextId++;
  T().timers.push_back(std::move(timer));
  return UITimerId{T().timers.back().id};
}

Timer* FindTimer(std::uint64_t id) {
  for (auto& t : T().timers)
    if (t.id == id) return &t;
  return nullptr;
}

}  // namespace

UITimerId StartUIOneShotTimer(float seconds, std::function<void()> callback) {
  Timer t;
  t.count = seconds;
  t.once = std::move(callback);
  return Add(std::move(t));
}

UITimerId StartUICountdownTimer(float seconds, std::function<void(float)> callback) {
  Timer t;
  t.count = seconds;
  t.countdown = true;
  t.each = std::move(callback);
  return Add(std::move(t));
}

void CancelUITimer(UITimerId id) {
  if (Timer* t = FindTimer(id.value)) t->cancelled = true;
}

bool IsUITimerActive(UITimerId id) {
  const Timer* t = FindTimer(id.value);
  return t && !t->cancelled;
}

void TickUITimers(float timedelta) {
  auto& k = T();
  k.gathered += timedelta;
  if (k.gathered < 1.0f) return;
  const float dt = k.gathered;
  k.gathered = 0;
  // Ids of this pass, last first; callbacks may add or cancel timers.
  std::vector<std::uint64_t> pass;
  for (auto it = k.timers.rbegin(); it != k.timers.rend(); ++it) pass.push_back(it->id);
  std::vector<std::uint64_t> done;
  for (auto id : pass) {
    Timer* t = FindTimer(id);
    if (!t) continue;
    if (t->cancelled) {
      done.push_back(id);
      continue;
    }
    t->count -= dt;
    if (t->countdown) {
      const float left = t->count;
      auto cb = t->each;
      if (left <= 0) done.push_back(id);
      if (cb) cb(left);
    } else if (t->count <= 0) {
      done.push_back(id);
      auto cb = t->once;
      if (cb) cb();
    }
  }
  std::erase_if(k.timers, [&](const Timer& t) {
    return t.cancelled || std::find(done.begin(), done.end(), t.id) != done.end();
  });
}

void ResetUITimers() { T() = Ticker{}; }

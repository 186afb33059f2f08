#include "simulation/double_event.h"

#include <fmt/format.h>

#include "core/date_time.h"
#include "core/game_main.h"
#include "core/state_storage.h"
#include "data/date_text.h"
#include "engine/log/log.h"
#include "simulation/event_reward.h"
#include "simulation/income_boosts.h"

namespace {
// `step` answers whether the run goes on (a gone owner answers false).
engine::Routine Countdown(std::function<bool()> step, std::function<void()> tick) {
  while (step()) {
    co_await engine::WaitForSeconds(1.0f);
    tick();
  }
}
}  // namespace

CDoubleEvent::CDoubleEvent(std::function<void()> boostChanged) : boostChanged_(std::move(boostChanged)) {}

CDoubleEvent::~CDoubleEvent() {
  if (countdown_) GameMain::ST(countdown_);
}

std::string CDoubleEvent::Key() const { return BoostKey("_DoubleEventTime_"); }

std::int32_t CDoubleEvent::SavedSecondsLeft() const {
  // One event runs at a time, so no end lies further ahead than one grant;
  // one saved under a clock that was ahead would double for decades.
  const std::int32_t left = SecondsLeftOf(Key());
  const std::int32_t longest = LongestDoubleEventGrant();
  if (left <= longest) return left;
  engine::Log::Warning(fmt::format("the double event's saved end lies {0} s ahead; it runs {1} s", left, longest));
  return longest;
}

void CDoubleEvent::Extend(std::int32_t seconds) {
  const std::int64_t total = std::int64_t{seconds} + (running_ ? seconds_ : SavedSecondsLeft());
  StateStorage::SaveData<std::string>(Key(),
                                      datetext::MomentText(DateTime::Now().AddSeconds(static_cast<double>(total))));
}

void CDoubleEvent::Arrive() {
  seconds_ = SavedSecondsLeft();
  running_ = true;
  boostChanged_();
  changed_.Invoke();
  if (countdown_) return;
  std::weak_ptr<int> alive = lifetime_;
  const engine::RoutineHandle started = GameMain::SC(Countdown([this, alive] { return alive.lock() && Step(); },
                                                               [this, alive] {
                                                                 if (alive.lock()) Tick();
                                                               }));
  // A run already over on arrival may have ended inside the start.
  if (running_) countdown_ = started;
}

bool CDoubleEvent::Step() {
  if (seconds_ > 0) return true;
  countdown_ = {};
  running_ = false;
  boostChanged_();
  ended_.Invoke();
  return false;
}

void CDoubleEvent::Tick() {
  seconds_ = seconds_ > 1 ? seconds_ - 1 : 0;
  changed_.Invoke();
}

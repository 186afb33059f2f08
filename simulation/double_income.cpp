/*
 * Runs a countdown of boosted income that ads extend. Restore and WatchAd both feed Start, which
 * clamps the seconds, replaces the timer and calls Tick once by hand; the timer then drives Tick
 * until zero, where the boost callback fires again.
 */
#include "simulation/double_income.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <vector>

#include "core/single_time_base.h"
#include "core/timer_manager.h"
#include "data/player_tuning.h"

CDoubleIncome::CDoubleIncome(std::function<void()> boostChanged) : boostChanged_(std::move(boostChanged)) {}

CDoubleIncome::~CDoubleIncome() {
  if (countdown_) countdown_->SetDeleteFlag(true);
}

void CDoubleIncome::Restore() {
  adCount_ = SavedCount(BoostKey("_WatchAdCount_"));
  seconds_ = SecondsLeftOf(BoostKey("_DoubleIncomeTime_"));
  Start(seconds_, adCount_);
}

void CDoubleIncome::Start(std::int32_t seconds, std::int32_t adCount) {
  adCount_ = adCount;
  const std::int32_t cap = playertuning::Value(&GameConstant::IncomeMaxTime, 240) * 60;
  // What is left is the lower bound, so a smaller request cannot shorten a run; taking its minimum
  // with the cap keeps the bounds in the order std::clamp requires. With a cap of 14400 and 600 s
  // left, a request for 300 stays 600 and one for 20000 becomes 14400.
  seconds_ = std::clamp(seconds, std::min(seconds_, cap), cap);
  if (seconds_ > 0) {
    running_ = true;
    boostChanged_();
    if (countdown_) countdown_->SetDeleteFlag(true);
    std::weak_ptr<int> alive = lifetime_;
    countdown_ = std::make_shared<CTimerPersecondCall>(
        static_cast<float>(seconds_), [this, alive](const std::vector<std::any>& args) {
          // The timer can outlive this object; the expired token stops the callback before it
          // touches a member.
          if (!alive.lock()) return;
          const float* left = args.empty() ? nullptr : std::any_cast<float>(&args[0]);
          Tick(left ? *left : 0.0f);
        });
    CTimerManager::Instance().RegisterTimer(countdown_);
    Tick(static_cast<float>(seconds_));
    return;
  }
  changed_.Invoke();
}

void CDoubleIncome::Tick(float remaining) {
  // Rounded up, so 0.2 s left still counts as 1 and the run ends only at 0.
  seconds_ = static_cast<std::int32_t>(std::ceil(remaining));
  if (seconds_ <= 0) {
    seconds_ = 0;
    if (running_) {
      running_ = false;
      boostChanged_();
    }
  }
  changed_.Invoke();
}

CActionResult CDoubleIncome::WatchAd() {
  const CActionResult ad = ExecuteDoubleIncomeAd(seconds_, adCount_);
  if (ad.Allowed()) Start(ad.Granted.DoubleIncomeSeconds, ad.Count);
  return ad;
}

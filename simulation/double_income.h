// The double income: every rewarded ad of the double-income popup adds a
// stretch of doubled income, up to a cap; every WatchAdMaxCount-th ad also
// pays a diamond bonus. The end time and the ad count are saved, so a
// restart restores what is left.
//
//   CDoubleIncome& boost = economy.DoubleIncome();
//   boost.Restore();                       // the saved count and end (HUD build)
//   CActionResult ad = boost.WatchAd();    // credited and saved in one transaction
//   ListenerToken t = boost.ChangedAction().Add([&] { show(boost.Seconds()); });
//
// Rules: the countdown runs on the timer service (scaled time); a new run
// replaces the running countdown. The magnification is set through the
// owner's callback when a run starts or ends. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/listeners/listener_set.h"
#include "simulation/income_boosts.h"

class CTimerPersecondCall;

class CDoubleIncome {
 public:
  explicit CDoubleIncome(std::function<void()> boostChanged);
  ~CDoubleIncome();
  CDoubleIncome(const CDoubleIncome&) = delete;
  CDoubleIncome& operator=(const CDoubleIncome&) = delete;

  // Reads the saved ad count and what is left of a saved run, then starts it.
  void Restore();
  // Seconds clamped between what is left and the cap; above 0 the run (re)starts.
  void Start(std::int32_t seconds, std::int32_t adCount);
  // The countdown's tick with the seconds left.
  void Tick(float remaining);
  // One rewarded ad: counted, its bonus credited, the end saved; the run
  // extended. A refused save changes nothing.
  CActionResult WatchAd();

  std::int32_t Seconds() const { return seconds_; }
  std::int32_t AdCount() const { return adCount_; }
  bool Running() const { return running_; }
  // Told after every change of the seconds left or the ad count.
  CListenerSet<>& ChangedAction() { return changed_; }

 private:
  std::function<void()> boostChanged_;
  std::int32_t seconds_ = 0;
  std::int32_t adCount_ = 0;
  bool running_ = false;
  std::shared_ptr<CTimerPersecondCall> countdown_;
  CListenerSet<> changed_;
  std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

// The speed-up: while the player holds its button the game runs at three
// times its pace, paid with an energy gauge that drains while held and
// refills otherwise (real time, so the pace does not speed it up); a
// rewarded ad, the fast charge, fills it at once.
//
//   CSpeedUpEnergy& energy = economy.SpeedUpEnergy();
//   energy.SetHeld(true);        // time scale 3
//   energy.StartRoutine();       // drains and refills on the root component
//   ListenerToken t = energy.EnergyChangedAction().Add([](float e) { gauge(e); });
//
// Rules: the energy is read from "=={0}Energy===" on first use (a full gauge
// without it; a cached 0 is read again) and saved on every change. An
// exhausted gauge sets the pace back to 1 but leaves the speed-up held until
// it is released. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/listeners/listener_set.h"
#include "engine/routines/routine.h"
#include "simulation/income_boosts.h"

class CSpeedUpEnergy {
 public:
  // Below this the fast charge is offered instead of the speed-up.
  static constexpr float kSpeedUpThreshold = 5.0f;

  CSpeedUpEnergy() = default;
  ~CSpeedUpEnergy();
  CSpeedUpEnergy(const CSpeedUpEnergy&) = delete;
  CSpeedUpEnergy& operator=(const CSpeedUpEnergy&) = delete;

  static float MaxEnergy();
  float CurEnergyValue();
  // Saves the value (a value already saved is not written again).
  void SetCurEnergyValue(float value);
  bool Held() const { return held_; }
  // Sets the pace (3 held, 1 released); false when nothing changed.
  bool SetHeld(bool on);
  // One step of the energy routine; the real seconds until the next.
  float Step();
  // The endless drain-and-refill routine on the root component (once).
  void StartRoutine();

  // The saved fast-charge ad count (HUD build).
  void Restore();
  std::int32_t FastChargeAdCount() const { return adCount_; }
  // One rewarded fast-charge ad: counted, its bonus credited, saved; a full gauge.
  CActionResult WatchFastChargeAd();

  // Told with the energy after every change.
  CListenerSet<float>& EnergyChangedAction() { return changed_; }
  // Told when a held speed-up finds the gauge empty; true when the pace was
  // set back to 1 by it.
  CListenerSet<bool>& ExhaustedAction() { return exhausted_; }
  // Told with the energy of each refill step, before it is capped.
  CListenerSet<float>& RefilledAction() { return refilled_; }

 private:
  float value_ = 0;
  bool saved_ = false;  // the store holds value_
  bool held_ = false;
  std::int32_t adCount_ = 0;
  engine::RoutineHandle routine_;
  CListenerSet<float> changed_;
  CListenerSet<bool> exhausted_;
  CListenerSet<float> refilled_;
  std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

/*
 * Runs the energy gauge in timed steps: the routine calls Step, which drains or refills by the
 * held flag and returns the wait before the next call. New values pass through SetCurEnergyValue,
 * which caches and stores them and tells the listeners. Holding changes the game's time scale,
 * while the waits count real seconds.
 */
#include "simulation/speed_up_energy.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <fmt/format.h>

#include "core/game_main.h"
#include "core/state_storage.h"
#include "data/player_tuning.h"
#include "engine/log/log.h"
#include "engine/time/time.h"
#include "simulation/player_controller.h"

namespace {
float Tuned(float GameConstant::*field, float fallback) { return playertuning::Value(field, fallback); }

std::string EnergyKey() {
  return fmt::format("=={0}Energy===", CPlayerController::GetInstance().PlayerData().PlayerID());
}

// `step` answers the real seconds until the next step; below 0 once the owner is gone.
engine::Routine EnergyRoutine(std::function<float()> step) {
  for (;;) {
    const float wait = step();
    if (wait < 0.0f) co_return;
    co_await engine::WaitForSecondsRealtime(wait);
  }
}
}  // namespace

CSpeedUpEnergy::~CSpeedUpEnergy() {
  if (routine_) GameMain::ST(routine_);
}

float CSpeedUpEnergy::MaxEnergy() { return Tuned(&GameConstant::MaxEnergy, 30.0f); }

float CSpeedUpEnergy::CurEnergyValue() {
  // Zero also means not read yet, so an emptied gauge goes back to the store, where the drain step
  // saved the same 0.
  if (value_ != 0.0f) return value_;
  value_ = MaxEnergy();
  float stored = 0;
  if (StateStorage::TryLoadData<float>(EnergyKey(), stored)) {
    // NaN or an infinity would stay so and hide the speed-up button.
    if (!std::isfinite(stored)) {
      engine::Log::Error(fmt::format("the saved energy {0} is no number; the gauge is full", stored));
      return value_;
    }
    // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when
    // its bounds are reversed.
    value_ = std::clamp(stored, 0.0f, std::max(MaxEnergy(), 0.0f));
  }
  return value_;
}

void CSpeedUpEnergy::SetCurEnergyValue(float value) {
  // A full gauge is set again every half second: nothing to save or show.
  if (value == value_ && saved_) return;
  // Until the first call this flag is false, so even a value equal to the cached one is written
  // once.
  saved_ = true;
  value_ = value;
  StateStorage::SaveData<float>(EnergyKey(), value);
  changed_.Invoke(value);
}

bool CSpeedUpEnergy::SetHeld(bool on) {
  if (on == held_) return false;
  engine::Time::SetTimeScale(on ? 3.0f : 1.0f);
  held_ = on;
  return true;
}

float CSpeedUpEnergy::Step() {
  if (held_) {
    float energy = CurEnergyValue() - Tuned(&GameConstant::EnergyDropValue, 1.0f);
    if (energy <= 0.0f) {
      energy = 0.0f;
      // Exhausted: the pace returns to normal; the speed-up stays held until released.
      const bool paceBack = engine::Time::timeScale() >= 2.0f;
      // Once the pace is back at 1, further held steps on the empty gauge report false.
      if (paceBack) engine::Time::SetTimeScale(1.0f);
      exhausted_.Invoke(paceBack);
    }
    SetCurEnergyValue(energy);
    return Tuned(&GameConstant::EnergyDropValueTime, 1.0f);
  }
  const float energy = CurEnergyValue() + Tuned(&GameConstant::EnergyAddValue, 0.1f);
  refilled_.Invoke(energy);
  // With the fallback tuning a full gauge tells its refill listeners 30.1 at each step, yet 30 is
  // stored.
  SetCurEnergyValue(std::min(energy, MaxEnergy()));
  return Tuned(&GameConstant::EnergyAddValueTime, 0.5f);
}

void CSpeedUpEnergy::StartRoutine() {
  if (routine_) return;
  std::weak_ptr<int> alive = lifetime_;
  // The object holds the only lasting owner of the token, so after its destruction the lock fails
  // and the routine ends without touching it.
  routine_ = GameMain::SC(EnergyRoutine([this, alive] { return alive.lock() ? Step() : -1.0f; }));
}

void CSpeedUpEnergy::Restore() { adCount_ = SavedCount(BoostKey("_FastChargeWatchAdCount_")); }

CActionResult CSpeedUpEnergy::WatchFastChargeAd() {
  const CActionResult ad = ExecuteFastChargeAd(adCount_);
  if (!ad.Allowed()) return ad;
  adCount_ = ad.Count;
  SetCurEnergyValue(MaxEnergy());
  return ad;
}

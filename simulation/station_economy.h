// The rules that move the station's money without a tap: the hourly income,
// the double income and the double event with the coin magnification they
// share, the speed-up energy and the star track. The map manager owns one;
// the HUD calls it under its own member names and mirrors its state through
// the listener sets of the parts.
//
//   CStationEconomy& economy = CGameMapManager::GetInstance().Economy();
//   economy.DoubleIncome().Restore();             // the saved run, at the HUD build
//   std::int64_t paid = economy.HourlyIncome().CreditHour();
//
// Rules: a boost that starts or ends sets the magnification and recomputes
// the revenue; the magnification doubles the income rate while either boost
// runs. The parts live as long as the map; leaving the map drops them with
// their timers and routines. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

class CHourlyIncome;
class CDoubleIncome;
class CDoubleEvent;
class CSpeedUpEnergy;
class CStarTrack;

// What "double" promises the player: twice the income.
inline constexpr std::int32_t kDoubleIncomeMagnification = 2;

// The income rate's factor for a coin magnification (0 or 1: none).
float IncomeRateFactor(std::int32_t magnification);

class CStationEconomy {
 public:
  CStationEconomy();
  ~CStationEconomy();
  CStationEconomy(const CStationEconomy&) = delete;
  CStationEconomy& operator=(const CStationEconomy&) = delete;

  CHourlyIncome& HourlyIncome() { return *hourly_; }
  CDoubleIncome& DoubleIncome() { return *doubleIncome_; }
  CDoubleEvent& DoubleEvent() { return *doubleEvent_; }
  CSpeedUpEnergy& SpeedUpEnergy() { return *energy_; }
  CStarTrack& StarTrack() { return *starTrack_; }

  // The double income and the double event share the magnification: doubled
  // while either runs, none once both are over; the revenue is recomputed.
  void ApplyCoinMagnification();

 private:
  std::unique_ptr<CHourlyIncome> hourly_;
  std::unique_ptr<CDoubleIncome> doubleIncome_;
  std::unique_ptr<CDoubleEvent> doubleEvent_;
  std::unique_ptr<CSpeedUpEnergy> energy_;
  std::unique_ptr<CStarTrack> starTrack_;
};

/*
 * Builds the economy's parts and merges two separate boosts into one coin magnification.
 */
#include "simulation/station_economy.h"

#include "simulation/double_event.h"
#include "simulation/double_income.h"
#include "simulation/game_map_manager.h"
#include "simulation/hourly_income.h"
#include "simulation/player_controller.h"
#include "simulation/speed_up_energy.h"
#include "simulation/star_track.h"

float IncomeRateFactor(std::int32_t magnification) {
  return magnification > 1 ? static_cast<float>(magnification) : 1.0f;
}

// Both callbacks read both boosts, so neither may fire while the parts are still being
// constructed.
CStationEconomy::CStationEconomy()
    : hourly_(std::make_unique<CHourlyIncome>()),
      doubleIncome_(std::make_unique<CDoubleIncome>([this] { ApplyCoinMagnification(); })),
      doubleEvent_(std::make_unique<CDoubleEvent>([this] { ApplyCoinMagnification(); })),
      energy_(std::make_unique<CSpeedUpEnergy>()),
      starTrack_(std::make_unique<CStarTrack>()) {}

// Defined here because the header only forward-declares the parts, and unique_ptr needs their full
// types to delete them.
CStationEconomy::~CStationEconomy() = default;

void CStationEconomy::ApplyCoinMagnification() {
  // Both are asked again each time, so one boost ending does not cancel the other.
  const bool boosted = doubleIncome_->Running() || doubleEvent_->Running();
  CPlayerController::GetInstance().PlayerData().SetPlayerCoinMagnification(boosted ? kDoubleIncomeMagnification : 0);
  CGameMapManager::GetInstance().CalculationGameRevenue();
}

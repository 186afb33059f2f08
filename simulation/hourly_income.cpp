/*
 * Pays out the stored hourly revenue, measuring the gain as the balance after minus the balance
 * before.
 */
#include "simulation/hourly_income.h"

#include "simulation/player_controller.h"

std::int64_t CHourlyIncome::CreditHour() {
  CLocalPlayerData& player = CPlayerController::GetInstance().PlayerData();
  const std::int64_t before = player.PlayerCoin();
  player.ChangePlayerCoin(revenue_);
  return player.PlayerCoin() - before;
}

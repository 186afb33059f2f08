#include "simulation/furniture_step_price.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "data/local_player_data.h"
#include "data/object_data_mgr.h"

namespace {

constexpr std::int64_t kMaxMoney = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMaxDiamondStep = std::numeric_limits<std::int32_t>::max();

// The decimal a float was written as: 1.2f is 1.2 here, not 1.2000000477.
double DecimalOf(float value) {
  if (!std::isfinite(value)) return 0.0;
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  double out = 0;
  if (written.ec != std::errc() || std::from_chars(text, written.ptr, out).ec != std::errc())
    return static_cast<double>(value);
  return out;
}

// Rounds a money amount up, saturating; nothing below zero. A product a few
// units in the last place above a whole number is that number: the double's
// own rounding of decimal products. The tolerance stays far below one coin
// at every size, so it never takes a whole coin off a price.
std::int64_t CeilMoney(double amount) {
  if (!(amount > 0)) return 0;
  if (amount >= 9.2e18) return kMaxMoney;
  const double whole = std::round(amount);
  const double tolerance = 8.0 * std::numeric_limits<double>::epsilon() * std::max(1.0, whole);
  if (std::abs(amount - whole) <= tolerance) return static_cast<std::int64_t>(whole);
  return static_cast<std::int64_t>(std::ceil(amount));
}

}  // namespace

CFurnitureStepPrice ComputeFurnitureStepPrice(const CObjectData& StepRow, float UpCostPower, float CostRate,
                                              float UpgradeCostShare, float Discount) {
  if (StepRow.Diamond >= 1) return {StepRow.Diamond, CurrencyType::Diamond};
  const double money = StepRow.Money > 0 ? static_cast<double>(StepRow.Money) : 0.0;
  const std::int64_t base = CeilMoney(DecimalOf(UpCostPower) * money);
  const double factor = (1.0 + DecimalOf(CostRate) + DecimalOf(UpgradeCostShare)) * (1.0 - DecimalOf(Discount));
  return {CeilMoney(factor * static_cast<double>(base)), CurrencyType::Gold};
}

std::int64_t FurnitureStepBalance(const CFurnitureStepPrice& price, const CLocalPlayerData& player) {
  return price.Currency == CurrencyType::Diamond ? static_cast<std::int64_t>(player.PlayerDiamond())
                                                 : player.PlayerCoin();
}

bool CanPayFurnitureStep(const CFurnitureStepPrice& price, const CLocalPlayerData& player) {
  if (price.Amount < 0) return false;
  if (price.Currency == CurrencyType::Diamond && price.Amount > kMaxDiamondStep) return false;
  return FurnitureStepBalance(price, player) >= price.Amount;
}

bool PayFurnitureStep(const CFurnitureStepPrice& price, CLocalPlayerData& player) {
  if (price.Amount < 0) return false;
  if (price.Currency == CurrencyType::Diamond) {
    if (price.Amount > kMaxDiamondStep) return false;
    return player.ChangePlayerDiamond(-static_cast<std::int32_t>(price.Amount));
  }
  return player.ChangePlayerCoin(-price.Amount);
}

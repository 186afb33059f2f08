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
using Wide = __int128;

// A float as the decimal it was written as: 1.2f is 12 / 10 here, not
// 1.2000000477. Factors beyond a million are held at a million (a price is
// saturated long before), and digits past the ninth place are rounded there.
struct Decimal {
  std::int64_t digits = 0;
  int scale = 0;  // value = digits / 10^scale
};
constexpr int kMaxScale = 9;
constexpr float kMaxFactor = 1e6f;

Decimal DecimalOf(float value) {
  if (!std::isfinite(value)) return {};
  value = std::clamp(value, -kMaxFactor, kMaxFactor);
  char text[48];
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  Decimal out;
  bool negative = false;
  bool fraction = false;
  for (const char* c = text; written.ec == std::errc() && c != written.ptr; ++c) {
    if (*c == '-') {
      negative = true;
    } else if (*c == '.') {
      fraction = true;
    } else {
      out.digits = out.digits * 10 + (*c - '0');
      if (fraction && ++out.scale > kMaxScale) break;
    }
  }
  if (written.ec != std::errc() || out.scale > kMaxScale)
    return {std::llround(static_cast<double>(value) * 1e9), kMaxScale};
  if (negative) out.digits = -out.digits;
  return out;
}

Wide Pow10(int n) {
  Wide p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// digits scaled to `scale` places.
Wide Scaled(const Decimal& d, int scale) { return Wide{d.digits} * Pow10(scale - d.scale); }

// ceil(amount × num / den) for amount ≥ 0 and den > 0, saturating; nothing
// below zero. Exact: no coin is ever added or taken by rounding.
std::int64_t CeilMoney(std::int64_t amount, Wide num, Wide den) {
  if (amount <= 0 || num <= 0) return 0;
  const Wide whole = num / den;
  const Wide rest = num % den;
  if (whole > 0 && Wide{amount} > Wide{kMaxMoney} / whole) return kMaxMoney;
  const Wide part = Wide{amount} * whole;
  const Wide tail = (Wide{amount} * rest + den - 1) / den;  // amount < 2^63, rest < den ≤ 10^18
  const Wide total = part + tail;
  return total >= Wide{kMaxMoney} ? kMaxMoney : static_cast<std::int64_t>(total);
}

}  // namespace

CFurnitureStepPrice ComputeFurnitureStepPrice(const CObjectData& StepRow, float UpCostPower, float CostRate,
                                              float UpgradeCostShare, float Discount) {
  if (StepRow.Diamond >= 1) return {StepRow.Diamond, CurrencyType::Diamond};
  const std::int64_t money = StepRow.Money > 0 ? StepRow.Money : 0;
  const Decimal power = DecimalOf(UpCostPower);
  const Decimal rate = DecimalOf(CostRate);
  const Decimal share = DecimalOf(UpgradeCostShare);
  const Decimal discount = DecimalOf(Discount);
  const std::int64_t base = CeilMoney(money, power.digits, Pow10(power.scale));
  // (1 + rate + share) × (1 − discount), each side on its own decimal scale.
  const int costScale = std::max(rate.scale, share.scale);
  const Wide cost = Pow10(costScale) + Scaled(rate, costScale) + Scaled(share, costScale);
  const Wide keep = Pow10(discount.scale) - discount.digits;
  return {CeilMoney(base, cost * keep, Pow10(costScale + discount.scale)), CurrencyType::Gold};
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

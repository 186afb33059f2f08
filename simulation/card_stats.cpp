/*
 * Turns a card row and a level into figures by linear growth, base value plus step times (level -
 * 1), so level 1 shows the row's bare values. Both functions read only their arguments and keep no
 * state.
 */
#include "simulation/card_stats.h"

#include <cmath>

#include "data/card_data_mgr.h"

CardStats CardStatsAt(const CCardData& row, std::uint8_t level) {
  CardStats s;
  if (level == 0) return s;
  const int n = level - 1;
  // Widened to 64 bits before the multiplication, so a large AddDam over up to 254 steps does not
  // overflow an int.
  s.Damage = std::int64_t{row.Damage} + std::int64_t{row.AddDam} * n;
  s.CritRatePercent = (row.CritcalRate + row.AddCritcalRate * static_cast<float>(n)) * 100.0f;
  s.CritMul = row.CritcalDamMul + row.AddCritcalDamMul * static_cast<float>(n);
  s.CritDamageExact = static_cast<float>(s.Damage) * s.CritMul;
  s.CritDamage = static_cast<std::int64_t>(s.CritDamageExact);
  s.Strength = std::int64_t{row.Strength} + std::int64_t{row.AddStrength} * n;
  s.Speed = row.Speed + row.AddSpeed * static_cast<float>(n);
  s.Skill = row.AttributeValue + row.AttributeAddValue * static_cast<float>(n);
  return s;
}

std::int32_t ComputeCardPower(const CCardData& row, std::uint8_t level) {
  const int n = level == 0 ? 0 : level - 1;
  const float c = row.CritcalRate + row.AddCritcalRate * static_cast<float>(n);
  const float m = row.CritcalDamMul + row.AddCritcalDamMul * static_cast<float>(n);
  const auto base = static_cast<float>(std::int64_t{row.Damage} + std::int64_t{row.AddDam} * n);
  // With c = 0.25, m = 2 and base = 101 the factor is 0.75 + 0.5 = 1.25, and 126.25 rounds up to
  // 127.
  return static_cast<std::int32_t>(std::ceil((1.0f - c + c * m) * base));
}

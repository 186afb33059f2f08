// A staff card's figures at a level, as the shop's show, the collection and
// the raid read them.
//
//   const CardStats s = CardStatsAt(row, 3);   // level 3: n = 2 level steps
//   int power = ComputeCardPower(row, 3);      // ceil((1 - c + c * m) * damage)
//
// Level 0 is a card the player does not own yet: every figure is 0 (the
// power treats level 0 as level 1, as the raid fights with it).
#pragma once

#include <cstdint>

struct CCardData;

struct CardStats {
  std::int64_t Damage = 0;           // Damage + AddDam * n
  float CritRatePercent = 0;         // (CritcalRate + AddCritcalRate * n) * 100
  float CritMul = 0;                 // CritcalDamMul + AddCritcalDamMul * n
  std::int64_t CritDamage = 0;       // Damage * CritMul, fraction dropped
  float CritDamageExact = 0;         // Damage * CritMul, fraction kept
  std::int64_t Strength = 0;         // Strength + AddStrength * n
  float Speed = 0;                   // Speed + AddSpeed * n
  float Skill = 0;                   // AttributeValue + AttributeAddValue * n
};

CardStats CardStatsAt(const CCardData& row, std::uint8_t level);
// The expected damage of one hit at that level without the random spread,
// rounded up.
std::int32_t ComputeCardPower(const CCardData& row, std::uint8_t level);

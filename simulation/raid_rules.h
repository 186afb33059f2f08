// The fire raid's numbers: the fire's HP at the player's medal grade, the
// recommended power of a level, one crew member's damage step and the
// rewards of a level with their icons.
//
//   std::uint32_t shown = RaidShownHp(row, medals);        // the lists truncate
//   std::int64_t hp = RaidBattleHp(row, medals);           // the battle rounds up
//   RaidHit hit = RaidDamageStep(card, level, roll, spread);
//
// The medal grade is medals / 10; the HP is (1 + MedalAddHpRate * grade) *
// RaidHp in single precision. The recommended power is HP / LimitTime
// (64-bit division) * 1.2, truncated. A damage step: base Damage + AddDam *
// k (k = level - 1, 0 for level 0); a critical hit when roll <= the crit
// chance multiplies it by the crit multiplier; then the spread (0.9..1.1)
// multiplies it; each product is truncated.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CCardData;
struct CFireRaidData;
class CShopDataMgr;

std::uint32_t RaidMedalGrade(std::uint32_t medals);
std::uint32_t RaidShownHp(const CFireRaidData& row, std::uint32_t medals);
std::int64_t RaidBattleHp(const CFireRaidData& row, std::uint32_t medals);
std::int64_t RaidRecommendedPower(std::int64_t hp, std::int16_t limitTime);

struct RaidHit {
  std::int64_t Damage = 0;
  bool Critical = false;
};
RaidHit RaidDamageStep(const CCardData& row, std::uint8_t level, float critRoll, float spread);

// The sprite of a reward code (0 none, 1 coins, 2 diamonds, 3 a card pack:
// the shop row's own icon, 4 wheel coupons, 5 wood); "" for none.
std::string RaidRewardIcon(std::uint8_t code);
constexpr const char* RaidMedalIcon = "Icon_Medal";

struct RaidRewardShown {
  std::string Icon;
  std::int64_t Amount = 0;
};
// The main reward, then the medals; a card pack whose shop row is missing
// and codes outside 0 to 5 give no main row (code 0 a row without icon
// when `withNone`).
std::vector<RaidRewardShown> RaidRewardList(const CFireRaidData& row, const CShopDataMgr& shops, bool withNone);

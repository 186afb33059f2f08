/*
 * Pure calculations on table rows, without state. ScaledHp is the common base of the shown and the
 * battle HP, which differ only in rounding.
 */
#include "simulation/raid_rules.h"

#include <cmath>

#include "data/card_data_mgr.h"
#include "data/fire_raid_data_mgr.h"
#include "data/shop_data_mgr.h"

std::uint32_t RaidMedalGrade(std::uint32_t medals) { return medals / 10; }

namespace {

float ScaledHp(const CFireRaidData& row, std::uint32_t medals) {
  return (1.0f + row.MedalAddHpRate * static_cast<float>(RaidMedalGrade(medals))) * static_cast<float>(row.RaidHp);
}

}  // namespace

std::uint32_t RaidShownHp(const CFireRaidData& row, std::uint32_t medals) {
  const float hp = ScaledHp(row, medals);
  return hp <= 0 ? 0u : static_cast<std::uint32_t>(hp);
}

// With a rate of 0.25, 10 medals (grade 1) and RaidHp 101, the scaled HP is 126.25: the lists show
// 126 and the battle starts at 127.
std::int64_t RaidBattleHp(const CFireRaidData& row, std::uint32_t medals) {
  return static_cast<std::int64_t>(static_cast<std::int32_t>(std::ceil(ScaledHp(row, medals))));
}

std::int64_t RaidRecommendedPower(std::int64_t hp, std::int16_t limitTime) {
  if (limitTime <= 0) return 0;
  // The integer division drops the fraction first: 100 HP over 30 seconds gives 3, then 3.6, then
  // 3.
  return static_cast<std::int64_t>(static_cast<float>(hp / limitTime) * 1.2f);
}

// Damage 100, AddDam 10 and level 3 give k = 2 and 120; a critical multiplier of 2 makes it 240,
// and a spread of 0.9375 leaves 225.
RaidHit RaidDamageStep(const CCardData& row, std::uint8_t level, float critRoll, float spread) {
  const int k = level == 0 ? 0 : level - 1;
  const auto kf = static_cast<float>(k);
  const float chance = row.CritcalRate + row.AddCritcalRate * kf;
  RaidHit hit;
  hit.Damage = std::int64_t{row.Damage} + std::int64_t{row.AddDam} * k;
  if (critRoll <= chance) {
    hit.Critical = true;
    hit.Damage = static_cast<std::int64_t>((row.CritcalDamMul + row.AddCritcalDamMul * kf) * static_cast<float>(hit.Damage));
  }
  hit.Damage = static_cast<std::int64_t>(spread * static_cast<float>(hit.Damage));
  return hit;
}

// Code 3 gets "" here, as RaidRewardList takes its icon from the shop row.
std::string RaidRewardIcon(std::uint8_t code) {
  switch (code) {
    case 1: return "CashIcon";
    case 2: return "zs 1";
    case 4: return "zpq";
    case 5: return "wood";
    default: return "";
  }
}

std::vector<RaidRewardShown> RaidRewardList(const CFireRaidData& row, const CShopDataMgr& shops, bool withNone) {
  std::vector<RaidRewardShown> out;
  if (row.RewardType == 3) {
    const CShopData* box = nullptr;
    // For a card pack RewardValue is the shop row's id, not an amount, so the amount shown is 1.
    if (row.RewardValue <= 0xFF && shops.GetShopData(static_cast<std::uint8_t>(row.RewardValue), box))
      out.push_back({box->Icon, 1});
  } else if ((row.RewardType >= 1 && row.RewardType <= 5) || (withNone && row.RewardType == 0)) {
    out.push_back({RaidRewardIcon(row.RewardType), row.RewardValue});
  }
  if (row.MedalReward != 0) out.push_back({RaidMedalIcon, row.MedalReward});
  return out;
}

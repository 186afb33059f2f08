// The raid's numbers: the fire's HP at a medal grade (shown truncated,
// fought rounded up), the recommended power and one damage step.
#include <gtest/gtest.h>

#include "data/card_data_mgr.h"
#include "data/fire_raid_data_mgr.h"
#include "simulation/raid_rules.h"

namespace {

// Checks the raid formulas on rows and cards filled in by hand, so no table is loaded and each
// expected number can be worked out from the values beside it.
CFireRaidData Level(std::uint32_t hp, float rate, std::int16_t limit) {
  CFireRaidData row;
  row.ID = 1;
  row.RaidHp = hp;
  row.MedalAddHpRate = rate;
  row.LimitTime = limit;
  return row;
}

}  // namespace

TEST(RaidRules, FireHpAndRecommendedPowerAtTheMedalGrade) {
  const CFireRaidData example = Level(1000, 0.5f, 30);
  EXPECT_EQ(RaidShownHp(example, 25), 2000u);
  EXPECT_EQ(RaidRecommendedPower(RaidShownHp(example, 25), example.LimitTime), 79);
  const CFireRaidData odd = Level(1001, 0.5f, 30);
  // Every full ten medals add one step of the rate: 15 gives 1001 x 1.5 = 1501.5, shown as 1501
  // and fought as 1502, while 9 adds nothing.
  EXPECT_EQ(RaidShownHp(odd, 15), 1501u);
  EXPECT_EQ(RaidBattleHp(odd, 15), 1502);
  EXPECT_EQ(RaidBattleHp(odd, 9), 1001);
  // A time limit of 0 gives power 0 instead of a division by zero.
  EXPECT_EQ(RaidRecommendedPower(100, 0), 0);
}

TEST(RaidRules, ADamageStepByCritDrawAndSpread) {
  CCardData card;
  card.Damage = 100;
  card.AddDam = 10;
  card.CritcalRate = 0.125f;
  card.AddCritcalRate = 0.0625f;
  card.CritcalDamMul = 1.5f;
  card.AddCritcalDamMul = 0.125f;
  struct Case {
    const char* what;
    std::uint8_t level;
    float roll, spread;
    std::int64_t damage;
    bool crit;
  } cases[] = {
      {"roll equal to the chance hits", 5, 0.375f, 1.0f, 280, true},
      {"roll above the chance", 5, 0.376f, 1.0f, 140, false},
      {"spread 0.9 of a hit", 5, 0.0f, 0.9f, 252, true},
      {"spread 1.1 of a hit", 5, 0.0f, 1.1f, 308, true},
      {"level 0 fights as level 1", 0, 0.5f, 1.0f, 100, false},
  };
  // Level 5 adds four steps to each base value: damage 100 + 4 x 10 = 140, chance 0.125 + 4 x
  // 0.0625 = 0.375, multiplier 1.5 + 4 x 0.125 = 2. A critical hit is then 280, before the spread.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RaidHit hit = RaidDamageStep(card, c.level, c.roll, c.spread);
    EXPECT_EQ(hit.Damage, c.damage);
    EXPECT_EQ(hit.Critical, c.crit);
  }
  CCardData sure = card;
  sure.CritcalRate = 1.0f;
  EXPECT_TRUE(RaidDamageStep(sure, 1, 1.0f, 1.0f).Critical);
  CCardData never = card;
  never.CritcalRate = 0.0f;
  never.AddCritcalRate = 0.0f;
  EXPECT_FALSE(RaidDamageStep(never, 1, 0.001f, 1.0f).Critical);
  // The roll is compared with "at most", so a roll of exactly 0 hits even at chance 0.
  EXPECT_TRUE(RaidDamageStep(never, 1, 0.0f, 1.0f).Critical);
}

// Property sums of furniture items and of their building, from object rows
// made for the test (no scene needed).
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "simulation/furniture_purchase.h"
#include "data/game_data_mgr.h"
#include "engine/scene/world.h"
#include "simulation/building_base.h"
#include "simulation/game_map_manager.h"

namespace {

using P = ArticlePropertyType_Enum;
constexpr int kKind = 900;   // three levels: (SubLevel, income) = (3, 2), (4, 3), (5, 4)
constexpr int kOther = 901;  // two levels of one step each, income 10 and 20, time 1 at level 2

class FurnitureProperties : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Reset();
    CGameDataMgr::ResetInstance();
    CGameMapManager::ResetInstance();  // no map row: the level cap is the table's
    AddLevel(kKind, 1, 3, {{1, 2.0f}});
    AddLevel(kKind, 2, 4, {{1, 3.0f}});
    AddLevel(kKind, 3, 5, {{1, 4.0f}});
    AddLevel(kOther, 1, 0, {{1, 10.0f}});
    AddLevel(kOther, 2, 1, {{1, 20.0f}, {2, 1.0f}});
  }
  void TearDown() override {
    CGameDataMgr::ResetInstance();
    CGameMapManager::ResetInstance();
  }
  static void AddLevel(int kind, int level, int subLevel, std::map<int, float> attributes) {
    auto row = std::make_unique<CObjectData>();
    row->ID = kind;
    row->Level = level;
    row->SubLevel = subLevel;
    row->AttributeDictionary = std::move(attributes);
    CGameDataMgr::Instance().ObjectDataMgr.ObjectDataDictionary.FindOrAdd(kind).Add(level, std::move(row));
  }
  static CFurniture Item(int kind, int level, int subLevel) {
    CFurniture f;
    f.ID = kind * 100;
    f.MaxLevel = CGameDataMgr::Instance().ObjectDataMgr.GetObjectMaxLevel(kind);
    f.CurLevel = level;
    f.CurSubLevel = subLevel;
    return f;
  }
  static float Money(const CFurniture::PropertyMap& m) {
    auto it = m.find(P::MoneyType);
    return it == m.end() ? -1.0f : it->second;
  }
  // One purchase step through the purchase action's own step.
  static void PurchaseStep(CBuildingBase& building, CFurniture& item) {
    const CObjectData* row = nullptr;
    ASSERT_TRUE(CFurniturePurchase::GetStepRow(item, row));
    CFurniturePurchase::ApplyStep(building, item, *row);
  }
};

TEST_F(FurnitureProperties, FirstComputationSumsTheReachedLevels) {
  struct Case {
    int level, subLevel;
    float money;
  };
  const Case cases[] = {
      {0, 0, 0.0f},             // not built: the level-1 keys, at 0
      {0, 2, 2 * 2.0f},         // steps toward level 1 count before it is complete
      {1, 0, 3 * 2.0f},
      {1, 2, 3 * 2.0f + 2 * 3.0f},
      {2, 1, 3 * 2.0f + 4 * 3.0f + 1 * 4.0f},  // 22
      {3, 0, 3 * 2.0f + 4 * 3.0f + 5 * 4.0f},  // finished: 38
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " sub-level " << c.subLevel);
    CFurniture item = Item(kKind, c.level, c.subLevel);
    item.CalculationProperty();
    EXPECT_TRUE(item.bPropertyState);
    EXPECT_FLOAT_EQ(Money(item.ArticlePropertyDictionary), c.money);
  }
}

TEST_F(FurnitureProperties, AStepAddsOneRowOfTheLevelInProgressAndNothingAtTheTop) {
  CBuildingBase building;
  CFurniture item = Item(kKind, 2, 1);
  building.CalculationProperty(&item);
  EXPECT_FLOAT_EQ(Money(building.CurPropertyDictionary), 22.0f);
  PurchaseStep(building, item);
  EXPECT_FLOAT_EQ(Money(item.ArticlePropertyDictionary), 26.0f);
  EXPECT_EQ(item.CurLevel, 2);  // level 3 takes five steps
  for (int i = 0; i < 3; ++i) PurchaseStep(building, item);
  EXPECT_EQ(item.CurLevel, 3);
  EXPECT_EQ(item.CurSubLevel, 0);
  EXPECT_FLOAT_EQ(Money(building.CurPropertyDictionary), 38.0f);

  // At the maximum a further step changes nothing.
  building.CalculationProperty(&item);
  item.CalculationProperty();
  EXPECT_FLOAT_EQ(Money(item.ArticlePropertyDictionary), 38.0f);
  EXPECT_FLOAT_EQ(Money(building.CurPropertyDictionary), 38.0f);
  EXPECT_FALSE(item.IsUpgradeState());
}

TEST_F(FurnitureProperties, StepByStepEqualsTheFullSumAndTheBuildingSumsItsItems) {
  CBuildingBase building;
  CFurniture a = Item(kKind, 0, 0), b = Item(kOther, 1, 0);
  building.CalculationProperty(&a);
  building.CalculationProperty(&b);
  // b's next level brings a new kind: its key is there, at 0.
  EXPECT_FLOAT_EQ(building.CurPropertyDictionary.at(P::InteractionTime), 0.0f);
  for (int step = 0; step < 18; ++step) {
    PurchaseStep(building, step % 3 == 0 ? b : a);
    // The building's map is the sum of its items' maps, key by key.
    std::map<P, float> sum;
    for (const CFurniture* f : {&a, &b})
      for (const auto& [k, v] : f->ArticlePropertyDictionary) sum[k] += v;
    ASSERT_EQ(building.CurPropertyDictionary.size(), sum.size()) << "step " << step;
    for (const auto& [k, v] : sum) EXPECT_NEAR(building.CurPropertyDictionary.at(k), v, 1e-4f) << "step " << step;
    // And each item's steps add up to what a fresh computation gives.
    for (const CFurniture* f : {&a, &b}) {
      CFurniture fresh = Item(f->Kind(), f->CurLevel, f->CurSubLevel);
      fresh.CalculationProperty();
      EXPECT_NEAR(Money(fresh.ArticlePropertyDictionary), Money(f->ArticlePropertyDictionary), 1e-4f) << "step " << step;
    }
  }
  EXPECT_EQ(a.CurLevel, 3);
  EXPECT_EQ(b.CurLevel, 2);
  EXPECT_FLOAT_EQ(building.CurPropertyDictionary.at(P::InteractionTime), 1.0f);  // b's steps beyond level 2 add nothing
}

TEST_F(FurnitureProperties, AnItemWithoutRowsAndANullItemAddNothing) {
  CBuildingBase building;
  CFurniture unknown = Item(555, 3, 1);
  building.CalculationProperty(&unknown);
  building.CalculationProperty(nullptr);
  EXPECT_TRUE(unknown.ArticlePropertyDictionary.empty());
  EXPECT_TRUE(building.CurPropertyDictionary.empty());
}

TEST(BuildingMoney, RoundsHalfUpOnce) {
  struct Case {
    float money, rate;
    std::int64_t expected;
  };
  const Case cases[] = {{10, 1.25f, 13}, {7, 1.5f, 11}, {10, 1.5f, 15}, {12.5f, 1, 13}, {0.4f, 1, 0}, {0, 3, 0},
                        {3e9f, 1, 2147483647}, {-3e9f, 1, -2147483648LL}};
  for (const Case& c : cases)
    EXPECT_EQ(CBuildingBase::RoundRevenue(c.money * c.rate), c.expected) << c.money << " x " << c.rate;
}

}  // namespace

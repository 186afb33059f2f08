// The visitor house's sums: the time between visitors, a visit's pay into
// the capped purse, the visits of the offline time, and the purse's key.
#include <gtest/gtest.h>

#include <limits>

#include "simulation/x_house.h"

namespace {

TEST(XHouseMaths, FlowTimeInWholeSeconds) {
  const struct {
    float flow;
    int seconds;
  } rows[] = {{0.5f, 2}, {0.3f, 3}, {1.0f, 1}, {0.1f, 10},
              {4.0f, 1},  // above one a second: never 0
              {0.0f, std::numeric_limits<std::int32_t>::max()},
              {-1.0f, std::numeric_limits<std::int32_t>::max()}};
  for (const auto& r : rows) EXPECT_EQ(XHouseFlowTime(r.flow), r.seconds) << r.flow;
}

TEST(XHouseMaths, AVisitPaysIntoTheCappedPurse) {
  const struct {
    std::int64_t purse;
    float income, cap;
    std::int64_t after;
  } rows[] = {{0, 2.7f, 1000, 2},  {998, 5, 1000, 1000}, {1000, 5, 1000, 1000},
              {0, 5, 0, 0},        // no limit property: the purse stays empty
              {1500, 5, 1000, 1000}, {7, 0, 1000, 7}};
  for (const auto& r : rows)
    EXPECT_EQ(XHousePayVisit(r.purse, r.income, r.cap), r.after) << r.purse << " + " << r.income << " / " << r.cap;
}

TEST(XHouseMaths, OfflineVisits) {
  const struct {
    std::int64_t offline;
    int flowTime;
    std::int64_t purse;
    float income, cap;
    std::int64_t visits, after;
  } rows[] = {
      {3600, 3, 100, 5, 1000, 1200, 1000},  // capped
      {30, 3, 0, 2.7f, 1e6f, 10, 27},       // the product before the truncation
      {0, 3, 40, 5, 1000, 0, 40},
      {-60, 3, 40, 5, 1000, 0, 40},
      {3600, std::numeric_limits<std::int32_t>::max(), 40, 5, 1000, 0, 40},  // no flow
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.offline);
    const std::int64_t visits = XHouseOfflineVisits(r.offline, r.flowTime);
    EXPECT_EQ(visits, r.visits);
    EXPECT_EQ(XHouseOfflinePurse(r.purse, r.income, r.cap, visits), r.after);
  }
}

TEST(XHouseMaths, ThePurseKeyNamesTheBuildingFirst) {
  EXPECT_EQ(CXHouse::PurseKey(310), "310==18888==Xhouse");
}

}  // namespace

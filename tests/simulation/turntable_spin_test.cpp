// The wheel's spin action: the weighted draw, the slice rewards, a day of
// free spins with their waits, and coupon spins.
#include <gtest/gtest.h>

#include "data/player_test_support.h"
#include "simulation/turntable_spin_action.h"

namespace {

// Spins a wheel whose table each fixture supplies as text; this helper puts the two heading lines
// in front of the rows. The draw maps a number to a slot, the slot and the hourly revenue give the
// reward, and the spin action takes a free turn or four coupons before it pays. The slot is passed
// to the spin directly, so nothing here depends on chance.
std::string Wheel(const char* rows) {
  return std::string("ID,Type,MoneyMul,Reward,IconName,Note,Probability\nid,type,mul,reward,icon,note,chance\n") + rows;
}

class TurntableSpin : public PlayerProgressTest {
 protected:
  explicit TurntableSpin(const std::string& wheel = Wheel("1,1,2,1000,a,,500\n"
                                                          "2,2,0,5,b,,300\n"
                                                          "3,5,0,50,c,,100\n"
                                                          "4,3,0,357,d,,50\n"
                                                          "5,4,0,3,e,,40\n"
                                                          "6,2,0,20,f,,10\n"))
      : PlayerProgressTest(ShippedTables({{"LuckyTurntableCsv.txt", wheel}})) {}
  void SetUp() override {
    PlayerProgressTest::SetUp();
    tuning = AddTuning();
    Login();
  }
  GameConstant* tuning = nullptr;
};

TEST_F(TurntableSpin, TheDrawPicksTheFirstSlotWhoseRunningSumReachesIt) {
  // The chances add up to 500, 800, 900, 950, 990 and 1000. A draw of 500 still falls in slot 1
  // and 501 is the first of slot 2; 1001 is past the total and goes back to slot 1.
  const std::pair<int, int> cases[] = {{1, 1}, {500, 1}, {501, 2}, {800, 2}, {801, 3}, {990, 5}, {1000, 6}, {1001, 1}};
  for (auto [p, id] : cases) EXPECT_EQ(DrawTurntableSlot(p), id) << p;
}

TEST_F(TurntableSpin, SlicesPayTheirRewardsAndACardPackDrawsItsBox) {
  struct Case {
    int id, type;
    std::int64_t amount;
  };
  // Slot 1 pays 2 x 5000 + 1000 = 11000. Slot 4 keeps the low byte of its value, 357 - 256 = 101,
  // as the box to draw. Slot 5 gives an empty reward.
  const Case cases[] = {{1, 1, 11000}, {2, 2, 5}, {3, 5, 50}, {4, 3, 101}, {5, 0, 0}, {6, 2, 20}};
  for (const Case& c : cases) {
    const CActivityReward r = TurntableSlotReward(*TurntableSlot(c.id), 5000);
    EXPECT_EQ(r.Type, c.type) << c.id;
    EXPECT_EQ(r.Amount, c.amount) << c.id;
  }
  EXPECT_EQ(TurntableSlot(0), nullptr);
  EXPECT_EQ(TurntableSlot(7), nullptr);

  // Eight coupons pay for exactly two spins of four, so the third one below has to be refused.
  Progress().SetPlayerTurntableCouponsCount(8);
  const std::size_t owned = Player().GetCardDic().size();
  const auto r = ExecuteTurntableSpin(false, 4, 5000);
  EXPECT_TRUE(r.Allowed());
  EXPECT_FALSE(r.Granted.Cards.empty()) << "box 101 (357 & 0xFF) was drawn";
  EXPECT_GT(Player().GetCardDic().size(), owned) << "its cards are in the collection";
  // Read after the card spin, so the difference below is the money slice alone.
  const std::int64_t coins = Player().PlayerCoin();
  EXPECT_EQ(ExecuteTurntableSpin(false, 1, 5000).Granted.Coins, 11000);
  EXPECT_EQ(Player().PlayerCoin(), coins + 11000);
  EXPECT_EQ(Progress().PlayerTurntableCouponsCount(), 0);
  EXPECT_EQ(ExecuteTurntableSpin(false, 1, 5000).Status, ActionStatus::NotNow) << "no coupons left";
  EXPECT_EQ(Player().PlayerCoin(), coins + 11000);
}

TEST_F(TurntableSpin, ADayOfFreeSpinsWaitsBetweenThemAndEndsWithCouponsOnly) {
  tuning->TurntableIntervalDataList = {60, 300, 600};
  Progress().SetPlayerTurntableCount(3);
  Progress().SetPlayerTurntableCouponsCount(3);
  EXPECT_FALSE(CanSpinTurntable(false)) << "three coupons do not pay a spin of four";
  struct Step {
    std::int32_t left;
    std::int64_t wait;
  };
  // The wait after a spin follows how many were made: 60 after the first, 300 after the second.
  // The last free spin starts no wait, so the 600 is not used.
  const Step steps[] = {{2, 60}, {1, 300}, {0, 0}};
  for (const Step& s : steps) {
    ASSERT_TRUE(CanSpinTurntable(true));
    ASSERT_TRUE(ExecuteTurntableSpin(true, 2, 0).Allowed());
    EXPECT_EQ(Progress().PlayerTurntableCount(), s.left);
    EXPECT_EQ(Progress().PlayerTurntableCountdown(), s.wait);
    // A running wait blocks the next free spin. The last step has no wait, so this check passes
    // there by itself.
    EXPECT_FALSE(CanSpinTurntable(true) && s.wait > 0);
    // The wait runs out on the timer service.
    CTimerManager::Instance().Update(static_cast<float>(s.wait) + 1.0f);
    EXPECT_LE(Progress().PlayerTurntableCountdown(), 0);
  }
  EXPECT_FALSE(CanSpinTurntable(true));
  EXPECT_EQ(StateStorage::LoadData<std::int32_t>(Key("_Turntalbe{0}_")), 0);
  // Three spins on slot 2 at 5 diamonds each.
  EXPECT_EQ(Player().PlayerDiamond(), 15u);
}

class ShortWheel : public TurntableSpin {
 protected:
  ShortWheel() : TurntableSpin(Wheel("1,2,0,1,a,,400\n2,2,0,2,b,,500\n")) {}
};

TEST_F(ShortWheel, ADrawBeyondTheTotalPicksTheFirstSlot) {
  // The two chances end at 400 + 500 = 900, so 900 is the last draw that still reaches slot 2.
  EXPECT_EQ(DrawTurntableSlot(900), 2);
  for (int p : {901, 950, 1000}) EXPECT_EQ(DrawTurntableSlot(p), 1) << p;
}

}  // namespace

// The card draw with a scripted random source, the figures of a card at a
// level, and the raid's daily reset with card power.
#include <gtest/gtest.h>

#include <deque>

#include "core/state_storage.h"
#include "data/card_data_mgr.h"
#include "data/player_test_support.h"
#include "data/shop_data_mgr.h"
#include "simulation/card_box_action.h"
#include "simulation/card_draw.h"
#include "simulation/card_stats.h"
#include "simulation/raid_daily_reset.h"

namespace {

// Two commons, one rare, one legend.
CCardDataMgr SmallTable() {
  // The index is the quality: 0 common, 1 rare, 2 legend. A shop row calls the last two blue and
  // purple. Two commons make the pick within a quality visible; the single rare and legend make
  // the quality readable from the card id.
  CCardDataMgr t;
  t.CardQulityList[0] = std::vector<std::uint8_t>{1, 2};
  t.CardQulityList[1] = std::vector<std::uint8_t>{7};
  t.CardQulityList[2] = std::vector<std::uint8_t>{11};
  return t;
}

// The total includes the guaranteed blue and purple cards, so total - blue - purple are left for
// weighted rolls. The casts narrow silently: counts must fit a byte and weights 16 bits.
CShopData Box(int total, int blue, int purple, int bw, int pw, int cw) {
  CShopData row;
  row.ID = 101;
  row.CardTotalNum = static_cast<std::uint8_t>(total);
  row.BlueCarNum = static_cast<std::uint8_t>(blue);
  row.PurpleCarNum = static_cast<std::uint8_t>(purple);
  row.BlueWeight = static_cast<std::int16_t>(bw);
  row.PurpleWeight = static_cast<std::int16_t>(pw);
  row.CommonWeight = static_cast<std::int16_t>(cw);
  return row;
}

// Answers the scripted values in order (weight rolls first, then picks), 0 after.
struct Script {
  explicit Script(std::deque<int> v = {}) : values(std::move(v)) {}
  std::deque<int> values;
  std::vector<std::pair<int, int>> asked;
  // The range is recorded before the answer is chosen, so requests made after the script has run
  // dry are listed as well.
  int operator()(int lo, int hi) {
    asked.emplace_back(lo, hi);
    // The low bound is a legal answer to whatever range is asked, so a script needs to spell out
    // only the values that matter.
    if (values.empty()) return lo;
    const int v = values.front();
    values.pop_front();
    return v;
  }
};

std::vector<CardDrawEntry> Draw(const CShopData& row, Script& script) {
  // The lambda refers to the caller's script, so its record of requests can be read after the
  // draw; a copy would take the record with it.
  return DrawCardBox(row, SmallTable(), [&](int lo, int hi) { return script(lo, hi); });
}

}  // namespace

TEST(CardDraw, TheWeightedRollPicksTheQualityByItsBand) {
  struct Case {
    int roll;
    std::uint8_t card;  // the only card of the rolled quality, or common 1
  } cases[] = {{0, 7}, {9, 7}, {10, 11}, {14, 11}, {15, 1}, {99, 1}};
  // Weights 10, 5 and 85 split 0 to 99 into rare 0-9, legend 10-14 and common 15-99, and the cases
  // stand on both edges of each band. The second scripted value picks the first card of the
  // quality, which is common 1 for rolls 15 and 99.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roll);
    Script script({c.roll, 0});
    const auto draw = Draw(Box(1, 0, 0, 10, 5, 85), script);
    ASSERT_EQ(draw.size(), 1u);
    EXPECT_EQ(draw[0], (CardDrawEntry{c.card, 1}));
    // The first request is the quality roll, and its upper bound is the sum of the weights.
    EXPECT_EQ(script.asked[0], std::make_pair(0, 100));
  }
}

TEST(CardDraw, GuaranteedCardsOnlyWhenNoRollsAreLeftAndZeroWeightsGiveCommons) {
  Script none;
  // 2 - 2 - 1 leaves -1 rolls, which has to count as none. All three guaranteed cards still come,
  // although the total says 2.
  const auto guaranteed = Draw(Box(2, 2, 1, 10, 5, 85), none);
  // Total below the guaranteed cards: no weighted roll, just the guarantees.
  EXPECT_EQ(guaranteed, (std::vector<CardDrawEntry>{{7, 2}, {11, 1}}));
  // 100 is the sum of this box's weights, so it marks a quality roll; picks among one or two cards
  // ask for smaller ranges.
  for (auto [lo, hi] : none.asked) EXPECT_NE(hi, 100) << "a weighted roll was made";

  Script zeros({0, 0, 0});
  // With all weights at 0 no band can be hit, and the three cards fall to the commons. Each pick
  // is 0, so card 1 comes three times and merges into one entry.
  const auto commons = Draw(Box(3, 0, 0, 0, 0, 0), zeros);
  EXPECT_EQ(commons, (std::vector<CardDrawEntry>{{1, 3}}));
}

TEST(CardDraw, DuplicatesMergeAndTheRevealOrderIsFirstDrawnCommonsThenRaresThenLegends) {
  // Rolls: legend, common, rare, common; picks of the two commons: 2 then 1.
  Script script({12, 50, 3, 60, 1, 0, 0, 0, 0});
  // One rare is guaranteed and 5 - 1 = 4 rolls remain. 12 gives a legend, 3 a second rare, 50 and
  // 60 two commons, picked as cards 2 and 1. Card 2 was drawn first and so stands before card 1.
  const auto draw = Draw(Box(5, 1, 0, 10, 5, 85), script);
  EXPECT_EQ(draw, (std::vector<CardDrawEntry>{{2, 1}, {1, 1}, {7, 2}, {11, 1}}));
  // A quality without cards is skipped.
  CCardDataMgr noRares = SmallTable();
  noRares.CardQulityList[1].reset();
  // The box promises one rare and has no other card to give; no common takes its place.
  const auto skipped = DrawCardBox(Box(1, 1, 0, 0, 0, 1), noRares, [](int lo, int) { return lo; });
  EXPECT_TRUE(skipped.empty());
}

TEST(CardFigures, TheShowsTableAndThePowerOfTheRaidExample) {
  CCardData row;
  row.Damage = 101;
  row.CritcalDamMul = 1.5f;
  row.CritcalRate = 0.05f;
  // 101 x 1.5 = 151.5: the whole figure drops the half, the exact one keeps it.
  EXPECT_EQ(CardStatsAt(row, 1).CritDamage, 151);
  EXPECT_FLOAT_EQ(CardStatsAt(row, 1).CritDamageExact, 151.5f);
  EXPECT_EQ(CardStatsAt(row, 0).Damage, 0);

  CCardData power;
  power.Damage = 100;
  power.AddDam = 10;
  power.CritcalRate = 0.1f;
  power.AddCritcalRate = 0.01f;
  power.CritcalDamMul = 2.0f;
  power.AddCritcalDamMul = 0.1f;
  // Level 3 adds each growth value twice: damage 120, rate 0.12, multiplier 2.2. The average hit
  // is 120 x 0.88 + 264 x 0.12 = 137.28 and is expected as 138, so the fraction is not simply cut
  // off.
  EXPECT_EQ(ComputeCardPower(power, 3), 138);
  // Level 0 fights with the level-1 values.
  EXPECT_EQ(ComputeCardPower(power, 0), ComputeCardPower(power, 1));
}

class RaidDay : public PlayerProgressTest {};

TEST_F(RaidDay, TheResetRunsOnTheFirstCheckAndOnEveryOtherDayButNotTwiceADay) {
  Login();
  Player().AddCardData(RoleCardData(1, 1, 1, 0));
  Player().AddCardData(RoleCardData(7, 1, 1, 0));
  // Leaves traces that a reset wipes out: raid level 3 and one fight used. It runs at the end of
  // each step, so the next step can tell a reset (0 and 5) from none (3 and 4).
  auto spendDay = [&] {
    Player().SetPassRaidLv(3);
    Player().ReduceRoleCardFightTimes({1});
  };
  const RoleCardData* card = nullptr;
  // The last step goes from day 6 back to day 4 and still resets: what counts is a different day,
  // not a later one.
  struct Step {
    const char* what;
    int day, hour;
    bool resets;
  } steps[] = {{"no key yet", 5, 12, true}, {"same day", 5, 23, false}, {"next day", 6, 0, true},
               {"same day again", 6, 18, false}, {"clock set back", 4, 9, true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    SetNow(2024, 3, s.day, s.hour, 0, 0);
    // The call both performs a due reset and returns the next local midnight, so it has to come
    // before the player's figures are read.
    const DateTime next = ComputeRaidResetTime();
    EXPECT_EQ(next, DateTime::FromParts(2024, 3, s.day + 1, 0, 0, 0, DateTimeKind::Local));
    ASSERT_TRUE(Player().GetRoleCardData(1, card));
    EXPECT_EQ(Player().PassFireRaidLv(), s.resets ? 0u : 3u);
    EXPECT_EQ(card->nCanFightTimes, s.resets ? 5 : 4);
    spendDay();
  }
}

TEST_F(RaidDay, TheDotWantsTwoCardKindsAndALevelLeftAndPowerNeedsAnOwnedCard) {
  Login();
  Player().AddCardData(RoleCardData(1, 1, 1, 0));
  EXPECT_FALSE(RaidRedDotState());
  Player().AddCardData(RoleCardData(7, 1, 1, 0));
  EXPECT_TRUE(RaidRedDotState());
  // At raid level 9 no level is left, which puts the dot out even with two card kinds.
  Player().SetPassRaidLv(9);
  EXPECT_FALSE(RaidRedDotState());

  const CCardData* row = nullptr;
  ASSERT_TRUE(CGameDataMgr::Instance().CardDataMgr.GetCardData(1, row));
  const RoleCardData* owned = nullptr;
  ASSERT_TRUE(Player().GetRoleCardData(1, owned));
  // Level 0 as the argument means the level the player's card has; another number is used as
  // given. Without the card the power is 0 in both forms.
  EXPECT_EQ(ComputeCardFightPower(1, 0), ComputeCardPower(*row, owned->nCardLv));
  EXPECT_EQ(ComputeCardFightPower(1, 4), ComputeCardPower(*row, 4));
  EXPECT_EQ(ComputeCardFightPower(2, 0), 0);  // not owned
  EXPECT_EQ(ComputeCardFightPower(2, 4), 0);
}

TEST_F(RaidDay, APaidBoxChargesAndAddsTheCardsInOneGoAndTooFewDiamondsChangeNothing) {
  Login();
  FinishTutorial();
  // The time is read once, so the query and the purchases are judged at the same moment.
  const std::int64_t now = CardBoxNow();
  EXPECT_EQ(QueryCardBox(102, CardBoxPayment::Diamonds, now).RefusalTipsId, 1010u);
  EXPECT_EQ(ExecuteCardBox(102, CardBoxPayment::Diamonds, now).Status, ActionStatus::TooFew);
  EXPECT_TRUE(Player().GetCardDic().empty());

  // The price of 150 leaves 50 of these 200, the amount looked for in storage below.
  ASSERT_TRUE(Player().ChangePlayerDiamond(200));
  const CActionResult r = ExecuteCardBox(102, CardBoxPayment::Diamonds, now);
  ASSERT_TRUE(r.Allowed());
  EXPECT_EQ(r.Price, 150);
  int copies = 0;
  // Equal cards are merged into one reveal, so the counts must be summed to reach the box's 8
  // cards. None was owned before, hence level 0 before each reveal.
  for (const CardReveal& c : r.Granted.Cards) {
    copies += c.Count;
    EXPECT_EQ(c.LevelBefore, 0);
    EXPECT_GE(c.LevelAfter, 1);
  }
  EXPECT_EQ(copies, 8);
  // The balance is read from storage before the relaunch, which shows that the purchase itself
  // wrote it.
  EXPECT_EQ(StateStorage::LoadData<std::uint32_t>(Key("{0}PlayerDiamond")), 50u);
  Relaunch();
  EXPECT_EQ(Player().GetCardDic().size(), r.Granted.Cards.size());
}

// The save model: currencies, the shown count-up, tasks, cards, medals and
// what reaches the store before and after the tutorial-done key.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <tuple>
#include <vector>

#include "core/game_common.h"
#include "player_test_support.h"
#include "simulation/raid_daily_reset.h"

namespace {

// --- currencies ------------------------------------------------------------------

struct CurrencyCase {
  // One row per currency, so that a single parameterised test covers all four. The members are
  // plain function pointers, which is why the lambdas in the table capture nothing.
  const char* name;
  // Also the store key, once Key() has filled in the placeholder.
  const char* keyFormat;
  bool (*change)(CLocalPlayerData&, std::int64_t);
  std::int64_t (*value)(const CLocalPlayerData&);
  ListenerToken (*listen)(CLocalPlayerData&, CLocalPlayerData::AmountListener);
  // Reads the store directly and not the model, to show what has really been saved. No value means
  // that nothing readable is stored.
  std::optional<std::int64_t> (*stored)(const std::string& key);
};

// T must be the type the model saves with, because a value stored as another type does not load.
// The result is widened to 64 bits so that all currencies compare alike.
template <class T>
std::optional<std::int64_t> StoredAs(const std::string& key) {
  T v{};
  if (!StateStorage::TryLoadData<T>(key, v)) return std::nullopt;
  return static_cast<std::int64_t>(v);
}

// The order matters: index 0 must stay Coins, because the test treats that row as having a
// starting balance. Diamonds take a 32-bit change and are stored unsigned, unlike the other three.
const CurrencyCase kCurrencies[] = {
    {"Coins", "{0}PlayerCoin", [](CLocalPlayerData& p, std::int64_t d) { return p.ChangePlayerCoin(d); },
     [](const CLocalPlayerData& p) { return p.PlayerCoin(); },
     [](CLocalPlayerData& p, CLocalPlayerData::AmountListener l) { return p.AddListenerPlayerCoinAction(l); },
     &StoredAs<std::int64_t>},
    {"Diamonds", "{0}PlayerDiamond",
     [](CLocalPlayerData& p, std::int64_t d) { return p.ChangePlayerDiamond(static_cast<std::int32_t>(d)); },
     [](const CLocalPlayerData& p) { return static_cast<std::int64_t>(p.PlayerDiamond()); },
     [](CLocalPlayerData& p, CLocalPlayerData::AmountListener l) { return p.AddListenerPlayerDiamondAction(l); },
     &StoredAs<std::uint32_t>},
    {"Wood", "{0}PlayerXMoney", [](CLocalPlayerData& p, std::int64_t d) { return p.ChangePlayerXMoney(d); },
     [](const CLocalPlayerData& p) { return p.PlayerXMoney(); },
     [](CLocalPlayerData& p, CLocalPlayerData::AmountListener l) { return p.AddListenerPlayerXMoneyAction(l); },
     &StoredAs<std::int64_t>},
    {"Stars", "{0}PlayerStar", [](CLocalPlayerData& p, std::int64_t d) { return p.ChangePlayerStar(d); },
     [](const CLocalPlayerData& p) { return p.PlayerStar(); },
     [](CLocalPlayerData& p, CLocalPlayerData::AmountListener l) { return p.AddListenerPlayerStarAction(l); },
     &StoredAs<std::int64_t>},
};

// The three sides of the balance check: something is left, exactly zero is left, or one too many
// is asked for.
enum class Spend { BelowBalance, WholeBalance, AboveBalance };

// The parameters are the index into the table, whether the tutorial is done, and the size of the
// spend, which gives 4 * 2 * 3 = 24 cases.
class CurrencyChange : public PlayerProgressTest,
                       public ::testing::WithParamInterface<std::tuple<int, bool, Spend>> {};

TEST_P(CurrencyChange, RefusesANegativeTotalTellsTheListenersThenSavesWhenTheTutorialIsDone) {
  const auto [which, tutorialDone, spend] = GetParam();
  const CurrencyCase& c = kCurrencies[which];
  const std::string key = Key(c.keyFormat);
  if (tutorialDone) FinishTutorial();
  Login();
  CLocalPlayerData& player = Player();
  if (which != 0) {
    ASSERT_TRUE(c.change(player, 500));  // coins start at the default 5000
  }
  // Lets the count-up from the deposit run out. Otherwise its remaining steps would be recorded as
  // calls caused by the spend.
  Step(20);
  const std::int64_t balance = c.value(player);
  // Read before the spend, as the reference for a refused change and for the order of telling and
  // saving.
  const std::optional<std::int64_t> storedBefore = c.stored(key);

  struct Call {
    std::int64_t shown;
    std::optional<std::int64_t> storedThen;
  };
  std::vector<Call> calls;
  // The listener reads the store at the moment it is called, which makes the order of telling and
  // saving visible.
  ListenerToken token = c.listen(player, [&](std::int64_t v) { calls.push_back({v, c.stored(key)}); });
  // Adding a listener calls it at once with the current total. That call is checked and cleared,
  // so the list then holds only the effects of the spend.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].shown, balance);
  calls.clear();

  // With 5000 coins the three deltas are -4900, -5000 and -5001; with 500 of another currency they
  // are -400, -500 and -501.
  const std::int64_t delta = spend == Spend::BelowBalance ? -(balance - 100)
                             : spend == Spend::WholeBalance ? -balance
                                                            : -(balance + 1);
  const bool ok = c.change(player, delta);
  // Gives a count-up time to reach its last step, so that the last recorded call is the final
  // total.
  Step(20);

  // A refused change must leave no trace: the balance, the listeners and the store all stay as
  // they were.
  if (spend == Spend::AboveBalance) {
    EXPECT_FALSE(ok);
    EXPECT_EQ(c.value(player), balance);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(c.stored(key), storedBefore);
    return;
  }
  // Zero is an allowed total, so spending the whole balance succeeds and is stored as 0 when the
  // tutorial is done.
  const std::int64_t total = balance + delta;
  EXPECT_TRUE(ok);
  EXPECT_EQ(c.value(player), total);
  // Only the last call has to show the total, because earlier ones may be steps of a count-up.
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back().shown, total);
  // Told before the save: the first call still sees the earlier stored value.
  EXPECT_EQ(calls.front().storedThen, storedBefore);
  if (tutorialDone) {
    EXPECT_EQ(c.stored(key), total);
  } else {
    // During the tutorial the change lives in memory only, and the key is not even created.
    EXPECT_FALSE(StateStorage::HasKey(key));
  }
}

// The range must match the number of rows in the currency table: a smaller one skips rows and a
// larger one reads past the end.
INSTANTIATE_TEST_SUITE_P(
    Table, CurrencyChange,
    ::testing::Combine(::testing::Range(0, 4), ::testing::Bool(),
                       ::testing::Values(Spend::BelowBalance, Spend::WholeBalance, Spend::AboveBalance)),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores and must be unique, so the name
      // is built from all three parameters, such as Coins_InTutorial_WholeBalance.
      const Spend s = std::get<2>(info.param);
      return std::string(kCurrencies[std::get<0>(info.param)].name) +
             (std::get<1>(info.param) ? "_TutorialDone_" : "_InTutorial_") +
             (s == Spend::BelowBalance   ? "BelowBalance"
              : s == Spend::WholeBalance ? "WholeBalance"
                                         : "AboveBalance");
    });

// Adds nothing to the base fixture. Login is left to each test, because some must fill the store
// or finish the tutorial first.
class SaveModel : public PlayerProgressTest {};

TEST_F(SaveModel, MoneySaturatesInsteadOfWrapping) {
  FinishTutorial();
  Login();
  CLocalPlayerData& player = Player();
  // Two additions of 2147483647 give 4294967294, one below the unsigned 32-bit bound. Only the
  // third crosses it, so a wrapped total would show as a small number.
  ASSERT_TRUE(player.ChangePlayerDiamond(std::numeric_limits<std::int32_t>::max()));
  ASSERT_TRUE(player.ChangePlayerDiamond(std::numeric_limits<std::int32_t>::max()));
  ASSERT_TRUE(player.ChangePlayerDiamond(std::numeric_limits<std::int32_t>::max()));
  EXPECT_EQ(player.PlayerDiamond(), std::numeric_limits<std::uint32_t>::max());
  EXPECT_EQ(StateStorage::LoadData<std::uint32_t>(Key("{0}PlayerDiamond")), std::numeric_limits<std::uint32_t>::max());
  // Spending from the bound works from the bound.
  ASSERT_TRUE(player.ChangePlayerDiamond(-1));
  EXPECT_EQ(player.PlayerDiamond(), std::numeric_limits<std::uint32_t>::max() - 1);

  // The starting 5000 coins are already there, so this sum is past the 64-bit bound and has to
  // stop at it.
  ASSERT_TRUE(player.ChangePlayerCoin(std::numeric_limits<std::int64_t>::max()));
  EXPECT_EQ(player.PlayerCoin(), std::numeric_limits<std::int64_t>::max());
  // The largest value plus the smallest is -1, a negative total, so the change is refused like any
  // overspending.
  EXPECT_FALSE(player.ChangePlayerCoin(std::numeric_limits<std::int64_t>::min()));
  EXPECT_EQ(player.PlayerCoin(), std::numeric_limits<std::int64_t>::max());
}

// --- the shown count-up -------------------------------------------------------------

TEST_F(SaveModel, ATotalAtTheDisplayLimitCountsUpInElevenStepsAndOneAboveIsToldOnce) {
  Login();
  CLocalPlayerData& player = Player();
  std::vector<std::int64_t> shown;
  ListenerToken token = player.AddListenerPlayerCoinAction([&](std::int64_t v) { shown.push_back(v); });
  // Drops the call made on registration, so that only the count-up is counted.
  shown.clear();

  const std::int64_t limit = 100000;  // GameConstant::DefaultMaxVlaue
  // Brings the total to exactly 100000, which still counts up: the limit itself belongs to the
  // animated range.
  ASSERT_TRUE(player.ChangePlayerCoin(limit - player.PlayerCoin()));
  ASSERT_EQ(shown.size(), 1u) << "the first step is shown at once";
  // The first step is a tenth of the way, 5000 + 95000 / 10 = 14500. The tolerance allows for
  // rounding.
  EXPECT_NEAR(static_cast<double>(shown[0]), 5000 + (limit - 5000) / 10, 1.0);
  Step(30);
  // One step came at once and ten more over the frames. Thirty frames are more than enough, so a
  // surplus step would be seen too.
  ASSERT_EQ(shown.size(), 11u);
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  EXPECT_EQ(shown[10], limit);

  shown.clear();
  // 100001 is above the limit, so the listener gets the total once and no later frame adds a step.
  ASSERT_TRUE(player.ChangePlayerCoin(1));
  EXPECT_EQ(shown, std::vector<std::int64_t>{limit + 1});
  Step(30);
  EXPECT_EQ(shown, std::vector<std::int64_t>{limit + 1});
}

TEST_F(SaveModel, AChangeAcrossTheDisplayLimitWinsOverACountUpStillRunning) {
  Login();
  CLocalPlayerData& player = Player();
  std::vector<std::int64_t> shown;
  ListenerToken token = player.AddListenerPlayerCoinAction([&](std::int64_t v) { shown.push_back(v); });
  ASSERT_TRUE(player.ChangePlayerCoin(45000));  // 50000: counts up
  // Three frames leave the eleven-step count-up unfinished, so a step is still pending when the
  // next change comes.
  Step(3);
  ASSERT_TRUE(player.ChangePlayerCoin(100000));  // 150000: above the limit, told at once
  // Cleared after 150000 has been told, so whatever arrives later can only be a left-over step.
  shown.clear();
  Step(30);
  EXPECT_TRUE(shown.empty()) << "a step toward 50000 came after 150000 was shown";
}

TEST_F(SaveModel, WithoutARootNobodyIsToldOfACountUp) {
  Login();
  CLocalPlayerData& player = Player();
  std::vector<std::int64_t> shown;
  ListenerToken token = player.AddListenerPlayerCoinAction([&](std::int64_t v) { shown.push_back(v); });
  // Removes the root object and then the GameMain state, so that no root is left when the coins
  // change.
  engine::World::Get().DestroyImmediate(root_);
  GameMain::ResetForTests();
  shown.clear();
  // 5010 is below the display limit, so this change takes the count-up path and not the direct
  // call.
  ASSERT_TRUE(player.ChangePlayerCoin(10));
  Step(20);
  EXPECT_TRUE(shown.empty());
  // The balance does not depend on the display: it changes even when no listener hears of it.
  EXPECT_EQ(player.PlayerCoin(), 5010);
}

TEST_F(SaveModel, AddingAListenerCancelsTheRunningCountUpAndTellsEveryoneTheTotal) {
  Login();
  CLocalPlayerData& player = Player();
  std::vector<std::int64_t> first;
  std::vector<std::int64_t> second;
  ListenerToken a = player.AddListenerPlayerCoinAction([&](std::int64_t v) { first.push_back(v); });
  ASSERT_TRUE(player.ChangePlayerCoin(45000));
  // Leaves the count-up to 50000 halfway, so that adding the second listener has something to
  // cancel.
  Step(3);
  // Forgets the registration call and the early steps; what follows comes from adding the second
  // listener.
  first.clear();
  ListenerToken b = player.AddListenerPlayerCoinAction([&](std::int64_t v) { second.push_back(v); });
  Step(30);
  // Both are told the total once; no stale step of the cancelled count-up follows.
  EXPECT_EQ(first, std::vector<std::int64_t>{50000});
  EXPECT_EQ(second, std::vector<std::int64_t>{50000});

  // A removed listener hears nothing more; the other keeps listening.
  player.RemoveListenerPlayerCoinAction(a);
  // The new total of 250000 is above the display limit and is told at once, so no frames need to
  // pass before the check.
  ASSERT_TRUE(player.ChangePlayerCoin(200000));
  EXPECT_EQ(first, std::vector<std::int64_t>{50000});
  EXPECT_EQ(second.back(), 250000);
}

TEST_F(SaveModel, ClearingTheDisplayListenersKeepsTheMedalOnes) {
  Login();
  CLocalPlayerData& player = Player();
  int coinCalls = 0;
  std::vector<std::int64_t> medals;
  ListenerToken c = player.AddListenerPlayerCoinAction([&](std::int64_t) { ++coinCalls; });
  ListenerToken m = player.AddListenerPlayerMedalAction([&](std::int64_t v) { medals.push_back(v); });
  player.ClearListenerPlayerDataAction();
  // Large enough to be told directly, so a coin listener that was still registered would be called
  // before the check below.
  ASSERT_TRUE(player.ChangePlayerCoin(200000));
  player.AddMedalCount(3);
  // The single call is the one made on registration.
  EXPECT_EQ(coinCalls, 1);
  // The 0 comes from registration and the 3 from the medals added after the clearing.
  EXPECT_EQ(medals, (std::vector<std::int64_t>{0, 3}));
}

// --- tasks ---------------------------------------------------------------------------

TEST_F(SaveModel, TasksAreHandedOutInOrderAndSurviveAReloadOnceTheTutorialIsDone) {
  Login();
  CLocalPlayerData& player = Player();
  EXPECT_TRUE(player.TaskIdList().empty());
  EXPECT_EQ(player.CurMaxTaskID(), 0);
  // An id of 0 finishes no task and only fills the list, which holds at most three.
  for (int i = 0; i < 4; ++i) player.GetNewTaskID(0);
  // Map 101 at level 1 starts at task 1001; a fourth call adds nothing.
  EXPECT_EQ(player.TaskIdList(), (std::vector<std::uint16_t>{1001, 1002, 1003}));
  EXPECT_FALSE(StateStorage::HasKey(Key("{0}Taks101")));

  // Passing an id removes that task and appends the next unused one. 1002 leaves the middle, the
  // others move up, and 1004 goes to the end.
  player.GetNewTaskID(1002);
  EXPECT_EQ(player.TaskIdList(), (std::vector<std::uint16_t>{1001, 1003, 1004}));

  // The gate is looked up when saving, so finishing the tutorial after the login is enough for the
  // next change to be stored.
  FinishTutorial();
  player.GetNewTaskID(1001);
  EXPECT_EQ(StateStorage::LoadData<std::vector<std::uint16_t>>(Key("{0}Taks101")),
            (std::vector<std::uint16_t>{1003, 1004, 1005}));

  Relaunch();
  EXPECT_EQ(Player().TaskIdList(), (std::vector<std::uint16_t>{1003, 1004, 1005}));
  // This is the next id to hand out, one above the highest in the list. It must be right after a
  // reload, or 1005 would be given out a second time.
  EXPECT_EQ(Player().CurMaxTaskID(), 1006);
  Player().GetNewTaskID(1004);
  EXPECT_EQ(Player().TaskIdList(), (std::vector<std::uint16_t>{1003, 1005, 1006}));
}

TEST_F(SaveModel, AMissingMapRowForTheFirstTaskIsLoggedAndAddsNothing) {
  Login();
  // No map row exists for this level, so the first task id cannot be found.
  Progress().SetMapLevel(99);
  LogCapture log;
  Player().GetNewTaskID(0);
  EXPECT_TRUE(Player().TaskIdList().empty());
  // The counter stays at 0 as well, the same as before any task was handed out.
  EXPECT_EQ(Player().CurMaxTaskID(), 0);
  ASSERT_FALSE(log.entries.empty());
  EXPECT_EQ(log.entries.back().type, engine::LogType::Error);
  // The text says that setting up the tasks of the current map 101 failed.
  EXPECT_NE(log.entries.back().message.find("当前地图101任务初始化失败"), std::string::npos);
}

// --- staff cards ----------------------------------------------------------------------

struct LevelCase {
  // Copies handed in with a new card.
  std::int16_t copies;
  // Levels gained, which is the return value of AddCardData. For a new card it equals the level
  // reached.
  std::uint8_t gained;
  std::uint8_t level;
  // Copies left over, too few for the next level or beyond the last one.
  std::int16_t spare;
};
// GoogleTest finds this overload by argument-dependent lookup and uses it in failure messages. The
// level is widened to int because a stream would print the 8-bit value as a character.
void PrintTo(const LevelCase& c, std::ostream* os) {
  *os << c.copies << " copies: level " << int{c.level} << ", " << c.spare << " spare";
}

class CardLevels : public PlayerProgressTest, public ::testing::WithParamInterface<LevelCase> {};

// Shipped costs per level: 1, 2, 2, 3, 3, 4, ... 160 (1176 copies from 0 to 30).
TEST_P(CardLevels, ANewCardSpendsItsCopiesOnLevelsAndKeepsTheRest) {
  Login();
  const LevelCase c = GetParam();
  // The arguments are the card id, level, copies and fights. The fights passed as 0 do not count:
  // a new card starts with 5.
  EXPECT_EQ(Player().AddCardData(RoleCardData(1, 0, c.copies, 0)), c.gained);
  const RoleCardData* card = nullptr;
  ASSERT_TRUE(Player().GetRoleCardData(1, card));
  EXPECT_EQ(card->nCardLv, c.level);
  EXPECT_EQ(card->nCardNum, c.spare);
  EXPECT_EQ(card->nCanFightTimes, 5);  // GameConstant::CardFightInitTimes
}

// Six copies pay 1 + 2 + 2 = 5 for three levels and leave 1. With 1175 copies, level 29 costs 1016
// and leaves 159, one short of the last 160. Above level 30 copies only pile up: 2000 - 1176 =
// 824.
INSTANTIATE_TEST_SUITE_P(Table, CardLevels,
                         ::testing::Values(LevelCase{0, 0, 0, 0}, LevelCase{1, 1, 1, 0}, LevelCase{6, 3, 3, 1},
                                           LevelCase{1175, 29, 29, 159}, LevelCase{1176, 30, 30, 0},
                                           LevelCase{2000, 30, 30, 824}));

TEST_F(SaveModel, CardsGainLevelsOnTopOfTheirSpareCopiesAndStopAtThirty) {
  Login();
  CLocalPlayerData& player = Player();
  EXPECT_EQ(player.AddCardData(RoleCardData(2, 0, 1, 0)), 1);
  EXPECT_EQ(player.AddCardData(RoleCardData(2, 0, 3, 0)), 1);  // 2 for level 2, 1 spare
  const RoleCardData* card = nullptr;
  ASSERT_TRUE(player.GetRoleCardData(2, card));
  EXPECT_EQ(card->nCardLv, 2);
  EXPECT_EQ(card->nCardNum, 1);

  // Levels 3 to 30 are 28 steps and cost 1176 - 3 = 1173 copies. The spare one counts too, so 5001
  // - 1173 = 3828 remain.
  EXPECT_EQ(player.AddCardData(RoleCardData(2, 0, 5000, 0)), 28);
  // At level 30 nothing is gained, and 3828 + 30000 already passes the 16-bit limit of 32767. The
  // second call checks that a full counter stays full.
  EXPECT_EQ(player.AddCardData(RoleCardData(2, 0, 30000, 0)), 0);
  EXPECT_EQ(player.AddCardData(RoleCardData(2, 0, 30000, 0)), 0);
  ASSERT_TRUE(player.GetRoleCardData(2, card));
  EXPECT_EQ(card->nCardLv, 30);
  EXPECT_EQ(card->nCardNum, std::numeric_limits<std::int16_t>::max()) << "spare copies saturate";
  EXPECT_FALSE(player.GetRoleCardData(9, card));
  // A failed lookup also clears the pointer, which still pointed to card 2 from the call before.
  EXPECT_EQ(card, nullptr);
}

TEST_F(SaveModel, FightsStopAtZeroAndRefillToTheDailyCount) {
  FinishTutorial();
  Login();
  CLocalPlayerData& player = Player();
  player.AddCardData(RoleCardData(1, 0, 1, 0));
  player.AddCardData(RoleCardData(2, 0, 1, 0));
  // Seven rounds against five fights check that the count stops at 0. Id 7 belongs to no card the
  // player owns and must be passed over without harm to the rest.
  for (int i = 0; i < 7; ++i) player.ReduceRoleCardFightTimes({1, 7});
  const RoleCardData* card = nullptr;
  ASSERT_TRUE(player.GetRoleCardData(1, card));
  EXPECT_EQ(card->nCanFightTimes, 0);
  ASSERT_TRUE(player.GetRoleCardData(2, card));
  EXPECT_EQ(card->nCanFightTimes, 5);
  // No save is asked for here, so the reduction itself stores the cards once the tutorial is done.
  EXPECT_EQ(StateStorage::LoadData<CLocalPlayerData::CardDictionary>(Key("{0}CardData")).at(1).nCanFightTimes, 0);

  player.ResetRoleCardFightTimes();
  ASSERT_TRUE(player.GetRoleCardData(1, card));
  EXPECT_EQ(card->nCanFightTimes, 5);
}

TEST_F(SaveModel, CardAttributesSumPerKindWithALevelTerm) {
  Login();
  CLocalPlayerData& player = Player();
  EXPECT_EQ(player.GetAttributeValue(PropertyType_Enum::ConstructionRevenueType), 0.0f);
  // Card 1: income +0.02 at level 1, +0.005 a level; card 2: offline +10 minutes, +2 a level.
  player.AddCardData(RoleCardData(1, 0, 6, 0));  // level 3
  // Ten minutes plus 2 * (0 - 1) gives the 8 checked below, so an owned card of level 0 still
  // contributes.
  player.AddCardData(RoleCardData(2, 0, 0, 0));  // level 0 counts one step below level 1
  // Asks for a save explicitly, so the missing key at the end shows the tutorial gate and not
  // merely that nobody saved.
  player.SaveRoleCardData();
  // Six copies make level 3, two steps above level 1, hence 0.02 + 2 * 0.005 = 0.03.
  EXPECT_FLOAT_EQ(player.GetAttributeValue(PropertyType_Enum::ConstructionRevenueType), 0.02f + 0.005f * 2.0f);
  EXPECT_FLOAT_EQ(player.GetAttributeValue(PropertyType_Enum::OfflineTimeType), 10.0f - 2.0f);
  // A kind that neither card carries stays at zero.
  EXPECT_EQ(player.GetAttributeValue(PropertyType_Enum::ShowerITType), 0.0f);
  EXPECT_FALSE(StateStorage::HasKey(Key("{0}CardData"))) << "cards wait for the tutorial";
}

// Cuts the cost table down to levels 0, 1 and 2, so the way from level 3 to 4 has no price
// although the level limit is 30.
class MissingLevelCost : public PlayerProgressTest {
 public:
  MissingLevelCost()
      : PlayerProgressTest(ShippedTables({{"CardLevelCsv.txt", WithHeaders({"0,1", "1,2", "2,2"})}})) {}
};

TEST_F(MissingLevelCost, ALevelWithoutACostIsNeverReached) {
  Login();
  LogCapture log;
  // The three known costs 1 + 2 + 2 use five copies and then levelling stops, however many copies
  // are left. A missing cost must not count as free.
  EXPECT_EQ(Player().AddCardData(RoleCardData(1, 0, std::numeric_limits<std::int16_t>::max(), 0)), 3);
  const RoleCardData* card = nullptr;
  ASSERT_TRUE(Player().GetRoleCardData(1, card));
  EXPECT_EQ(card->nCardLv, 3);
  EXPECT_EQ(card->nCardNum, std::numeric_limits<std::int16_t>::max() - 5);
  // The gap is logged with the level whose cost was looked up, not with the level that could not
  // be reached.
  EXPECT_TRUE(std::any_of(log.entries.begin(), log.entries.end(),
                          [](const auto& e) { return e.message.find("no cost for card level 3") != std::string::npos; }));
}

// --- medals, tutorial groups, raid level -------------------------------------------------

TEST_F(SaveModel, MedalsSaveAtOnceAndRaiseTheIncomeRate) {
  Login();
  CLocalPlayerData& player = Player();
  std::vector<std::int64_t> told;
  ListenerToken t = player.AddListenerPlayerMedalAction([&](std::int64_t v) { told.push_back(v); });
  player.AddMedalCount(12);
  // The listener hears 0 on registration and then the new total in one call, without a count-up.
  EXPECT_EQ(told, (std::vector<std::int64_t>{0, 12}));
  EXPECT_EQ(player.MedalCount(), 12u);
  // The first medal row (10 medals: +0.05) plus 0.01 a medal.
  EXPECT_FLOAT_EQ(player.MedalIncomeRate(), 0.05f + 0.01f * 12.0f);
  // The tutorial is not done in this test, so medals do not pass through the gate that holds back
  // the currencies.
  EXPECT_EQ(StateStorage::LoadData<std::uint32_t>(Key("{0}MedalCount")), 12u);

  // The 12 medals already held push the sum over the 32-bit bound, so the count stops there.
  player.AddMedalCount(std::numeric_limits<std::uint32_t>::max());
  EXPECT_EQ(player.MedalCount(), std::numeric_limits<std::uint32_t>::max());
}

TEST_F(SaveModel, FinishedTutorialGroupsSaveAtOnceAndOnlyOnce) {
  Login();
  CLocalPlayerData& player = Player();
  player.AddCompleteGuideID(3000);
  player.AddCompleteGuideID(4000);
  EXPECT_TRUE(player.IsGuideID(3000));
  EXPECT_FALSE(player.IsGuideID(5000));
  const std::string key = Key("-GuidCompleteKey_{0}");
  EXPECT_EQ(StateStorage::LoadData<std::vector<std::int32_t>>(key), (std::vector<std::int32_t>{3000, 4000}));
  // Deleting the key makes any later write visible, since a repeated save of the same list could
  // not be told apart from no save.
  engine::Preferences::DeleteKey(key);
  player.AddCompleteGuideID(3000);
  EXPECT_FALSE(StateStorage::HasKey(key)) << "an id already present writes nothing";
}

// --- the store before and after the tutorial-done key -------------------------------------

TEST_F(SaveModel, GatedValuesWaitForTheTutorialAndAreFlushedWhenItEnds) {
  Login();
  // Today's raid day has begun, so the passed level is not reset below.
  ComputeRaidResetTime();
  CLocalPlayerData& player = Player();
  ASSERT_TRUE(player.ChangePlayerCoin(700));
  ASSERT_TRUE(player.ChangePlayerDiamond(40));
  ASSERT_TRUE(player.ChangePlayerXMoney(30));
  ASSERT_TRUE(player.ChangePlayerStar(3));
  for (int i = 0; i < 3; ++i) player.GetNewTaskID(0);
  // Six copies give level 3 with one spare; the card read back after the restart must match this.
  player.AddCardData(RoleCardData(1, 0, 6, 0));
  player.SaveRoleCardData();
  player.SetPassRaidLv(2);
  player.AddMedalCount(4);
  player.AddCompleteGuideID(1000);

  // These keys must stay absent until the tutorial-done key exists. The medals and tutorial groups
  // changed above are left out because they save at once.
  const std::vector<std::string> gated = {"{0}PlayerCoin", "{0}PlayerDiamond", "{0}PlayerXMoney", "{0}PlayerStar",
                                          "{0}Taks101",    "{0}CardData",      "{0}PassRaidLv"};
  for (const auto& k : gated) EXPECT_FALSE(StateStorage::HasKey(Key(k.c_str()))) << k;
  EXPECT_EQ(StateStorage::LoadData<std::uint32_t>(Key("{0}MedalCount")), 4u);
  EXPECT_TRUE(StateStorage::HasKey(Key("-GuidCompleteKey_{0}")));

  // Saving during the tutorial reports success although it writes none of these values.
  EXPECT_TRUE(player.SavePlayerData());
  for (const auto& k : gated) EXPECT_FALSE(StateStorage::HasKey(Key(k.c_str()))) << "no key yet: " << k;

  FinishTutorial();
  // One call now writes everything that was held back, with no new change to any value.
  EXPECT_TRUE(player.SavePlayerData());
  EXPECT_EQ(StateStorage::LoadData<std::int64_t>(Key("{0}PlayerCoin")), 5700);
  EXPECT_EQ(StateStorage::LoadData<std::uint32_t>(Key("{0}PlayerDiamond")), 40u);
  EXPECT_EQ(StateStorage::LoadData<std::int64_t>(Key("{0}PlayerXMoney")), 30);
  EXPECT_EQ(StateStorage::LoadData<std::int64_t>(Key("{0}PlayerStar")), 3);
  EXPECT_EQ(StateStorage::LoadData<std::uint8_t>(Key("{0}PassRaidLv")), 2);

  Relaunch();
  // Taken anew after the restart: the checks must read the model loaded from the store and not the
  // one used before.
  CLocalPlayerData& again = Player();
  EXPECT_EQ(again.PlayerCoin(), 5700);
  EXPECT_EQ(again.PlayerDiamond(), 40u);
  EXPECT_EQ(again.PlayerXMoney(), 30);
  EXPECT_EQ(again.PlayerStar(), 3);
  EXPECT_EQ(again.TaskIdList(), (std::vector<std::uint16_t>{1001, 1002, 1003}));
  EXPECT_EQ(again.PassFireRaidLv(), 2u);
  EXPECT_EQ(again.MedalCount(), 4u);
  EXPECT_TRUE(again.IsGuideID(1000));
  const RoleCardData* card = nullptr;
  ASSERT_TRUE(again.GetRoleCardData(1, card));
  // Id 1, level 3, one spare copy and five fights, so level and spare copies are stored as such
  // and not worked out again from six copies.
  EXPECT_EQ(*card, RoleCardData(1, 3, 1, 5));
  // The attribute sums are rebuilt on loading: level 3 of card 1 gives 0.03 without any card being
  // added.
  EXPECT_FLOAT_EQ(again.GetAttributeValue(PropertyType_Enum::ConstructionRevenueType), 0.03f);

  // Once the key exists every change saves at once.
  ASSERT_TRUE(again.ChangePlayerStar(2));
  // The stored 3 plus the 2 just added, written without a call to SavePlayerData.
  EXPECT_EQ(StateStorage::LoadData<std::int64_t>(Key("{0}PlayerStar")), 5);
}

TEST_F(SaveModel, AFreshStoreStartsWithTheDefaultCoinsAndNothingElse) {
  Login();
  const CLocalPlayerData& player = Player();
  EXPECT_EQ(player.PlayerCoin(), 5000);
  EXPECT_EQ(player.PlayerDiamond(), 0u);
  EXPECT_EQ(player.PlayerXMoney(), 0);
  EXPECT_EQ(player.PlayerStar(), 0);
  EXPECT_EQ(player.GuideKey(), "18888GuideState");
  // With no saved stamp there is no time away, so the result is 0 and not the whole time since the
  // epoch.
  EXPECT_EQ(player.OfflineTime(), 0);
  EXPECT_TRUE(player.CurMapData.IsMapEmpty());
}

TEST_F(SaveModel, AnUnreadableValueIsLoggedAndCountsAsAbsentWhileTheOthersLoad) {
  FinishTutorial();
  // The two damaged values fail in different ways: this one is readable but of the wrong type,
  // while the diamonds have the right tag around text that is no number.
  StateStorage::SaveData<std::string>(Key("{0}PlayerCoin"), "12");  // another type
  engine::Preferences::SetString(Key("{0}PlayerDiamond"), "<unsignedInt>lots</unsignedInt>");
  StateStorage::SaveData<std::int64_t>(Key("{0}PlayerStar"), 9);
  // Must exist before the login, because the values are read and the errors logged while it runs.
  LogCapture log;
  Login();
  EXPECT_EQ(Player().PlayerCoin(), 5000);
  EXPECT_EQ(Player().PlayerDiamond(), 0u);
  // A value that comes after the damaged ones still loads, so one bad key does not end the
  // loading.
  EXPECT_EQ(Player().PlayerStar(), 9);
  const auto errors = std::count_if(log.entries.begin(), log.entries.end(),
                                    [](const auto& e) { return e.type == engine::LogType::Error; });
  // One error for each damaged value; a key that is merely absent logs none.
  EXPECT_EQ(errors, 2);
}

TEST_F(SaveModel, OfflineSecondsCountFromTheSavedStampAndAreNeverNegative) {
  const std::string key = Key("{0}OfflineTime");
  const std::int64_t now = GameCommon::ConvertDataTimeToLong(DateTime::Now());
  // The stamp is in whole seconds, so 700 less than now means 700 seconds away.
  StateStorage::SaveData<std::int64_t>(key, now - 700);
  Login();
  EXPECT_EQ(Player().OfflineTime(), 700);
  // The stamp lies an hour ahead, which would give -3600; the result is held at 0.
  StateStorage::SaveData<std::int64_t>(key, now + 3600);  // the clock was set back
  Relaunch();
  EXPECT_EQ(Player().OfflineTime(), 0);
}

TEST_F(SaveModel, TheRaidLevelIsSavedOnlyAfterTheTutorial) {
  Login();
  // Starts today's raid day first, so that the level set next is not reset as left over from an
  // earlier day.
  ComputeRaidResetTime();
  Player().SetPassRaidLv(4);
  // The level applies in memory at once, whether or not it may be stored yet.
  EXPECT_EQ(Player().PassFireRaidLv(), 4u);
  EXPECT_FALSE(StateStorage::HasKey(Key("{0}PassRaidLv")));
  FinishTutorial();
  // Setting the level is enough to store it now; no call to SavePlayerData is needed.
  Player().SetPassRaidLv(5);
  EXPECT_EQ(StateStorage::LoadData<std::uint8_t>(Key("{0}PassRaidLv")), 5);
}

}  // namespace

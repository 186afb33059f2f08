// The citizen-letter generator: the condition test, the offer with its
// duplicate filter, held-back letters and pick, the periodic timer with its
// daily cap, the sweep, the saves, and the reply action.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/game_common.h"
#include "player_test_support.h"
#include "simulation/letter_reply_action.h"

namespace {

// Periodic 1 and 2 (2 follows 1), 3 follows 2; conditional 11 (medals) and
// 15 behind it; 101 is the follow-up of letter 1's first reply.
const char* kLetters =
    "ID,Icon,Name,Title,FrontID,Type,Condition,ContentID,Reply0,Reply1,Reward,WaitingForReplyTime\n"
    "id,icon,name,title,front,type,condition,content,reply0,reply1,reward,wait\n"
    "1,head_1,A,T1,0,1,0,4001,4101#101#60#0,4102#0#0#1,1#3,100\n"
    "2,head_2,B,T2,1,1,0,4002,4103#0#0#0,,2#5,100\n"
    "3,head_3,C,T3,2,1,0,4004,4106#0#0#0,,4#2,100\n"
    "11,head_7,D,T11,0,2,1#10,4011,4112#0#0#0,,2#30,0\n"
    "15,head_7,E,T15,11,2,4#0,4013,4114#0#0#0,,3#101,0\n"
    "101,head_1,A,T101,0,0,0,4003,4105#0#0#0,,5#40,100\n";

// Fixture for the letter tests. It swaps the email table for the six rows above and logs in before
// each test, and it replaces the inbox's random choice with one the test controls.
class LetterGenerator : public PlayerProgressTest {
 protected:
  LetterGenerator() : PlayerProgressTest(ShippedTables({{"EmailCSV.txt", kLetters}})) {}

  void SetUp() override {
    PlayerProgressTest::SetUp();
    // Saved before Login so that the key is already in the store while the login runs.
    StateStorage::SaveData<bool>(Key("StarLockState==={0}"), true);
    Login();
    // The hook receives the number of candidates left after filtering and returns an index into
    // them. Recording the count lets a test see how many letters were really offered.
    Progress().MailInbox().MailRandom = [this](int count) {
      counts.push_back(count);
      return pick;
    };
  }
  const CEmailData* Row(int id) {
    const CEmailData* row = nullptr;
    CGameDataMgr::Instance().EmailDataMgr.GetEmailData(id, row);
    return row;
  }
  // Keeps the given order, so `pick` is an index into this list as long as the duplicate filter
  // removes nothing.
  std::vector<const CEmailData*> Rows(std::initializer_list<int> ids) {
    std::vector<const CEmailData*> out;
    for (int id : ids) out.push_back(Row(id));
    return out;
  }
  std::vector<std::int32_t> InboxIDs() {
    std::vector<std::int32_t> ids;
    for (const auto& t : Progress().PlayerEmailDataList()) ids.push_back(t->ID());
    return ids;
  }
  // Returns an owning pointer, so a test can still inspect a thread after the inbox has dropped
  // it. Positions shift when a sweep removes an earlier thread, and at() throws on a bad index.
  std::shared_ptr<CPlayerEmailData> Thread(std::size_t i) { return Progress().PlayerEmailDataList().at(i); }
  // Moves the thread's stamp back instead of the clock. A letter with a wait of 100 aged by 101 is
  // one second past its end, while the other threads are untouched.
  void Age(std::shared_ptr<CPlayerEmailData> t, std::int64_t seconds) {
    t->SetWaitingForReplyTime(t->WaitingForReplyTime() - seconds);
  }

  int pick = 0;
  std::vector<int> counts;
};

TEST_F(LetterGenerator, TheConditionOfEachTypeComparesItsValues) {
  auto row = [](int type, std::vector<int> values) {
    CEmailData r;
    r.ConditionType = type;
    r.ConditionValueList = std::move(values);
    return r;
  };
  // The cases below are measured against these values: 10 medals, map level 2 and 3 missed events.
  Player().AddMedalCount(10);
  Progress().SetMapLevel(2);
  Progress().SetPlayerMissDaughterEventCount(3);
  struct Case {
    CEmailData row;
    bool holds;
  };
  // Types 0 and 9 hold with no value at all, while types 1, 3 and 4 fail on an empty list. Type 1
  // needs at least the given medals: 10 passes at 10, 11 fails, and -5 passes because the
  // comparison is signed.
  const Case cases[] = {
      {row(0, {}), true},        {row(9, {}), true},        {row(1, {}), false},      {row(1, {10}), true},
      {row(1, {11}), false},     {row(1, {-5}), true},      {row(2, {104}), false},   {row(2, {104, 0}), false},
      {row(3, {}), false},       {row(3, {2}), true},       {row(3, {3}), false},     {row(4, {}), false},
      {row(4, {3}), true},       {row(4, {4}), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Progress().IsEmailConditionState(c.row), c.holds)
        << "type " << c.row.ConditionType << " values " << c.row.ConditionValueList.size();
}

TEST_F(LetterGenerator, AnOfferSkipsHeldLettersPicksUniformlyAndHoldsBackBehindAnOpenPredecessor) {
  EXPECT_FALSE(Progress().AddPlayerMailData(std::vector<const CEmailData*>{}));
  pick = 1;
  ASSERT_TRUE(Progress().AddPlayerMailData(Rows({1, 11})));
  // Neither letter had a thread yet, so both were candidates, and index 1 picked 11.
  EXPECT_EQ(counts.back(), 2);
  EXPECT_EQ(InboxIDs(), std::vector<std::int32_t>{11});
  // 11 has a thread now: only 1 is left to pick from.
  pick = 0;
  ASSERT_TRUE(Progress().AddPlayerMailData(Rows({11, 1})));
  EXPECT_EQ(counts.back(), 1);
  EXPECT_EQ(InboxIDs(), (std::vector<std::int32_t>{11, 1}));
  EXPECT_FALSE(Progress().AddPlayerMailData(Rows({11, 1}))) << "both are in the inbox";

  // 2 waits behind the open letter 1, 3 behind the held-back 2.
  EXPECT_FALSE(Progress().AddPlayerMailData(Rows({2})));
  // Letter 2 has no thread at this point, only an entry in the held-back set, and that is enough
  // to block 3.
  EXPECT_FALSE(Progress().AddPlayerMailData(Rows({3})));
  EXPECT_EQ(Progress().PlayerEmailCacheDataSet(), (std::set<std::int32_t>{2, 3}));
  // The set is stored as soon as a letter is held back, without a separate save call.
  EXPECT_EQ(StateStorage::LoadData<std::set<std::int32_t>>(Key("= PlayerEmailCacheData == {0}")),
            (std::set<std::int32_t>{2, 3}));
  EXPECT_FALSE(Progress().AddPlayerMailData(Rows({2, 3}))) << "held-back letters are not offered again";
  EXPECT_EQ(InboxIDs().size(), 2u);
}

TEST_F(LetterGenerator, ThePeriodicTimerCountsTheDaysLettersAndStopsAtTheSixthTick) {
  Progress().StartPlayerMailTimer();
  ASSERT_TRUE(Progress().PlayerMailTimerRunning());
  const float period = 5 * 60.0f;
  for (int tick = 1; tick <= 5; ++tick) {
    // Advances by exactly one period, so each pass of the loop is one tick.
    CTimerManager::Instance().Update(period);
    // Each letter is removed at once so that the next tick has a candidate.
    for (const auto& t : Progress().PlayerEmailDataList()) t->SetEmailState(1);
    // State 1 marks a thread as finished and the sweep removes it. The table has only three
    // periodic letters, so five deliveries need a removed letter to be offered again.
    Progress().RefreshPlayerMailData();
    EXPECT_EQ(Progress().PlayerMailCount(), tick);
  }
  EXPECT_EQ(StateStorage::LoadData<std::int32_t>(Key("_MailCount{0}_")), 5);
  // The cap is noticed on the tick after the fifth letter: this tick delivers nothing, leaves the
  // count at 5 and stops the timer.
  CTimerManager::Instance().Update(period);
  EXPECT_EQ(Progress().PlayerMailCount(), 5);
  EXPECT_TRUE(Progress().PlayerEmailDataList().empty()) << "the sixth tick offers nothing";
  EXPECT_FALSE(Progress().PlayerMailTimerRunning());
}

TEST_F(LetterGenerator, TheSweepDropsExpiredPeriodicAndFinishedThreadsAndDeliversFollowUps) {
  // The overload that takes an id delivers at once without the predecessor test: 2 and 15 enter
  // although 1 and 11 are still open. The calls fix the thread positions 0 to 4 used below.
  Progress().AddPlayerMailData(1);    // periodic, expires
  Progress().AddPlayerMailData(11);   // conditional, never expires
  Progress().AddPlayerMailData(2);    // periodic, finished
  Progress().AddPlayerMailData(101);  // the follow-up on its way, due
  Progress().AddPlayerMailData(15);   // conditional, finished: stays
  Age(Thread(0), 101);
  Age(Thread(1), 5000);
  // An entry is the letter's id times ten plus the reply chosen, so 20 is letter 2 answered with
  // reply 0.
  Thread(2)->FinishIDList = {20};
  Thread(2)->SetEmailState(1);
  // Entry 10 is reply 0 of letter 1, whose row sends 101 after 60 seconds. State 0 means on its
  // way, so ageing by 61 makes it due although 101's own wait is 100.
  Thread(3)->FinishIDList = {10};
  Thread(3)->SetEmailState(0);
  Age(Thread(3), 61);
  Thread(4)->FinishIDList = {150};
  Thread(4)->SetEmailState(1);
  Progress().RefreshPlayerMailData();
  EXPECT_EQ(InboxIDs(), (std::vector<std::int32_t>{11, 101, 15}));
  // State -1 is a letter that has arrived and awaits a reply. It sits at position 1 because the
  // two dropped threads left the order of the others unchanged.
  EXPECT_EQ(Thread(1)->EmailState(), -1) << "the follow-up arrived";
  EXPECT_NEAR(Thread(1)->WaitingForReplyRemainingTime(), 100.0f, 1.0f) << "with its own wait";
  // The sweep also writes the inbox, so the store holds the three remaining threads.
  const auto saved = StateStorage::LoadData<std::vector<std::shared_ptr<CPlayerEmailData>>>(Key("= MailKey == {0}"));
  EXPECT_EQ(saved.size(), 3u);
}

TEST_F(LetterGenerator, AFinishedOrRemovedPredecessorReleasesTheLetterHeldBehindIt) {
  Progress().AddPlayerMailData(1);
  Progress().AddPlayerMailData(11);
  ASSERT_FALSE(Progress().AddPlayerMailData(Rows({2})));
  ASSERT_FALSE(Progress().AddPlayerMailData(Rows({15})));
  // Letter 1 expires unanswered: 2 comes.
  Age(Thread(0), 200);
  // One call both drops the expired letter 1 and delivers 2, which puts 11 at position 0 for the
  // reply below.
  Progress().RefreshPlayerMailData();
  EXPECT_EQ(InboxIDs(), (std::vector<std::int32_t>{11, 2}));
  // The conditional 11 is answered to its end: 15 comes.
  const CActionResult q = ExecuteLetterReply(Thread(0), 0);
  ASSERT_TRUE(q.Allowed());
  // The reply itself releases 15, without a sweep called from here. The finished 11 stays because
  // it is conditional.
  EXPECT_EQ(InboxIDs(), (std::vector<std::int32_t>{11, 2, 15}));
  EXPECT_TRUE(Progress().PlayerEmailCacheDataSet().empty());
  EXPECT_TRUE(StateStorage::LoadData<std::set<std::int32_t>>(Key("= PlayerEmailCacheData == {0}")).empty());
}

TEST_F(LetterGenerator, AReplyBringsTheFollowUpOrEndsAndPaysOnce) {
  // Wood reaches the store only once the tutorial is done, and the stored amount is checked below.
  FinishTutorial();
  Progress().AddPlayerMailData(1);
  // This pointer keeps the thread alive after the sweep removes it, which the last checks rely on.
  auto t = Thread(0);
  EXPECT_FALSE(QueryLetterReply(*t, 7).Allowed()) << "no such option";
  const CActionResult first = ExecuteLetterReply(t, 0);
  ASSERT_TRUE(first.Allowed());
  EXPECT_NE(first.Row, 0) << "a follow-up comes";
  EXPECT_EQ(t->EmailState(), 0);
  // The follow-up continues in the same thread under a new id; no second thread is added.
  EXPECT_EQ(t->ID(), 101);
  EXPECT_EQ(t->FinishIDList, std::vector<std::int32_t>{10});
  EXPECT_NEAR(t->WaitingForReplyRemainingTime(), 60.0f, 1.0f);
  EXPECT_EQ(ExecuteLetterReply(t, 0).Status, ActionStatus::NotNow) << "a thread on its way takes no reply";

  // One second more than the 60-second delay, so the countdown ends inside this update without a
  // sweep called by the test.
  CTimerManager::Instance().Update(61.0f);
  ASSERT_EQ(t->EmailState(), -1) << "the follow-up arrived when its countdown ended";
  const std::int64_t wood = Player().PlayerXMoney();
  const CActionResult last = ExecuteLetterReply(t, 0);
  ASSERT_TRUE(last.Allowed());
  ASSERT_EQ(last.Row, 0) << "the exchange ends";
  EXPECT_EQ(last.Kind, 5);
  // The reward 5#40 of row 101 pays 40 wood, whatever the revenue.
  EXPECT_EQ(last.Granted.Wood, 40);
  EXPECT_EQ(Player().PlayerXMoney(), wood + 40);
  EXPECT_EQ(StateStorage::LoadData<std::int64_t>(Key("{0}PlayerXMoney")), wood + 40) << "saved with the reply";
  EXPECT_TRUE(Progress().PlayerEmailDataList().empty()) << "a finished periodic thread is swept";
  EXPECT_EQ(ExecuteLetterReply(t, 0).Status, ActionStatus::NotNow) << "a removed thread takes no reply";
  EXPECT_EQ(Player().PlayerXMoney(), wood + 40);
}

TEST_F(LetterGenerator, AnExpiredPeriodicLetterTakesNoReply) {
  Progress().AddPlayerMailData(2);
  // No sweep runs here, so the letter is still in the inbox and the query itself has to notice
  // that its wait of 100 is over.
  Age(Thread(0), 150);
  EXPECT_FALSE(QueryLetterReply(*Thread(0), 0).Allowed());
}

TEST_F(LetterGenerator, TheRewardOfAnExchangeByCode) {
  struct Case {
    int type, value;
    std::int64_t revenue;
    int payType;
    std::int64_t amount;
  };
  // Type 1 pays value times revenue, 3 * 1500 = 4500; types 2, 4 and 5 pay the value alone, and
  // the others pay nothing. In the last row 2 * 2^62 is one above the largest 64-bit value, so the
  // amount stops at that bound.
  const Case cases[] = {
      {1, 3, 1500, 1, 4500}, {2, 30, 1500, 2, 30}, {4, 2, 0, 4, 2},  {5, 40, 9, 5, 40},
      {3, 101, 1500, 0, 0},  {0, 5, 1500, 0, 0},   {6, 5, 1500, 0, 0},
      {1, 2, std::int64_t{1} << 62, 1, std::numeric_limits<std::int64_t>::max()},
  };
  for (const Case& c : cases) {
    const CActivityReward r = LetterReward(c.type, c.value, c.revenue);
    EXPECT_EQ(r.Type, c.payType) << c.type;
    EXPECT_EQ(r.Amount, c.amount) << c.type;
  }
}

TEST_F(LetterGenerator, TheInboxHeldBackSetAndCountsSurviveARestartWithTheirCountdowns) {
  Progress().AddPlayerMailData(1);
  ASSERT_FALSE(Progress().AddPlayerMailData(Rows({2})));
  Progress().SetPlayerMailCount(2);
  Progress().SetPlayerMissDaughterEventCount(1);  // which also brings letter 15
  ASSERT_TRUE(ExecuteLetterReply(Thread(0), 0).Allowed());
  // The tutorial is not finished in this test, so the letter data must reach the store without
  // waiting for it.
  Relaunch();
  ASSERT_EQ(InboxIDs(), (std::vector<std::int32_t>{101, 15}));
  EXPECT_EQ(Thread(0)->EmailState(), 0);
  ASSERT_TRUE(Thread(0)->CurWaitingForReplyTimePersencond()) << "the countdown is armed again";
  // Letter 2 stays held: the thread that began as letter 1 now carries id 101 but has not ended.
  EXPECT_EQ(Progress().PlayerEmailCacheDataSet(), std::set<std::int32_t>{2});
  EXPECT_EQ(Progress().PlayerMailCount(), 2);
  EXPECT_EQ(Progress().PlayerMissDaughterEventCount(), 1);
}

TEST_F(LetterGenerator, UnlockingTheLettersStartsTheirTimer) {
  // The key saved in SetUp is not enough to start the timer; the unlock entry below does that
  // while the game runs.
  EXPECT_FALSE(Progress().PlayerMailTimerRunning());
  Progress().AddStarUnlockData(5);
  EXPECT_TRUE(Progress().IsStarUnlockTypeOpen(StarUnlockType::LettersFromCitizens));
  EXPECT_TRUE(Progress().PlayerMailTimerRunning());
}

}  // namespace

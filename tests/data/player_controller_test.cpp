// The progress controller: daily counters on a controlled clock, the login
// reward, map level, income rate, interval lists, countdowns, analytics
// clicks, the dog offer, the camera focus and the letter inbox it restores.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "core/game_common.h"
#include "engine/host/host_bridge.h"
#include "services/intergrate_ad_sdk.h"
#include "player_test_support.h"

namespace {

// Drives the singleton CPlayerController against a preference store in a temp directory and a wall
// clock the test sets, checking both what the controller returns and what it saved under the
// player's keys. A typical test seeds keys, calls Login, acts, then calls Relaunch, which drops
// the controller and the timers but keeps the store and the scene. Seeds must be written before
// the load that reads them. Running CTimerManager's Update by hand advances countdowns without
// moving the wall clock, so the two kinds of time are tested apart.
class ProgressController : public PlayerProgressTest {
 protected:
  // Unlocks the extra wheel spins (300|600|1200 s) and quiz sets (600|1200 s).
  void UnlockExtraSpinsAndQuizzes() {
    // Tests call this after AddTuning, because the interval lists these unlocks fill live on that
    // component. Three wheel intervals go with three daily spins, and two quiz intervals with two
    // quiz sets.
    Progress().AddStarUnlockData(6);
    Progress().AddStarUnlockData(7);
  }
  // Reads the text straight from the store, so a test sees what was persisted and not what the
  // controller still holds in memory.
  std::string Stored(const char* format) { return StateStorage::LoadData<std::string>(Key(format)); }
  // Matches a substring in any captured entry, which ties a test to the reported value and not to
  // the full wording of the message.
  static bool LoggedPart(const LogCapture& log, const std::string& part) {
    return std::any_of(log.entries.begin(), log.entries.end(),
                       [&](const auto& e) { return e.message.find(part) != std::string::npos; });
  }
};

// --- first load and daily resets ------------------------------------------------------

TEST_F(ProgressController, AFirstLoadOnAnEmptyStoreStartsEveryCounterAndStampsToday) {
  AddTuning();
  Login();
  CPlayerController& p = Progress();
  EXPECT_TRUE(p.IsLoginRewardUIActive());
  EXPECT_EQ(p.LoginRewardTotalCount(), 0u);
  EXPECT_EQ(p.MapLevel(), 1);
  EXPECT_EQ(p.PlayerTurntableCount(), 0) << "no extra spins are unlocked yet";
  EXPECT_EQ(p.PlayerTurntableCountdown(), 0);
  EXPECT_EQ(p.PlayerTurntableCouponsCount(), 0);
  EXPECT_EQ(p.PlayerAnswerCount(), 0);
  // The clock stands at noon but the stamp says midnight: the daily resets compare dates, so the
  // time of day is dropped. The text has no zero padding, and the key must be spelled exactly as
  // the controller saves it.
  EXPECT_EQ(Stored("_TurntalbeTime{0}_"), "2024-3-5 0:0:0");
  EXPECT_EQ(Stored("= AnswerResetTime {0} ="), "2024-3-5 0:0:0");
}

TEST_F(ProgressController, DailyCountersResetOnTheFirstLoadOfALaterDayNotBefore) {
  AddTuning();
  // The day's letter count is saved only while this flag is set. Without it the count of 2 set
  // below would not survive the relaunch.
  StateStorage::SaveData<bool>(Key("StarLockState==={0}"), true);
  UnlockExtraSpinsAndQuizzes();
  // Starting ten minutes before midnight lets the test cross into a new day within minutes, which
  // shows that the reset follows the date and not an elapsed 24 hours.
  SetNow(2024, 3, 5, 23, 50, 0);
  Login();
  CPlayerController& p = Progress();
  ASSERT_EQ(p.PlayerTurntableCount(), 3);
  p.SetPlayerTurntableCount(2);
  p.SetPlayerTurntableCountdown(300);
  p.SetPlayerAnswerCount(1);
  p.SetPlayerMailCount(2);

  // Later the same day: the spent spin, the wait, the quiz and the letters stay.
  SetNow(2024, 3, 5, 23, 59, 59);
  // The relaunch throws away the controller, so the four values checked next can come only from
  // the store.
  Relaunch();
  EXPECT_EQ(Progress().PlayerTurntableCount(), 2);
  EXPECT_EQ(Progress().PlayerTurntableCountdown(), 300);
  EXPECT_EQ(Progress().PlayerAnswerCount(), 1);
  EXPECT_EQ(Progress().PlayerMailCount(), 2);

  // One minute after midnight, at a map change.
  SetNow(2024, 3, 6, 0, 1, 0);
  // A map change keeps the same controller and loads progress before player data, the reverse of
  // Login's order. The daily reset has to work in this order as well.
  Progress().DestoryPlayerData();
  Progress().LoadGamePlayerData();
  Player().ReadPlayerLocalData();
  EXPECT_EQ(Progress().PlayerTurntableCount(), 3);
  EXPECT_EQ(Progress().PlayerTurntableCountdown(), 0);
  EXPECT_EQ(Progress().PlayerAnswerCount(), 0);
  EXPECT_EQ(Progress().PlayerMailCount(), 0);
  // The reset values must be written back too. If they changed only in memory, the new day stamp
  // would stop a later load from resetting again and the old counts would return.
  EXPECT_EQ(StateStorage::LoadData<std::int32_t>(Key("_Turntalbe{0}_")), 3);
  EXPECT_EQ(StateStorage::LoadData<std::int32_t>(Key("_MailCount{0}_")), 0);
  EXPECT_EQ(Stored("_TurntalbeTime{0}_"), "2024-3-6 0:0:0");
  EXPECT_EQ(Stored("= AnswerResetTime {0} ="), "2024-3-6 0:0:0");
}

TEST_F(ProgressController, AWheelCountdownResumesFromItsSavedSecondsTheSameDay) {
  AddTuning();
  UnlockExtraSpinsAndQuizzes();
  Login();
  // The setter saves the seconds but no tick runs before the relaunch, so the countdown has to
  // pick up at exactly 3.
  Progress().SetPlayerTurntableCountdown(3);
  Relaunch();
  std::vector<std::int64_t> shown;
  // Adding a listener reports the current value at once. That is why three ticks give four
  // entries: 3 on adding, then 2, 1 and 0.
  ListenerToken t = Progress().AddTurntableCountdownAction([&](std::int64_t s) { shown.push_back(s); });
  for (int i = 0; i < 3; ++i) CTimerManager::Instance().Update(1.0f);
  EXPECT_EQ(shown, (std::vector<std::int64_t>{3, 2, 1, 0}));
  EXPECT_EQ(StateStorage::LoadData<std::int64_t>(Key("_TurntableCountdown{0}_")), 0);
  CTimerManager::Instance().Update(1.0f);
  EXPECT_EQ(shown.size(), 4u) << "the countdown ends after reporting 0";
}

struct QuizCountCase {
  std::int32_t stored;
  std::int32_t loaded;
};
// GoogleTest finds this overload through the type's namespace and prints the case in words when it
// fails, so it has to stay in the same namespace as the struct.
void PrintTo(const QuizCountCase& c, std::ostream* os) { *os << "stored " << c.stored << " loads " << c.loaded; }

class QuizCount : public ProgressController, public ::testing::WithParamInterface<QuizCountCase> {};

TEST_P(QuizCount, AStoredCountAboveTheDailyQuizzesIsReset) {
  AddTuning();
  UnlockExtraSpinsAndQuizzes();  // two quiz sets a day
  // Only the count is seeded, with no reset day. A missing day causes no daily reset, so the
  // result shows the range check alone.
  StateStorage::SaveData<std::int32_t>(Key("= AnswerCount {0} ="), GetParam().stored);
  Login();
  EXPECT_EQ(Progress().PlayerAnswerCount(), GetParam().loaded);
}

// With two quiz sets a day, 2 is still in range and is kept. 3 goes back to 0 and is not clamped
// to 2, and negative counts become 0 as well, down to one above the 32-bit minimum.
INSTANTIATE_TEST_SUITE_P(Table, QuizCount,
                         ::testing::Values(QuizCountCase{1, 1}, QuizCountCase{2, 2}, QuizCountCase{3, 0},
                                           QuizCountCase{-1, 0}, QuizCountCase{-2147483647, 0}));

TEST_F(ProgressController, ANegativeQuizCountWithAStoredWaitAndNoQuizListLoads) {
  AddTuning();  // no quiz unlocked: the wait list is empty
  // Neither -3 nor any other index fits an empty wait list, so the load has to correct the count
  // without looking up an interval for the stored wait.
  StateStorage::SaveData<std::int32_t>(Key("= AnswerCount {0} ="), -3);
  StateStorage::SaveData<std::string>(Key("= AnswerTime {0} ="), "2024-3-5 8:59:0");
  Login();
  EXPECT_EQ(Progress().PlayerAnswerCount(), 0);
  // The corrected count is saved as well, so the next load does not meet -3 again.
  EXPECT_EQ(StateStorage::LoadData<std::int32_t>(Key("= AnswerCount {0} =")), 0);
}

TEST_F(ProgressController, AnUnreadableDayCountsAsAbsentAndIsStampedAgain) {
  AddTuning();
  UnlockExtraSpinsAndQuizzes();
  StateStorage::SaveData<std::int32_t>(Key("_Turntalbe{0}_"), 1);
  // The two bad days fail in different ways: this one has the wrong layout, while the quiz day
  // below has the right layout but a month 13.
  StateStorage::SaveData<std::string>(Key("_TurntalbeTime{0}_"), "5.3.2024");
  // A count of 1 is within the daily range, so nothing but the day could cause a reset here.
  StateStorage::SaveData<std::int32_t>(Key("= AnswerCount {0} ="), 1);
  StateStorage::SaveData<std::string>(Key("= AnswerResetTime {0} ="), "2024-13-1 0:0:0");
  // Capturing starts after the seeding and before the load, because the message is expected from
  // the load itself.
  LogCapture log;
  Login();
  EXPECT_EQ(Progress().PlayerTurntableCount(), 3) << "an unknown day gives the full spins, as a first load";
  EXPECT_EQ(Progress().PlayerAnswerCount(), 1) << "no reset without a readable day";
  EXPECT_EQ(Stored("_TurntalbeTime{0}_"), "2024-3-5 0:0:0");
  EXPECT_EQ(Stored("= AnswerResetTime {0} ="), "2024-3-5 0:0:0");
  EXPECT_TRUE(LoggedPart(log, "\"5.3.2024\""));
}

TEST_F(ProgressController, TheIntervalListsHoldEachUnlockedRowOnceAfterManyLoads) {
  // The pointer stays valid through Relaunch, which leaves the scene alone. The lists therefore
  // carry over from load to load, and a load that appended without checking would repeat the
  // intervals.
  GameConstant* tuning = AddTuning();
  Progress().AddStarUnlockData(1);  // the quiz itself: no intervals
  UnlockExtraSpinsAndQuizzes();
  Login();
  // Together with the first Login and the final Relaunch this makes five loads on one tuning
  // component, covering both load orders.
  for (int i = 0; i < 3; ++i) {
    Progress().DestoryPlayerData();
    Progress().LoadGamePlayerData();
    Player().ReadPlayerLocalData();
  }
  Relaunch();
  EXPECT_EQ(tuning->TurntableIntervalDataList, (std::vector<std::int32_t>{300, 600, 1200}));
  EXPECT_EQ(tuning->AnswerIntervalDataList, (std::vector<std::int32_t>{600, 1200}));
  EXPECT_EQ(Progress().StarLockIDSet(), (std::set<std::int32_t>{1, 6, 7}));
  EXPECT_EQ(StateStorage::LoadData<std::set<std::int32_t>>("_StarLockIDSet_=18888"), Progress().StarLockIDSet());
}

// --- login reward -------------------------------------------------------------------------

TEST_F(ProgressController, TheLoginRewardIsOfferedOncePerDayAndCountsUpToNine) {
  // This login on 5 March claims nothing, so the loop can step back to 1 March and still find the
  // reward on offer.
  Login();
  const CLoginRewardDataMgr& rewards = CGameDataMgr::Instance().LoginRwardDataMgr;
  // Eleven days run two past the last reward row, to show that the count stays at 9 and the offer
  // still returns daily.
  for (int day = 1; day <= 11; ++day) {
    SetNow(2024, 3, day, 9, 0, 0);
    Relaunch();
    CPlayerController& p = Progress();
    ASSERT_TRUE(p.IsLoginRewardUIActive()) << "day " << day;
    // The screen pays the row of the next day, clamped to the table's 1 to 9.
    static const int kRewardDay[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9};
    const int rewardDay = kRewardDay[day - 1];
    // On day 3 the count is 2, so row 3 is due. On day 10 the count is already 9, and min(9 + 1,
    // 9) gives row 9 again.
    EXPECT_EQ(std::min<std::uint32_t>(p.LoginRewardTotalCount() + 1, 9), static_cast<std::uint32_t>(rewardDay));
    const CLoginRewardData* row = nullptr;
    EXPECT_TRUE(rewards.GetLoginRewardData(rewardDay, row)) << rewardDay;
    // Claiming raises the count, capped at 9, and stamps today, which withdraws the offer until
    // the date changes.
    p.SaveLoginRewardData();
    EXPECT_EQ(p.LoginRewardTotalCount(), static_cast<std::uint32_t>(std::min(day, 9)));
    EXPECT_FALSE(p.IsLoginRewardUIActive());
    // The last second of the day still belongs to the claimed date. The next round is offered the
    // reward at 9:00, since a new date is enough.
    SetNow(2024, 3, day, 23, 59, 59);
    EXPECT_FALSE(p.IsLoginRewardUIActive());
  }
  // The saved form is the day and the count joined by a bar. Eleven claims were made, but the
  // stored count is the capped 9.
  EXPECT_EQ(Stored("__LogineReward__{0}"), "2024-3-11 0:0:0|9");
}

struct RewardTextCase {
  const char* text;
  std::uint32_t count;
};
void PrintTo(const RewardTextCase& c, std::ostream* os) { *os << "\"" << c.text << "\" is count " << c.count; }

class LoginRewardText : public ProgressController, public ::testing::WithParamInterface<RewardTextCase> {};

TEST_P(LoginRewardText, IsReadAsTheDayAndTheCount) {
  StateStorage::SaveData<std::string>(Key("__LogineReward__{0}"), GetParam().text);
  Login();
  EXPECT_EQ(Progress().LoginRewardTotalCount(), GetParam().count);
}

// A count above the table is cut to 9. Text that is not a number, a missing bar or a second bar
// gives count 0, so a damaged entry starts the rewards over.
INSTANTIATE_TEST_SUITE_P(Table, LoginRewardText,
                         ::testing::Values(RewardTextCase{"2024-3-4 0:0:0|3", 3}, RewardTextCase{"2024-3-4 0:0:0|12", 9},
                                           RewardTextCase{"2024-3-4 0:0:0|x", 0}, RewardTextCase{"2024-3-4 0:0:0", 0},
                                           RewardTextCase{"2024-3-4|1|2", 0}));

TEST_F(ProgressController, AClaimYesterdayOffersTheRewardAgainAndOneTodayDoesNot) {
  StateStorage::SaveData<std::string>(Key("__LogineReward__{0}"), "2024-3-4 0:0:0|3");
  Login();
  EXPECT_TRUE(Progress().IsLoginRewardUIActive());
  // The count stays at 3 and only the day differs from the first seed, so the date alone decides
  // the offer. The relaunch is needed because the controller already holds the earlier text's
  // result.
  StateStorage::SaveData<std::string>(Key("__LogineReward__{0}"), "2024-3-5 0:0:0|3");
  Relaunch();
  EXPECT_FALSE(Progress().IsLoginRewardUIActive());
  EXPECT_EQ(Progress().LoginRewardDay(), DateTime::FromParts(2024, 3, 5, 0, 0, 0, DateTimeKind::Local));
}

// --- map level, star unlocks, tasks ------------------------------------------------------

TEST_F(ProgressController, TheMapLevelIsReadOnceAndItsSetterSaves) {
  StateStorage::SaveData<std::int32_t>(Key("__MapLevel__{0}"), 2);
  EXPECT_EQ(Progress().MapLevel(), 2);
  // With the key gone, a second read of the store could not give 2, so the answer must come from
  // the value kept in memory.
  engine::Preferences::DeleteKey(Key("__MapLevel__{0}"));
  EXPECT_EQ(Progress().MapLevel(), 2);
  Progress().SetMapLevel(3);
  EXPECT_EQ(StateStorage::LoadData<std::int32_t>(Key("__MapLevel__{0}")), 3);
  // Dropping the controller discards that kept value, so the 3 read next has to come from what the
  // setter saved. No Login is needed: the level is read on first use.
  CPlayerController::ResetInstance();
  EXPECT_EQ(Progress().MapLevel(), 3);
}

TEST_F(ProgressController, TaskProgressFollowsTheTaskListAndSkipsIdsWithoutARow) {
  Login();
  // Id 9999 has no task row and is left out, while the other two keep the order of this list
  // rather than being sorted by id.
  Player().SetTaskIdList({1003, 9999, 1001});
  int told = 0;
  Progress().SetTaskAction([&] { ++told; });
  Progress().CheckTaskState();
  // One call covers the whole list; the listener is not told once per task.
  EXPECT_EQ(told, 1);
  const auto& progress = Progress().GameTaskDataDictionary();
  ASSERT_EQ(progress.size(), 2u);
  EXPECT_EQ(progress[0].first, 1003);
  EXPECT_EQ(progress[1].first, 1001);
}

// --- income rate -----------------------------------------------------------------------------

struct RateCase {
  const char* name;
  std::function<void(CPlayerController&)> setup;
  float expected;
};
void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }

class IncomeRate : public ProgressController, public ::testing::WithParamInterface<RateCase> {};

TEST_P(IncomeRate, AddsEachTermToOne) {
  Login();
  // The setup runs after Login so that it changes loaded data, and before EnterMap so that the map
  // is entered with the case's level and flags in place.
  GetParam().setup(Progress());
  EnterMap();
  EXPECT_FLOAT_EQ(Progress().GetPlayerIncomeRate(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, IncomeRate,
    ::testing::Values(
        RateCase{"Baseline", [](CPlayerController&) {}, 1.0f},
        RateCase{"StaffCard",
                 [](CPlayerController& p) {
                   p.PlayerData().AddCardData(RoleCardData(1, 0, 1, 0));  // income +0.02 at level 1
                   p.PlayerData().SaveRoleCardData();
                 },
                 1.02f},
        RateCase{"Medals", [](CPlayerController& p) { p.PlayerData().AddMedalCount(10); }, 1.15f},
        RateCase{"MapLevel", [](CPlayerController& p) { p.SetMapLevel(2); }, 1.1f},
        RateCase{"DoubleIncome", [](CPlayerController& p) { p.PlayerData().SetPlayerCoinMagnification(2); }, 2.0f},
        RateCase{"Dog", [](CPlayerController&) { StateStorage::SaveData<bool>("DogState - 18888", true); }, 1.2f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressController, TheBaselineIncomeRateIsExactlyOne) {
  Login();
  EnterMap();
  // EXPECT_FLOAT_EQ tolerates a few units in the last place, so the table's baseline case would
  // accept a rate just beside 1. This one demands the exact value.
  EXPECT_EQ(Progress().GetPlayerIncomeRate(), 1.0f);
}

// --- counters, listeners and teardown ------------------------------------------------------

TEST_F(ProgressController, CounterSettersSaveAtOnceAndTheWheelMarkIsTold) {
  Login();
  CPlayerController& p = Progress();
  int marks = 0;
  p.SetTurntableMarkAvtion([&] { ++marks; });
  EXPECT_EQ(marks, 1) << "assigning calls it at once";
  p.SetPlayerTurntableCouponsCount(4);
  // A change of coupons tells the mark listener again, as the mark may have to appear or vanish
  // with them.
  EXPECT_EQ(marks, 2);
  EXPECT_EQ(StateStorage::LoadData<std::int32_t>(Key("_TurntableCouponsCount{0}_")), 4);
  p.SetPlayerTurntableCount(1);
  EXPECT_EQ(StateStorage::LoadData<std::int32_t>(Key("_Turntalbe{0}_")), 1);
  p.SetPlayerAnswerCount(2);
  EXPECT_EQ(StateStorage::LoadData<std::int32_t>(Key("= AnswerCount {0} =")), 2);

  p.SetPlayerMailCount(1);
  EXPECT_FALSE(StateStorage::HasKey(Key("_MailCount{0}_"))) << "letters of the day wait for the star track";
}

TEST_F(ProgressController, TheTeardownDropsTheScreensListeners) {
  Login();
  CPlayerController& p = Progress();
  int countdownCalls = 0;
  int quizCalls = 0;
  int marks = 0;
  // Adding this listener and the quiz one calls each of them once, and assigning the mark does the
  // same. The counters therefore stand at 1 before the teardown.
  ListenerToken a = p.AddTurntableCountdownAction([&](std::int64_t) { ++countdownCalls; });
  ListenerToken b = p.AddAnswerTimeAction([&](std::int32_t) { ++quizCalls; });
  p.SetTurntableMarkAvtion([&] { ++marks; });
  p.SetTaskAction([] {});
  p.DestoryPlayerData();
  // From here the test does everything that would notify a listener: it sets a countdown,
  // registers both timers, changes the coupons and runs a tick.
  p.SetPlayerTurntableCountdown(2);
  p.RegisterTurntableTimer();
  p.RegisterAnswerTimer(2);
  p.SetPlayerTurntableCouponsCount(1);
  CTimerManager::Instance().Update(1.0f);
  // All three counters still show just the call made on registration. The tokens are still in
  // scope, so the silence comes from the teardown and not from a released token.
  EXPECT_EQ(countdownCalls, 1);
  EXPECT_EQ(quizCalls, 1);
  EXPECT_EQ(marks, 1);
  EXPECT_FALSE(p.TaskAction());
}

TEST_F(ProgressController, ATimerOfAResetControllerDoesNothing) {
  Login();
  Progress().SetPlayerTurntableCountdown(5);
  Progress().RegisterTurntableTimer();
  // Unlike Relaunch, this leaves the timer manager alone, so the tick meets a timer whose
  // controller is gone. It must neither reach into the old object nor lower the saved 5.
  CPlayerController::ResetInstance();
  CTimerManager::Instance().Update(1.0f);
  EXPECT_EQ(StateStorage::LoadData<std::int64_t>(Key("_TurntableCountdown{0}_")), 5);
}

// --- upgrade clicks ------------------------------------------------------------------------

struct ClickCase {
  std::int64_t before;
  std::int32_t add;
  const char* reported;  // the event name sent, "" for none
  const char* name;
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class UpgradeClicks : public ProgressController, public ::testing::WithParamInterface<ClickCase> {};

// The analytics services' calls, as the phone host would receive them.
class AnalyticsHost : public engine::host::Host {
 public:
  // The host keeps a reference to the caller's vector, so the vector must outlive it.
  explicit AnalyticsHost(std::vector<std::string>& events) : events_(events) {}
  // Claiming every class makes the services believe the phone side is present and send their calls
  // here.
  bool HasClass(const std::string&) const override { return true; }
  std::string Call(const std::string& className, const std::string& method,
                   const engine::host::HostArgs& args) override {
    // Keeps just the first argument of an event call, the event name. Calls to other classes or
    // methods are ignored.
    if (className == "UMengAnalytics" && method == "onEvent" && !args.empty()) events_.push_back(args[0]);
    return {};
  }

 private:
  std::vector<std::string>& events_;
};

TEST_P(UpgradeClicks, ReportExactlyThirtyOneHundredAndThreeHundred) {
  // Clicks are counted only for saves that carry this flag; without it the total would stay as it
  // was.
  StateStorage::SaveData<bool>(Key("ObstacleRestartState==={0}"), true);
  StateStorage::SaveData<std::int64_t>(Key("= MouseClickCount {0} ="), GetParam().before);
  Login();
  std::vector<std::string> events;
  // The host goes in after Login, so nothing the load might send can mix with the events of the
  // click itself.
  engine::host::HostBridge::Get().SetHost(std::make_unique<AnalyticsHost>(events));
  Progress().AddMouseClickEvent(GetParam().add);
  // Removes the host while the vector it refers to still exists, and before the checks.
  engine::host::HostBridge::Reset();
  EXPECT_EQ(Progress().MouseClickCount(), GetParam().before + GetParam().add);
  EXPECT_EQ(StateStorage::LoadData<std::int64_t>(Key("= MouseClickCount {0} =")), GetParam().before + GetParam().add);
  if (*GetParam().reported) {
    EXPECT_EQ(events, std::vector<std::string>{GetParam().reported});
  } else {
    EXPECT_TRUE(events.empty());
  }
}

// The event depends on the total after adding, not on crossing a mark: 29 + 1 = 30 reports, 29 + 2
// = 31 passes 30 silently, and 298 + 2 = 300 reports because it lands exactly.
INSTANTIATE_TEST_SUITE_P(Table, UpgradeClicks,
                         ::testing::Values(ClickCase{29, 1, "UpdateObj_30", "ThirtiethClick"},
                                           ClickCase{29, 2, "", "PastThirtyInOneGo"},
                                           ClickCase{99, 1, "UpdateObj_100", "HundredthClick"},
                                           ClickCase{298, 2, "UpdateObj_300", "ThreeHundredthInOneGo"},
                                           ClickCase{300, 1, "", "PastThreeHundred"}),
                         [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

TEST_F(ProgressController, UpgradeClicksAreNotCountedWithoutANewSaveOrPastTheBound) {
  Login();
  Progress().AddMouseClickEvent(1);
  EXPECT_EQ(Progress().MouseClickCount(), 0);
  StateStorage::SaveData<bool>(Key("ObstacleRestartState==={0}"), true);
  // This is one more than the largest signed 32-bit value. The count is stored in 64 bits, yet
  // from here on it no longer grows.
  StateStorage::SaveData<std::int64_t>(Key("= MouseClickCount {0} ="), 2147483648LL);
  Relaunch();
  Progress().AddMouseClickEvent(1);
  EXPECT_EQ(Progress().MouseClickCount(), 2147483648LL);
}

// --- the dog offer --------------------------------------------------------------------------

TEST_F(ProgressController, TheDogIsOfferedOnlyAfterTheTutorialForItsLifetime) {
  Login();
  EXPECT_FALSE(Progress().RegisterDogIconTimePersencond());
  // Asking before the tutorial is done must leave no stamp, or the offer's lifetime would start
  // running before the player could see it.
  EXPECT_FALSE(StateStorage::HasKey(Key("DogIconTime - {0}")));

  FinishTutorial();
  std::vector<std::int32_t> left;
  Progress().SetPlayerDogIconTimeAction([&](std::int32_t s) { left.push_back(s); });
  EXPECT_TRUE(Progress().RegisterDogIconTimePersencond());
  // This stamp keeps the time of day, unlike the daily ones, because the offer lasts a span of
  // time and not a calendar day.
  EXPECT_EQ(Stored("DogIconTime - {0}"), "2024-3-5 12:0:0");
  CTimerManager::Instance().Update(1.0f);
  // The lifetime is 1440 minutes, or 86400 seconds, and the first tick leaves 86399. Neither
  // assigning the action nor registering the timer reports anything by itself.
  EXPECT_EQ(left, std::vector<std::int32_t>{1440 * 60 - 1});

  // Two hours later in a new process the offer goes on from the first stamp.
  SetNow(2024, 3, 5, 14, 0, 0);
  Relaunch();
  left.clear();
  Progress().SetPlayerDogIconTimeAction([&](std::int32_t s) { left.push_back(s); });
  EXPECT_TRUE(Progress().RegisterDogIconTimePersencond());
  CTimerManager::Instance().Update(1.0f);
  // Two hours since the stamp take 7200 seconds and the tick one more: 86400 - 7200 - 1 = 79199.
  // The time spent between the two processes counts.
  EXPECT_EQ(left, std::vector<std::int32_t>{1440 * 60 - 7200 - 1});

  // A day later the offer has run out; nothing is stamped again.
  SetNow(2024, 3, 6, 12, 0, 1);
  Relaunch();
  // The clock is one second past the full day since the stamp. The old stamp has to stay, since a
  // new one would open the offer again.
  EXPECT_FALSE(Progress().RegisterDogIconTimePersencond());
  EXPECT_EQ(Stored("DogIconTime - {0}"), "2024-3-5 12:0:0");
}

TEST_F(ProgressController, AnUnreadableOfferStampIsStampedAgain) {
  FinishTutorial();
  StateStorage::SaveData<std::string>(Key("DogIconTime - {0}"), "yesterday");
  Login();
  // Capturing begins after Login, so the message must come from registering the offer, which is
  // where the stamp is read.
  LogCapture log;
  EXPECT_TRUE(Progress().RegisterDogIconTimePersencond());
  EXPECT_EQ(Stored("DogIconTime - {0}"), "2024-3-5 12:0:0");
  EXPECT_TRUE(LoggedPart(log, "\"yesterday\""));
}

TEST_F(ProgressController, AnAdoptedDogIsShownAgainAndEndsTheOffer) {
  FinishTutorial();
  Login();
  auto& world = engine::World::Get();
  auto buildings = world.CreateObject("BuildingRoot");
  // The house starts hidden under BuildingRoot, and adopting the dog is expected to switch it on.
  auto house = world.CreateObject("DogHouse", buildings);
  house.Get()->SetPosition({4.0f, 0.0f, 4.0f});
  house.SetActive(false);
  // Adoption also moves the camera to the house, so the camera needs a height and a downward tilt
  // from which a focus point can be worked out.
  camera_.Get()->SetPosition({0.0f, 20.0f, 0.0f});
  camera_.Get()->SetRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(1.0f, 0.0f, 0.0f)));

  std::vector<std::int32_t> left;
  Progress().SetPlayerDogIconTimeAction([&](std::int32_t s) { left.push_back(s); });
  ASSERT_TRUE(Progress().RegisterDogIconTimePersencond());
  Progress().ReceiveDogLogic();
  EXPECT_TRUE(StateStorage::HasKey(Key("DogState - {0}")));
  // The value -1 tells the icon that the offer is over. It has to go out before the action is
  // cleared, which the checks below find already done.
  EXPECT_EQ(left, std::vector<std::int32_t>{-1});
  EXPECT_FALSE(Progress().DogCountdown());
  EXPECT_FALSE(Progress().PlayerDogIconTimeAction());
  EXPECT_TRUE(house.Get()->activeSelf());
  EXPECT_TRUE(Progress().CameraMoveMark());
  // Fifteen frames of 1/30 s make half a second, enough for the camera move to finish and clear
  // its mark.
  Step(15);
  EXPECT_FALSE(Progress().CameraMoveMark());

  // Registering again adopts again and offers nothing.
  house.SetActive(false);
  left.clear();
  // Adoption cleared the action, so it must be assigned again to hear the second -1.
  Progress().SetPlayerDogIconTimeAction([&](std::int32_t s) { left.push_back(s); });
  EXPECT_FALSE(Progress().RegisterDogIconTimePersencond());
  EXPECT_EQ(left, std::vector<std::int32_t>{-1});
  EXPECT_TRUE(house.Get()->activeSelf());
}

// --- camera focus ------------------------------------------------------------------------------

TEST_F(ProgressController, TheCameraFocusKeepsTheHeightAndLooksAtTheTarget) {
  camera_.Get()->SetPosition({1.0f, 20.0f, 2.0f});
  camera_.Get()->SetRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
  const glm::vec3 target(5.0f, 0.0f, 5.0f);
  // With the last argument false the camera is placed at once, so no move is marked as running and
  // the position can be read straight away.
  Progress().RefreshCameraPostion(target, 0.5f, false);
  EXPECT_FALSE(Progress().CameraMoveMark());
  const glm::vec3 placed = camera_.Get()->position();
  EXPECT_FLOAT_EQ(placed.y, 20.0f);
  // The camera is tilted but not turned sideways, so it lines up with the target's x and the whole
  // offset falls on z: 5 - 21.2836 * 0.7071 = -10.0498.
  EXPECT_FLOAT_EQ(placed.x, 5.0f);
  // The reach along the view is the height over the cosine of the height
  // taken in degrees: 20 / cos(20°) = 21.2836, of which √½ lies along z.
  EXPECT_NEAR(placed.z, -10.0498f, 1e-3f);

  // Back at the starting point, the same focus is run as a timed move, which must end where the
  // immediate one did.
  camera_.Get()->SetPosition({1.0f, 20.0f, 2.0f});
  Progress().RefreshCameraPostion(target, 0.5f, true);
  EXPECT_TRUE(Progress().CameraMoveMark());
  // Five frames are about 0.17 s of the 0.5 s move, so it is still running. Twenty more bring the
  // total to about 0.83 s, well past its end.
  Step(5);
  EXPECT_TRUE(Progress().CameraMoveMark());
  EXPECT_FLOAT_EQ(camera_.Get()->position().y, 20.0f);
  Step(20);
  EXPECT_FALSE(Progress().CameraMoveMark());
  EXPECT_NEAR(camera_.Get()->position().x, placed.x, 1e-4f);
  EXPECT_NEAR(camera_.Get()->position().z, placed.z, 1e-4f);
}

TEST_F(ProgressController, AMoveCutShortByTheTeardownDoesNotLockTheWorldInput) {
  camera_.Get()->SetPosition({0.0f, 20.0f, 0.0f});
  Progress().RefreshCameraPostion({3.0f, 0.0f, 3.0f}, 1.0f, true);
  ASSERT_TRUE(Progress().CameraMoveMark());
  // Stopping the routines kills the move before it can clear its own mark, so the teardown has to
  // clear it. A mark left set would keep the world input locked.
  GameMain::Instance()->StopAllRoutines();
  Progress().DestoryPlayerData();
  EXPECT_FALSE(Progress().CameraMoveMark());
}

TEST_F(ProgressController, AFocusFromNinetyUnitsHighLeavesTheCameraAndSaysSo) {
  // The reach is the height over the cosine of the height taken in degrees. At 90 that cosine is
  // zero and the division gives no usable distance, so the move is refused and logged.
  camera_.Get()->SetPosition({1.0f, 90.0f, 2.0f});
  LogCapture log;
  Progress().RefreshCameraPostion({5.0f, 0.0f, 5.0f}, 0.3f, true);
  EXPECT_EQ(camera_.Get()->position(), glm::vec3(1.0f, 90.0f, 2.0f));
  EXPECT_FALSE(Progress().CameraMoveMark());
  EXPECT_TRUE(LoggedPart(log, "height 90"));
}

TEST_F(ProgressController, TheMainCameraIsTheRootsCamera) {
  EXPECT_EQ(Progress().GetMainCamera(), camera_.GetComponent<engine::Camera>());
}

// --- the letter inbox ----------------------------------------------------------------------------

std::shared_ptr<CPlayerEmailData> Letter(std::int32_t id, std::int32_t state, std::vector<std::int32_t> choices,
                                         std::int64_t stamp) {
  // Builds a letter from its saved fields. In these tests state 0 waits for the answer to the
  // chosen replies, -1 waits for the letter's own time and 1 is finished with no wait. The stamp
  // is the start of the wait in seconds.
  auto mail = std::make_shared<CPlayerEmailData>();
  mail->FinishIDList = std::move(choices);
  mail->SetID(id);
  mail->SetEmailState(state);
  mail->SetWaitingForReplyTime(stamp);
  return mail;
}

TEST_F(ProgressController, ALetterWaitsForItsReplyOrTheFollowUpsOwnWait) {
  const std::int64_t now = GameCommon::ConvertDataTimeToLong(DateTime::Now());
  // Letter 2's first reply brings letter 101 after 60 s; letter 101 itself waits 7200 s.
  EXPECT_FLOAT_EQ(Letter(101, 0, {20}, now)->WaitingForReplyRemainingTime(), 60.0f);
  EXPECT_FLOAT_EQ(Letter(101, 0, {990}, now)->WaitingForReplyRemainingTime(), 7200.0f)
      << "a reply the table lacks falls back to the letter's own wait";
  // The wait began 200 seconds ago, so 7200 - 200 = 7000 remain.
  EXPECT_FLOAT_EQ(Letter(101, -1, {}, now - 200)->WaitingForReplyRemainingTime(), 7000.0f);
  EXPECT_EQ(Letter(101, 1, {}, now)->WaitingForReplyRemainingTime(), 0.0f);
  // No letter row has id 555, so there is no wait to look up and the result is 0.
  EXPECT_EQ(Letter(555, -1, {}, now)->WaitingForReplyRemainingTime(), 0.0f);
}

TEST_F(ProgressController, AReplyWaitEndsBackInStateMinusOneWithTheLettersOwnWait) {
  const std::int64_t now = GameCommon::ConvertDataTimeToLong(DateTime::Now());
  auto mail = Letter(101, 0, {20}, now);
  ASSERT_TRUE(mail->CurWaitingForReplyTimePersencond());
  std::vector<std::int32_t> told;
  mail->WaitingForReplyRemainingTimeAction = [&](CPlayerEmailData&, std::int32_t s) { told.push_back(s); };
  // This leaves half a second of the 60, reported as 1 and not 0, so a listener does not see the
  // end early. The next update overshoots by half a second and still reports 0, not a negative
  // number.
  CTimerManager::Instance().Update(59.5f);
  CTimerManager::Instance().Update(1.0f);
  EXPECT_EQ(told, (std::vector<std::int32_t>{1, 0}));
  EXPECT_EQ(mail->EmailState(), -1);
  // The letter's own wait starts in full: the timer updates did not move the wall clock, so no
  // time has passed since its new stamp.
  EXPECT_FLOAT_EQ(mail->WaitingForReplyRemainingTime(), 7200.0f);
  ASSERT_TRUE(mail->CurWaitingForReplyTimePersencond());
  // The follow-up wait is armed while the old timer is ending. The timer now held must be the new
  // one, not the finished one marked for deletion.
  EXPECT_FALSE(mail->CurWaitingForReplyTimePersencond()->bFlagDelete);
}

TEST_F(ProgressController, TheInboxIsRestoredAndReArmedOnlyWithTheStarTrack) {
  const std::int64_t now = GameCommon::ConvertDataTimeToLong(DateTime::Now());
  // A finished conditional thread stays in the inbox (a finished periodic
  // one would be swept at the load).
  std::vector<std::shared_ptr<CPlayerEmailData>> inbox = {Letter(101, 0, {20}, now - 10), Letter(11, 1, {110}, now)};
  StateStorage::SaveData(Key("= MailKey == {0}"), inbox);
  StateStorage::SaveData<std::int32_t>(Key("= MissDaughter == {0}"), 2);
  StateStorage::SaveData(Key("= PlayerEmailCacheData == {0}"), std::set<std::int32_t>{14});
  Login();
  // The stored inbox is ignored while the star flag is missing, but this login must not erase it,
  // since the next one restores it.
  EXPECT_TRUE(Progress().PlayerEmailDataList().empty());

  StateStorage::SaveData<bool>(Key("StarLockState==={0}"), true);
  Relaunch();
  const auto& restored = Progress().PlayerEmailDataList();
  ASSERT_EQ(restored.size(), 2u);
  EXPECT_EQ(restored[0]->ID(), 101);
  EXPECT_EQ(restored[0]->EmailState(), 0);
  EXPECT_EQ(restored[0]->FinishIDList, std::vector<std::int32_t>{20});
  EXPECT_EQ(restored[0]->WaitingForReplyTime(), now - 10);
  ASSERT_NE(restored[0]->CurEmailData, nullptr);
  ASSERT_TRUE(restored[0]->CurWaitingForReplyTimePersencond()) << "the wait is armed again";
  // The letter was stamped 10 seconds ago and its reply takes 60, so the new timer starts with 50
  // seconds left and not with the full wait.
  EXPECT_NEAR(restored[0]->CurWaitingForReplyTimePersencond()->TimeCount, 50.0f, 1e-3f);
  // A finished letter has nothing left to wait for, so no timer is armed.
  EXPECT_FALSE(restored[1]->CurWaitingForReplyTimePersencond());
  EXPECT_EQ(Progress().MissDaughterEventCount(), 2);
  EXPECT_EQ(Progress().PlayerEmailCacheDataSet(), std::set<std::int32_t>{14});
}

}  // namespace

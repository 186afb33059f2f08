// The player's actions called directly on the booted station: each query
// changes nothing, each execute pays, grants and saves together, and a save
// the store refuses leaves memory and store exactly as they were before the
// call, answered as SaveFailed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <ostream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "data/game_data_mgr.h"
#include "data/player_email_data.h"
#include "engine/prefs/preferences.h"
#include "simulation/action_result.h"
#include "simulation/event_reward.h"
#include "simulation/furniture_purchase.h"
#include "simulation/game_map_manager.h"
#include "simulation/star_track.h"
#include "simulation/station_economy.h"
#include "simulation/income_boosts.h"
#include "simulation/login_reward_claim.h"
#include "simulation/map_unlock.h"
#include "simulation/offline_income.h"
#include "simulation/room_build.h"
#include "support/booted_station_fixture.h"
#include "support/store_fault.h"
#include "simulation/task_claim.h"
#include "simulation/tutorial_end.h"
#include "ui/custom_dialog.h"
#include "ui/game_ui_manager.h"

namespace {

constexpr int kRoom = 104;
constexpr int kPoolTable = 4200;  // level 1 of one step, level 2 of three
constexpr int kBuildPoolTableTask = 1003;

// What the player holds in memory, as far as the actions reach.
struct Memory {
  std::int64_t Coins = 0;
  std::uint32_t Diamonds = 0;
  std::int64_t Wood = 0;
  std::int64_t Stars = 0;
  std::vector<std::uint16_t> Tasks;
  std::int32_t MapLevel = 0;
  std::map<int, std::pair<int, int>> RoomItems;  // id -> level, step
  float RoomLevel = 0;
  bool TrainingGroundStands = false;
  std::uint32_t LoginRewardsClaimed = 0;
  std::map<int, int> Cards;  // id -> copies
  std::int32_t MissDaughterEvents = 0;
  bool operator==(const Memory&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Memory& m) {
  out << "coins " << m.Coins << " diamonds " << m.Diamonds << " wood " << m.Wood << " stars " << m.Stars
      << " map level " << m.MapLevel << " room level " << m.RoomLevel << " tasks";
  for (auto t : m.Tasks) out << ' ' << t;
  for (const auto& [id, lv] : m.RoomItems) out << " | " << id << ':' << lv.first << '.' << lv.second;
  return out;
}

class PlayerActions : public StationFixture {
 protected:
  // Booted, past the tutorial (so the gated values are written), rich.
  void Ready() {
    BootIntoGame();
    TakeCharactersOff();
    FinishTutorial();
    Player().ChangePlayerCoin(1000000);
    Player().ChangePlayerDiamond(1000);
    Step();
  }
  static Memory Now() {
    Memory m;
    CLocalPlayerData& p = Player();
    m.Coins = p.PlayerCoin();
    m.Diamonds = p.PlayerDiamond();
    m.Wood = p.PlayerXMoney();
    m.Stars = p.PlayerStar();
    m.Tasks = p.TaskIdList();
    m.MapLevel = CPlayerController::GetInstance().MapLevel();
    for (const auto& [id, item] : Building(kRoom)->FurnitureDictionary)
      m.RoomItems[id] = {item->CurLevel, item->CurSubLevel};
    m.RoomLevel = Building(kRoom)->CurBuildingLevel();
    CBuildingBase* ground = Building(200);
    m.TrainingGroundStands = ground && ground->GetBuindingObject().IsValid();
    auto& progress = CPlayerController::GetInstance();
    m.LoginRewardsClaimed = progress.LoginRewardTotalCount();
    for (const auto& [id, card] : p.GetCardDic()) m.Cards[id] = card.nCardNum;
    m.MissDaughterEvents = progress.MissDaughterEventCount();
    return m;
  }
  static std::map<std::string, std::string> Store() {
    std::map<std::string, std::string> all;
    for (const std::string& key : engine::Preferences::Keys()) all[key] = engine::Preferences::GetString(key).value_or("");
    return all;
  }
  static std::string StarTrackKey() { return fmt::format("StarLockState==={0}", Player().PlayerID()); }
  static std::string StarsKey() { return fmt::format("{0}PlayerStar", Player().PlayerID()); }
  static std::string RoomKey() { return fmt::format("{0}={1}", Player().PlayerID(), kRoom); }
  static const CMapData* MapRow(int level) {
    const CMapData* row = nullptr;
    CGameDataMgr::Instance().MapDataMgr.GetMapData(101, row, level);
    return row;
  }
  // Build the pool table: its level 1 is one step.
  static void BuildPoolTable() { ASSERT_EQ(CFurniturePurchase::Execute(kRoom, kPoolTable).Status, ActionStatus::Done); }
};

// --- one rule for a refused save, over every action ---------------------------

CLocalPlayerData& ThePlayer() { return CPlayerController::GetInstance().PlayerData(); }

struct RefusedCase {
  const char* name;
  std::function<void()> setUp;  // after Ready
  std::function<CActionResult()> execute;
};

class RefusedSave : public PlayerActions, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedSave, LeavesMemoryAndStoreAsBeforeAndSaysSo) {
  Ready();
  GetParam().setUp();
  const Memory before = Now();
  const auto stored = Store();

  const CActionResult done = WithWriteFailingAfter(0, [&] { return GetParam().execute(); });

  EXPECT_EQ(done.Status, ActionStatus::SaveFailed);
  EXPECT_EQ(done.Granted, CActionGrant{});
  EXPECT_EQ(Now(), before);
  EXPECT_EQ(Store(), stored);
  EXPECT_TRUE(Logged("could not save"));

  // The same action, with a sound store, runs.
  EXPECT_EQ(GetParam().execute().Status, ActionStatus::Done);
  EXPECT_NE(Store(), stored);
}

const RefusedCase kRefusedCases[] = {
    {"FurnitureBuild", [] {}, [] { return CFurniturePurchase::Execute(kRoom, kPoolTable); }},
    {"FurnitureStepWithinALevel",
     [] {
       ASSERT_EQ(CFurniturePurchase::Execute(kRoom, kPoolTable).Status, ActionStatus::Done);
       ASSERT_EQ(CFurniturePurchase::Execute(kRoom, kPoolTable).Status, ActionStatus::Done);  // step 1 of 3
     },
     [] { return CFurniturePurchase::Execute(kRoom, kPoolTable); }},
    {"LevelUpWithAStar",
     [] {
       StateStorage::SaveData<bool>(fmt::format("StarLockState==={0}", ThePlayer().PlayerID()), true);
     },
     [] { return CFurniturePurchase::Execute(kRoom, kPoolTable); }},
    {"RoomBuild", [] {}, [] { return ExecuteRoomBuild(200); }},
    {"MapUnlock", [] { ThePlayer().ChangePlayerStar(100); },
     [] {
       const CMapData* row = nullptr;
       CGameDataMgr::Instance().MapDataMgr.GetMapData(101, row, 2);
       return row ? ExecuteMapUnlock(*row) : CActionResult{};
     }},
    {"TaskClaim", [] { ASSERT_EQ(CFurniturePurchase::Execute(kRoom, kPoolTable).Status, ActionStatus::Done); },
     [] { return ExecuteTaskClaim(kBuildPoolTableTask); }},
    {"LoginReward", [] {}, [] { return ExecuteLoginReward(true); }},
    {"OfflineIncome", [] {},
     [] {
       COfflineIncome income;
       income.Amount = 1234;
       return ExecuteOfflineIncome(income, true);
     }},
    {"EventReward", [] {},
     [] {
       CEventData* row = nullptr;
       CGameDataMgr::Instance().EventDataMgr.GetEventData(1, row);  // a random event paying coins
       return row ? ExecuteEventReward(*row, 500) : CActionResult{};
     }},
    {"DoubleIncomeAdWithItsBonus", [] {}, [] { return ExecuteDoubleIncomeAd(0, 4); }},
    {"FastChargeAdWithItsBonus", [] {}, [] { return ExecuteFastChargeAd(4); }},
};

INSTANTIATE_TEST_SUITE_P(Actions, RefusedSave, ::testing::ValuesIn(kRefusedCases),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// --- the furniture purchase's star ------------------------------------------

// A level completed while the star track runs earns its star in the
// purchase's own save: whichever write the store refuses, it holds the level
// and the star together or neither, and the purchase needs no panel.
TEST_F(PlayerActions, ALevelUpsStarIsSavedWithTheLevel) {
  Ready();
  StateStorage::SaveData<bool>(StarTrackKey(), true);
  const std::int64_t stars = Player().PlayerStar();
  const CActionResult asked = CFurniturePurchase::Query(kRoom, kPoolTable);
  ASSERT_TRUE(asked.Allowed());
  EXPECT_TRUE(asked.CompletesLevel);
  EXPECT_EQ(asked.Granted.Stars, 1);
  EXPECT_EQ(Player().PlayerStar(), stars);  // the query changed nothing

  const auto roomBefore = engine::Preferences::GetString(RoomKey());
  CActionResult done;
  for (int failAt = 0; failAt < 20; ++failAt) {
    done = WithWriteFailingAfter(failAt, [&] { return CFurniturePurchase::Execute(kRoom, kPoolTable); });
    SCOPED_TRACE(failAt);
    const bool levelStored = engine::Preferences::GetString(RoomKey()) != roomBefore;
    const bool starStored = StateStorage::LoadData<std::int64_t>(StarsKey()) == stars + 1;
    EXPECT_EQ(levelStored, starStored);
    if (done.Allowed()) break;
    EXPECT_EQ(done.Status, ActionStatus::SaveFailed);
    EXPECT_EQ(Player().PlayerStar(), stars);
    EXPECT_EQ(Item(kRoom, kPoolTable)->CurLevel, 0);
  }
  ASSERT_TRUE(done.Allowed());
  EXPECT_EQ(done.Granted.Stars, 1);
  EXPECT_EQ(Player().PlayerStar(), stars + 1);
  EXPECT_EQ(StateStorage::LoadData<std::int64_t>(StarsKey()), stars + 1);

  // Without the star track a level earns none.
  StateStorage::ClearData(StarTrackKey());
  ASSERT_EQ(CFurniturePurchase::Execute(kRoom, kPoolTable).Status, ActionStatus::Done);  // step 1 of 3
  ASSERT_EQ(CFurniturePurchase::Execute(kRoom, kPoolTable).Status, ActionStatus::Done);
  const CActionResult level2 = CFurniturePurchase::Execute(kRoom, kPoolTable);
  ASSERT_TRUE(level2.CompletesLevel);
  EXPECT_EQ(level2.Granted.Stars, 0);
  EXPECT_EQ(Player().PlayerStar(), stars + 1);
}

// The star of a level unlocks the star-track steps it reaches in the same
// save, with what they grant (the extra spins, the letters' timer): the
// store holds the level and the steps together or neither, memory is put
// back with a refused save, and no HUD needs to be up.
struct StepCase {
  const char* name;
  std::int32_t step;  // the step the level's star reaches
};
class StarStep : public PlayerActions, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StarStep, IsUnlockedAndSavedWithTheLevelsStar) {
  Ready();
  StateStorage::SaveData<bool>(StarTrackKey(), true);
  auto& registry = CGameUIManager::GetInstance();
  registry.DestoryGameUIOjbect(GameUIEnum::MainUI);
  Step();
  ASSERT_FALSE(registry.IsGameUIObject(GameUIEnum::MainUI));
  auto& progress = CPlayerController::GetInstance();
  for (std::int32_t id = 1; id < GetParam().step; ++id) ASSERT_TRUE(progress.AddStarUnlockData(id));
  const CStarUnlockData* row = nullptr;
  ASSERT_TRUE(CGameDataMgr::Instance().StarUnlockMgr.GetStarUnlockData(GetParam().step, row));
  const CStarUnlockData step = *row;
  ASSERT_TRUE(Player().ChangePlayerStar(step.Number - 1 - Player().PlayerStar()));

  const CActionResult asked = CFurniturePurchase::Query(kRoom, kPoolTable);
  ASSERT_EQ(asked.Granted.Stars, 1);
  ASSERT_FALSE(asked.Granted.StarSteps.empty());
  EXPECT_EQ(asked.Granted.StarSteps.front(), step.ID);
  EXPECT_FALSE(progress.StarLockIDSet().count(step.ID)) << "the query unlocks nothing";

  const std::set<std::int32_t> locksBefore = progress.StarLockIDSet();
  const std::int32_t spinsBefore = progress.PlayerTurntableCount();
  const bool lettersBefore = progress.PlayerMailTimerRunning();
  const std::string locksKey = fmt::format("_StarLockIDSet_={0}", Player().PlayerID());
  const auto storedLocks = [&] { return StateStorage::LoadData<std::set<std::int32_t>>(locksKey); };
  const auto storedBefore = storedLocks();
  const auto roomBefore = engine::Preferences::GetString(RoomKey());
  CActionResult done;
  for (int failAt = 0; failAt < 30; ++failAt) {
    engine::Preferences::FailWriteAfter(failAt);
    done = CFurniturePurchase::Execute(kRoom, kPoolTable);
    engine::Preferences::FailWriteAfter(-1);
    SCOPED_TRACE(failAt);
    const bool levelStored = engine::Preferences::GetString(RoomKey()) != roomBefore;
    const bool stepStored = storedLocks().count(step.ID) > 0;
    EXPECT_EQ(levelStored, stepStored);
    if (done.Allowed()) break;
    ASSERT_EQ(done.Status, ActionStatus::SaveFailed);
    EXPECT_EQ(storedLocks(), storedBefore);
    EXPECT_EQ(progress.StarLockIDSet(), locksBefore);
    EXPECT_EQ(progress.PlayerTurntableCount(), spinsBefore);
    EXPECT_EQ(progress.PlayerMailTimerRunning(), lettersBefore);
    EXPECT_EQ(CGameMapManager::GetInstance().Economy().StarTrack().NextIndex(), step.ID);
  }
  ASSERT_TRUE(done.Allowed());
  EXPECT_EQ(done.Granted.StarSteps, asked.Granted.StarSteps);
  std::set<std::int32_t> locksAfter = locksBefore;
  locksAfter.insert(done.Granted.StarSteps.begin(), done.Granted.StarSteps.end());
  EXPECT_EQ(progress.StarLockIDSet(), locksAfter);
  EXPECT_EQ(storedLocks(), locksAfter);
  const auto extraSpins = step.UnlockType == StarUnlockType::Turntable ? step.ParameterList.size() : 0u;
  EXPECT_EQ(progress.PlayerTurntableCount(), spinsBefore + static_cast<std::int32_t>(extraSpins));
  if (step.UnlockType == StarUnlockType::LettersFromCitizens) {
    EXPECT_TRUE(progress.PlayerMailTimerRunning());
  }

  // Read back after a restart, the track goes on from there.
  ASSERT_TRUE(Restart());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  EXPECT_EQ(CPlayerController::GetInstance().StarLockIDSet(), locksAfter);
}

const StepCase kStepCases[] = {
    {"TheFirstLock", 1},
    {"TheLetters", static_cast<std::int32_t>(StarUnlockType::LettersFromCitizens)},
    {"TheExtraSpins", static_cast<std::int32_t>(StarUnlockType::Turntable)},
};
INSTANTIATE_TEST_SUITE_P(Purchase, StarStep, ::testing::ValuesIn(kStepCases),
                         [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// A refused step inside a level of several keeps the item's step, also
// after a restart.
TEST_F(PlayerActions, ARefusedStepKeepsTheStepWithinTheLevel) {
  Ready();
  BuildPoolTable();
  ASSERT_EQ(CFurniturePurchase::Execute(kRoom, kPoolTable).Status, ActionStatus::Done);
  ASSERT_EQ(Item(kRoom, kPoolTable)->CurSubLevel, 1);
  const auto properties = Item(kRoom, kPoolTable)->ArticlePropertyDictionary;
  const auto sums = Building(kRoom)->PropertyDictionary();
  for (int failAt : {0, 1}) {
    EXPECT_EQ(WithWriteFailingAfter(failAt, [&] { return CFurniturePurchase::Execute(kRoom, kPoolTable); }).Status,
              ActionStatus::SaveFailed)
        << failAt;
    EXPECT_EQ(Item(kRoom, kPoolTable)->CurLevel, 1);
    EXPECT_EQ(Item(kRoom, kPoolTable)->CurSubLevel, 1);
    EXPECT_EQ(Item(kRoom, kPoolTable)->ArticlePropertyDictionary, properties);
    EXPECT_EQ(Building(kRoom)->PropertyDictionary(), sums);
  }
  ASSERT_TRUE(Restart());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  EXPECT_EQ(Item(kRoom, kPoolTable)->CurLevel, 1);
  EXPECT_EQ(Item(kRoom, kPoolTable)->CurSubLevel, 1);
}

// The step that brings the room to half its levels releases the letter
// waiting for that, in the purchase's own save and without the panel: a
// refused save leaves inbox and store as they were at every step.
TEST_F(PlayerActions, TheLetterARoomsLevelReleasesIsSavedWithTheStep) {
  Ready();
  // The first map level's top levels stop short of half the room.
  CPlayerController::GetInstance().SetMapLevel(2);
  ASSERT_TRUE(Restart());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  TakeCharactersOff();
  Player().ChangePlayerCoin(100000000);
  constexpr std::int32_t kHalfRoomLetter = 12;  // room 104 at 50 percent
  auto& progress = CPlayerController::GetInstance();
  const std::string inboxKey = fmt::format("= MailKey == {0}", Player().PlayerID());
  const auto holds = [&](const std::vector<std::shared_ptr<CPlayerEmailData>>& inbox) {
    return std::any_of(inbox.begin(), inbox.end(), [&](const auto& t) { return t && t->ID() == kHalfRoomLetter; });
  };
  const auto stored = [&] {
    return holds(StateStorage::LoadData<std::vector<std::shared_ptr<CPlayerEmailData>>>(inboxKey));
  };
  const auto half = [&] { return Building(kRoom)->CurBuildingLevel() / Building(kRoom)->MaxBuildingLevel() >= 0.5f; };
  ASSERT_FALSE(holds(progress.PlayerEmailDataList()));
  int steps = 0;
  while (!half() && steps < 200) {
    int next = 0;
    for (const auto& [id, item] : Building(kRoom)->FurnitureDictionary)
      if (CFurniturePurchase::Query(kRoom, id).Allowed()) {
        next = id;
        break;
      }
    ASSERT_NE(next, 0) << "room " << kRoom << " cannot reach half its levels: " << steps << " steps, level "
                       << Building(kRoom)->CurBuildingLevel() << " of " << Building(kRoom)->MaxBuildingLevel();
    const auto inboxBefore = progress.PlayerEmailDataList();
    const auto storedBefore = engine::Preferences::GetString(inboxKey);
    CActionResult done;
    for (int failAt = 0; failAt < 20 && !done.Allowed(); ++failAt) {
      engine::Preferences::FailWriteAfter(failAt);
      done = CFurniturePurchase::Execute(kRoom, next);
      engine::Preferences::FailWriteAfter(-1);
      if (done.Allowed()) break;
      ASSERT_EQ(done.Status, ActionStatus::SaveFailed) << steps << '/' << failAt;
      EXPECT_EQ(progress.PlayerEmailDataList(), inboxBefore) << steps << '/' << failAt;
      EXPECT_EQ(engine::Preferences::GetString(inboxKey), storedBefore) << steps << '/' << failAt;
    }
    ASSERT_TRUE(done.Allowed()) << steps;
    ++steps;
    EXPECT_EQ(holds(progress.PlayerEmailDataList()), half()) << steps;
    EXPECT_EQ(stored(), half()) << steps;
  }
  ASSERT_TRUE(half());
}

// --- the task claim --------------------------------------------------------

TEST_F(PlayerActions, ATaskClaimPaysOnceAndTheNextTaskTakesItsPlace) {
  Ready();
  const CActionResult unfinished = QueryTaskClaim(kBuildPoolTableTask);
  EXPECT_EQ(unfinished.Status, ActionStatus::NotNow);
  EXPECT_EQ(unfinished.Granted.Coins, 400);
  EXPECT_EQ(ExecuteTaskClaim(kBuildPoolTableTask).Status, ActionStatus::NotNow);
  EXPECT_EQ(QueryTaskClaim(999999).Status, ActionStatus::NotFound);

  BuildPoolTable();
  const std::int64_t coins = Player().PlayerCoin();
  const auto tasks = Player().TaskIdList();
  const CActionResult asked = QueryTaskClaim(kBuildPoolTableTask);
  ASSERT_TRUE(asked.Allowed());
  EXPECT_EQ(Player().PlayerCoin(), coins);

  const CActionResult claimed = ExecuteTaskClaim(kBuildPoolTableTask);
  ASSERT_TRUE(claimed.Allowed());
  EXPECT_EQ(claimed.Granted.Coins, 400);
  EXPECT_EQ(Player().PlayerCoin(), coins + 400);
  const auto& now = Player().TaskIdList();
  EXPECT_EQ(std::count(now.begin(), now.end(), kBuildPoolTableTask), 0);
  EXPECT_EQ(now.size(), tasks.size());

  // Executed again, it pays nothing: not from the panel, not directly.
  EXPECT_EQ(ExecuteTaskClaim(kBuildPoolTableTask).Status, ActionStatus::NotNow);
  EXPECT_EQ(Player().PlayerCoin(), coins + 400);
  ASSERT_TRUE(Restart());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  EXPECT_EQ(Player().PlayerCoin(), coins + 400);
  EXPECT_EQ(ExecuteTaskClaim(kBuildPoolTableTask).Status, ActionStatus::NotNow);
}

// A claim whose save the store refuses keeps the task: after a restart the
// task is still there and pays once.
TEST_F(PlayerActions, ARefusedClaimIsClaimedOnceLater) {
  Ready();
  BuildPoolTable();
  const std::int64_t coins = Player().PlayerCoin();
  EXPECT_EQ(WithWriteFailingAfter(0, [&] { return ExecuteTaskClaim(kBuildPoolTableTask); }).Status,
            ActionStatus::SaveFailed);
  // A later coin save writes only what memory holds: no reward.
  Player().ChangePlayerCoin(1);
  ASSERT_TRUE(Restart());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  EXPECT_EQ(Player().PlayerCoin(), coins + 1);
  const auto& tasks = Player().TaskIdList();
  EXPECT_EQ(std::count(tasks.begin(), tasks.end(), kBuildPoolTableTask), 1);
  EXPECT_TRUE(ExecuteTaskClaim(kBuildPoolTableTask).Allowed());
  EXPECT_EQ(Player().PlayerCoin(), coins + 401);
  EXPECT_EQ(ExecuteTaskClaim(kBuildPoolTableTask).Status, ActionStatus::NotNow);
}

// --- room build and map unlock ------------------------------------------------

TEST_F(PlayerActions, RoomBuildQueryAndExecute) {
  Ready();
  const CActionResult asked = QueryRoomBuild(200);
  ASSERT_TRUE(asked.Allowed());
  EXPECT_GT(asked.Price, 0);
  EXPECT_EQ(QueryRoomBuild(kRoom).Status, ActionStatus::NotNow);  // standing already
  EXPECT_EQ(QueryRoomBuild(999).Status, ActionStatus::NotFound);

  const std::int64_t coins = Player().PlayerCoin();
  const CActionResult built = ExecuteRoomBuild(200);
  ASSERT_TRUE(built.Allowed());
  EXPECT_EQ(Player().PlayerCoin(), coins - asked.Price);
  ASSERT_NE(Building(200), nullptr);
  EXPECT_TRUE(Building(200)->GetBuindingObject().IsValid());
  EXPECT_EQ(ExecuteRoomBuild(200).Status, ActionStatus::NotNow);
  EXPECT_EQ(Player().PlayerCoin(), coins - asked.Price);

  ASSERT_TRUE(Restart());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  ASSERT_NE(Building(200), nullptr);
  EXPECT_TRUE(Building(200)->GetBuindingObject().IsValid());
  EXPECT_EQ(Player().PlayerCoin(), coins - asked.Price);

  Player().ChangePlayerCoin(-Player().PlayerCoin());
  EXPECT_EQ(QueryRoomBuild(108).Status, ActionStatus::TooFew);
  EXPECT_EQ(ExecuteRoomBuild(108).Status, ActionStatus::TooFew);
}

TEST_F(PlayerActions, MapUnlockQueryExecuteAndItsTask) {
  Ready();
  const CMapData* two = MapRow(2);
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(QueryMapUnlock(*two).Status, ActionStatus::StarLocked);
  Player().ChangePlayerStar(two->StarConditon);
  const CActionResult asked = QueryMapUnlock(*two);
  ASSERT_TRUE(asked.Allowed());
  EXPECT_EQ(asked.Price, two->LockConditon);

  const std::int64_t coins = Player().PlayerCoin();
  ASSERT_TRUE(ExecuteMapUnlock(*two).Allowed());
  EXPECT_EQ(Player().PlayerCoin(), coins - two->LockConditon);
  EXPECT_EQ(CPlayerController::GetInstance().MapLevel(), 2);
  EXPECT_EQ(ExecuteMapUnlock(*two).Status, ActionStatus::NotNow);
  EXPECT_EQ(Player().PlayerCoin(), coins - two->LockConditon);

  // The map task counts from the level reached, on the map still played.
  const CTaskData* task = nullptr;
  ASSERT_TRUE(CGameDataMgr::Instance().TaskDataMgr.GetTaskData(1024, task));
  std::int32_t progress = 0;
  CGameMapManager::GetInstance().CheckGameTaskState(*task, progress);
  EXPECT_EQ(progress, 1);
}

// --- the end of the first tutorial -------------------------------------------

// The key, the map and the player data land together: a write refused after
// the key's leaves no key, and the tutorial's end can be saved again.
TEST_F(PlayerActions, TheTutorialsEndIsOneSave) {
  BootIntoGame();
  TakeCharactersOff();
  ASSERT_FALSE(Player().TutorialDone());
  ASSERT_FALSE(Player().TaskIdList().empty());
  const Memory before = Now();
  for (int failAt : {1, 2, 5}) {
    EXPECT_EQ(WithWriteFailingAfter(failAt, [&] { return ExecuteTutorialEnd(); }).Status, ActionStatus::SaveFailed)
        << failAt;
    EXPECT_FALSE(StateStorage::HasKey(Player().GuideKey())) << failAt;
    EXPECT_FALSE(Player().TutorialDone());
    EXPECT_EQ(Now(), before);
  }
  ASSERT_TRUE(ExecuteTutorialEnd().Allowed());
  EXPECT_TRUE(Player().TutorialDone());
  const auto tasks = Player().TaskIdList();
  EXPECT_EQ(StateStorage::LoadData<std::vector<std::uint16_t>>(fmt::format("{0}Taks101", Player().PlayerID())), tasks);
  ASSERT_TRUE(Restart());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  EXPECT_EQ(Player().TaskIdList(), tasks);
  EXPECT_EQ(Player().PlayerCoin(), before.Coins);
}

// A save damaged before the end was one save (the key without a task list)
// mends itself: the first tasks are drawn again and saved.
TEST_F(PlayerActions, AStartWithTheKeyAndNoTasksDrawsTheFirstTasks) {
  BootIntoGame();
  FinishTutorial();
  ASSERT_TRUE(Player().SavePlayerData());
  const auto first = Player().TaskIdList();
  ASSERT_EQ(first.size(), 3u);
  const std::string tasksKey = fmt::format("{0}Taks101", Player().PlayerID());
  StateStorage::ClearData(tasksKey);
  ASSERT_TRUE(Restart());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  EXPECT_TRUE(Player().TutorialDone());
  EXPECT_EQ(Player().TaskIdList(), first);
  EXPECT_EQ(StateStorage::LoadData<std::vector<std::uint16_t>>(tasksKey), first);
  EXPECT_TRUE(Logged("the first tasks are drawn again"));
}

}  // namespace

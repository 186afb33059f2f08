// The map manager on the booted map 101: which buildings load, build and
// get a lock icon, the revenue, task progress over buildings, the fountain
// and the map save.
#include <gtest/gtest.h>

#include <chrono>

#include <fmt/format.h>

#include "wiring/game_controller.h"
#include "data/map_data.h"
#include "data/task_data_mgr.h"
#include "engine/prefs/preferences.h"
#include "engine/time/time.h"
#include "simulation/building_path_manager.h"
#include "simulation/garage.h"
#include "support/booted_station_fixture.h"

namespace {

using P = ArticlePropertyType_Enum;
const std::string kBuiltList = "18888**101";

class MapManager : public StationFixture {
 protected:
  void TearDown() override {
    engine::Clock::ResetSource();
    StationFixture::TearDown();
  }
  static engine::Object* LockOf(int id) {
    return BuildingRoot()->Find(fmt::format("{0}/EffectLock", id)).Get();
  }
  static std::vector<std::int32_t> BuiltList() { return StateStorage::LoadData<std::vector<std::int32_t>>(kBuiltList); }
  static bool Contains(const std::vector<std::int32_t>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  }
};

TEST_F(MapManager, DefaultRoomsAreBuiltAndBuildSitesGetOneLockIcon) {
  BootIntoGame();
  // Level 1 of map 101: six rooms stand, 200 and 108 can be built, 107 comes later.
  for (int id : {200, 108}) {
    engine::Object* lock = LockOf(id);
    ASSERT_NE(lock, nullptr) << id;
    EXPECT_EQ(lock->tag(), "BuildLockIcon");
    ASSERT_EQ(lock->childCount(), 1u) << id;
    EXPECT_EQ(lock->child(0)->name(), "LockIcon");
    EXPECT_EQ(Building(id), nullptr);
  }
  EXPECT_EQ(LockOf(107)->tag(), "Untagged");
  EXPECT_EQ(LockOf(107)->childCount(), 0u);
  // A second call adds no second icon.
  EXPECT_FALSE(Map().LoadLockBuildingIocn(200));
  EXPECT_EQ(LockOf(200)->childCount(), 1u);
  // The built list is written at once, before the tutorial is done.
  EXPECT_FALSE(StateStorage::HasKey(Player().GuideKey()));
  auto built = BuiltList();
  EXPECT_EQ(built.size(), 6u);
  EXPECT_FALSE(Contains(built, 200));
  // The floor and its fountain coin, the born points.
  ASSERT_TRUE(Map().FountainMoneyTransform());
  EXPECT_EQ(Map().FountainMoneyTransform().Get()->tag(), "Money");
  EXPECT_EQ(CBuildingPathManager::GetInstance().SpawnPointTransformList.size(), 2u);
  EXPECT_EQ(CBuildingPathManager::GetInstance().SpawnPointInsideMapTransformList.size(), 3u);
  EXPECT_TRUE(CBuildingPathManager::GetInstance().BuildingPathDictionary.at(101));
}

TEST_F(MapManager, BuildingALockedRoomRemovesItsLockSavesTheListAndRaisesTheRevenue) {
  BootIntoGame();
  const std::int64_t before = Map().CalculationGameRevenue();
  Map().LoadGameBuilding(200, true);
  Step();
  EXPECT_EQ(LockOf(200), nullptr);
  ASSERT_NE(Building(200), nullptr);
  EXPECT_EQ(Building(200)->GetBuindingObject().Get()->tag(), "Building");
  EXPECT_TRUE(Contains(BuiltList(), 200));
  EXPECT_GT(Map().CalculationGameRevenue(), before);
  // A second build of the same room adds nothing.
  const std::int64_t after = Map().CalculationGameRevenue();
  Map().LoadGameBuilding(200, true);
  EXPECT_EQ(Map().CalculationGameRevenue(), after);
  EXPECT_EQ(BuildingRoot()->Find("200").Get()->childCount(), 1u);
}

TEST_F(MapManager, ASavedListDecidesWhichRoomsLoadAndUnknownIdsAreSkipped) {
  BootIntoGame();
  FinishTutorial();
  StateStorage::SaveData(kBuiltList, std::vector<std::int32_t>{101, 102, 103, 104, 105, 106, 200, 77});
  CGameController::GetInstance().LoadGameMap();  // a map change: everything again from the save
  ASSERT_TRUE(StepUntil([&] { return Building(200) != nullptr && InGame(); }));
  EXPECT_TRUE(Building(200)->GetBuindingObject());  // from the lock list, now built
  EXPECT_EQ(LockOf(200), nullptr);
  EXPECT_EQ(Building(77), nullptr);
  EXPECT_TRUE(Logged("建筑表ID = 77查找失败!!!"));
}

TEST_F(MapManager, AnUnreadableSaveIsKeptAsideAndTheStationStartsAnew) {
  BootIntoGame();
  FinishTutorial();
  engine::Preferences::SetString(kBuiltList, "<ArrayOfInt><int>10");
  engine::Preferences::SetString("18888=104", "not a list");
  CGameController::GetInstance().LoadGameMap();
  ASSERT_TRUE(StepUntil([&] { return Building(104) != nullptr && InGame(); }));
  EXPECT_EQ(engine::Preferences::GetString(kBuiltList + "#unreadable"), "<ArrayOfInt><int>10");
  EXPECT_EQ(engine::Preferences::GetString("18888=104#unreadable"), "not a list");
  EXPECT_TRUE(Logged("is kept under"));
  // The defaults stand and are saved in readable form again.
  EXPECT_EQ(BuiltList().size(), 6u);
  EXPECT_EQ(Item(104, 4100)->CurLevel, 1);
  EXPECT_EQ(StateStorage::LoadData<std::vector<CFurniture>>("18888=104").size(), 2u);
}

TEST_F(MapManager, RevenueIsRoundedOnceOverTheSum) {
  BootIntoGame();
  auto revenueOf = [&](std::vector<float> incomes) {
    Map().DestoryGame();
    int id = 900;
    for (float v : incomes) {
      auto b = std::make_unique<CBuildingBase>();
      b->CurPropertyDictionary[P::MoneyType] = v;
      Map().BuildingDictionary.emplace_back(id++, std::move(b));
    }
    Map().BuildingDictionary.emplace_back(id, std::make_unique<CBuildingBase>());  // no income key
    return Map().CalculationGameRevenue();
  };
  EXPECT_EQ(revenueOf({10, 2.5f}), 13);
  EXPECT_EQ(revenueOf({0.3f, 0.3f, 0.3f, 0.3f, 0.3f}), 2);  // rounding each would give 0
  EXPECT_EQ(revenueOf({}), 0);
  // The dog adds 0.2 to the income rate: 12.5 x 1.2 = 15.
  StateStorage::SaveData<bool>("DogState - 18888", true);
  EXPECT_EQ(revenueOf({10, 2.5f}), 15);

  // The listeners hear the value.
  revenueOf({7});
  std::vector<std::int64_t> told;
  ListenerToken token = Map().GameRevenueUpdateAction().Add([&](std::int64_t r) { told.push_back(r); });
  Map().CalculationGameRevenue();
  EXPECT_EQ(told, (std::vector<std::int64_t>{8}));  // 7 x 1.2 = 8.4
}

TEST_F(MapManager, TaskProgressByTaskType) {
  BootIntoGame();
  Map().LoadGameBuilding(200, true);  // a second room of type 5 (lounges)
  Building(104)->fCurBuildingLevel = 3;
  Building(104)->fMaxBuildingLevel = 10;
  Building(200)->fCurBuildingLevel = 2;
  Building(200)->fMaxBuildingLevel = 10;
  StateStorage::SaveData<int>("-AttendanceCount-18888", 7);
  struct Case {
    TaskType_Enum type;
    int buildType, objectId, objectParam;
    int progress;
  };
  const Case cases[] = {
      {TaskType_Enum::ObjectUpgrade, 5, 41, 1, 1},     // the sofa is at level 1
      {TaskType_Enum::ObjectUpgrade, 5, 41, 2, 0},
      {TaskType_Enum::ObjectUpgrade, 4, 61, 1, 1},     // one of the two showers is built
      {TaskType_Enum::UnlockBuildings, 5, 200, 0, 2},  // lounge and training ground
      {TaskType_Enum::UnlockBuildings, 9, 108, 0, 0},
      {TaskType_Enum::UnlockMap, 0, 0, 1, 1},          // map level 1 is the current one
      {TaskType_Enum::UnlockMap, 0, 0, 2, 0},
      {TaskType_Enum::AttendanceCount, 1, 0, 0, 7},    // the garage's saved trips
      {TaskType_Enum::UnlockProgress, 5, 0, 0, 25},    // (3 + 2) of (10 + 10)
      {TaskType_Enum::UnlockProgress, 8, 0, 0, 0},     // no building of the type
      {TaskType_Enum::RecruitingStaff, 5, 0, 0, 0},
      {TaskType_Enum::CompleteEvent, 5, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " building type " << c.buildType);
    CTaskData task;
    task.Type = c.type;
    task.BuildType = c.buildType;
    task.ObjectID = c.objectId;
    task.ObjectParam = c.objectParam;
    std::int32_t progress = -1;
    EXPECT_EQ(Map().CheckGameTaskState(task, progress), c.progress != 0);
    EXPECT_EQ(progress, c.progress);
  }
  auto* garage = dynamic_cast<CGarage*>(Building(101));
  ASSERT_NE(garage, nullptr);
  EXPECT_EQ(garage->GarageAttendanceCount(), 7);  // loaded by the count
  Building(104)->fMaxBuildingLevel = 0;
  Building(200)->fMaxBuildingLevel = 0;
  CTaskData progress;
  progress.Type = TaskType_Enum::UnlockProgress;
  progress.BuildType = 5;
  std::int32_t value = -1;
  EXPECT_FALSE(Map().CheckGameTaskState(progress, value));
  EXPECT_EQ(value, 0);
}

// A map task counts once the player's map level has reached it, also past
// it; the garages of one type share one trip counter, which counts once.
TEST_F(MapManager, MapTasksCountFromTheirLevelOnAndSharedTripsCountOnce) {
  BootIntoGame();
  CPlayerController::GetInstance().SetMapLevel(3);
  for (const auto& [param, progress] : {std::pair{1, 1}, {2, 1}, {3, 1}, {4, 0}}) {
    CTaskData task;
    task.Type = TaskType_Enum::UnlockMap;
    task.ObjectParam = param;
    std::int32_t value = -1;
    Map().CheckGameTaskState(task, value);
    EXPECT_EQ(value, progress) << "a task for map level " << param << " at level 3";
  }

  auto second = std::make_unique<CGarage>(BuildingType_Enum::GarageType);
  second->CurBuildingData = Building(101)->BuildingData();
  Map().BuildingDictionary.emplace_back(9101, std::move(second));
  StateStorage::SaveData<int>("-AttendanceCount-18888", 4);
  CTaskData trips;
  trips.Type = TaskType_Enum::AttendanceCount;
  trips.BuildType = 1;
  std::int32_t value = -1;
  EXPECT_TRUE(Map().CheckGameTaskState(trips, value));
  EXPECT_EQ(value, 4);
  for (int id : {101, 9101}) {
    auto* garage = dynamic_cast<CGarage*>(Building(id));
    ASSERT_NE(garage, nullptr);
    EXPECT_EQ(garage->GarageAttendanceCount(), 4) << id;  // each reloaded the shared count
  }
}

TEST_F(MapManager, TheFountainFillsToItsCapAndPaysWhatItHolds) {
  BootIntoGame();
  // Wait for a tick, then count from 1.
  const std::uint32_t start = Map().FountainMoney();
  ASSERT_TRUE(StepUntil([&] { return Map().FountainMoney() != start; }, 40));
  Map().SetFountainMoney(1);
  StepSeconds(10);
  EXPECT_EQ(Map().FountainMoney(), 11u);
  StepSeconds(200);
  EXPECT_EQ(Map().FountainMoney(), 200u);

  auto now = std::chrono::system_clock::now() + std::chrono::hours(1);
  engine::Clock::SetSource([&] { return now; });
  const std::int64_t coins = Player().PlayerCoin();
  const glm::vec3 at = Map().FountainMoneyTransform().Get()->position();
  Map().ReceiveFountainMoney(at);
  EXPECT_EQ(Player().PlayerCoin(), coins + 200);
  EXPECT_EQ(Map().FountainMoney(), 0u);
  // A second tap within 0.3 s pays nothing; after 0.3 s an empty fountain pays 1.
  now += std::chrono::milliseconds(200);
  Map().ReceiveFountainMoney(at);
  EXPECT_EQ(Player().PlayerCoin(), coins + 200);
  now += std::chrono::milliseconds(150);
  Map().ReceiveFountainMoney(at);
  EXPECT_EQ(Player().PlayerCoin(), coins + 201);
  // The coin pops out and is gone after its bounce.
  EXPECT_TRUE(BuildingRoot()->Find("money"));
  StepSeconds(1);
  EXPECT_FALSE(BuildingRoot()->Find("money"));
}

TEST_F(MapManager, TheMapSaveWaitsForTheTutorialAndTheTeardownDropsTheStation) {
  BootIntoGame();
  StateStorage::ClearData(kBuiltList);
  Map().SaveMapData();
  EXPECT_FALSE(StateStorage::HasKey(kBuiltList));
  EXPECT_FALSE(StateStorage::HasKey("18888=101"));
  FinishTutorial();
  Map().SaveMapData();
  EXPECT_EQ(BuiltList().size(), 6u);
  EXPECT_TRUE(StateStorage::HasKey("18888=101"));

  std::vector<ConstructData> snapshot;
  Map().GetAllBuildingFurnituer(snapshot);
  ASSERT_EQ(snapshot.size(), 6u);
  EXPECT_EQ(snapshot[0].nCstId, 101);
  EXPECT_EQ(snapshot[0].WidgetDataMap, (std::map<std::uint16_t, std::uint8_t>{{1100, 1}}));

  int told = 0;
  ListenerToken token = Map().GameRevenueUpdateAction().Add([&](std::int64_t) { ++told; });
  Map().DestoryGame();
  EXPECT_TRUE(Map().BuildingDictionary.empty());
  Map().CalculationGameRevenue();
  EXPECT_EQ(told, 0);
}

TEST_F(MapManager, LoadingAMapDropsTheCurrencyListeners) {
  BootIntoGame();
  std::vector<std::int64_t> told;
  ListenerToken coins = Player().AddListenerPlayerCoinAction([&](std::int64_t v) { told.push_back(v); });
  ListenerToken stars = Player().AddListenerPlayerStarAction([&](std::int64_t v) { told.push_back(v); });
  told.clear();
  Map().LoadMapData(101);  // with a saved building list, too
  Player().ChangePlayerCoin(10);
  Player().ChangePlayerStar(1);
  StepSeconds(0.5f);
  EXPECT_TRUE(told.empty());
}

TEST_F(MapManager, EffectsMoveUnderTheAnchorsEffectPoint) {
  BootIntoGame();
  CFurniture* sofa = Item(104, 4100);
  Map().PlayerBuildingEffect(sofa->ParentRootTransform, true);
  engine::Object* point = sofa->ParentRootTransform.Find("EffectPoint").Get();
  ASSERT_EQ(point->childCount(), 1u);
  EXPECT_EQ(point->child(0)->name(), "EffectLevelUp");
  EXPECT_TRUE(point->child(0)->activeSelf());
  engine::ObjectHandle dogHouse = BuildingRoot()->Find("DogHouse");
  Map().PlayerBuildingEffect(dogHouse, false);
  EXPECT_EQ(dogHouse.Find("EffectPoint").Get()->child(0)->name(), "Effect_smoke");
}

}  // namespace

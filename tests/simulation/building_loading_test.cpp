// Where a building's items come from when the map loads, how they hang in
// the model and what a new game's station holds.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "data/map_data.h"
#include "data/task_data_mgr.h"
#include "simulation/player_manager.h"
#include "support/booted_station_fixture.h"

namespace {

// The helpers plant the two sources a building can load its items from: a saved list under the
// building's storage key, and an entry in the player's map data.
class BuildingLoading : public StationFixture {
 protected:
  static std::string ItemsKey(int building) { return fmt::format("18888={0}", building); }
  // The maximum is left at 0 by default, so a 15 found after loading was filled in by the load and
  // did not come from the save.
  static CFurniture Saved(int id, int level, int subLevel, int maxLevel = 0) {
    CFurniture f;
    f.ID = id;
    f.CurLevel = level;
    f.CurSubLevel = subLevel;
    f.MaxLevel = maxLevel;
    return f;
  }
  // The entry is keyed by the id narrowed to a byte, so only ids up to 255 can be used here. An
  // entry already there for the building is replaced whole.
  static void SetSnapshot(int building, std::map<std::uint16_t, std::uint8_t> items) {
    auto c = std::make_shared<ConstructData>();
    c->nCstId = static_cast<std::uint8_t>(building);
    c->WidgetDataMap = std::move(items);
    Player().CurMapData.CstDataMap[c->nCstId] = c;
  }
};

TEST_F(BuildingLoading, ItemsComeFromTheSaveElseTheSnapshotElseNothing) {
  BootIntoGame();
  struct Level {
    int id, level, subLevel, maxLevel;
  };
  struct Case {
    const char* what;
    std::vector<CFurniture> saved;  // empty: no saved list
    std::map<std::uint16_t, std::uint8_t> snapshot;
    std::vector<Level> expected;
  };
  // Each case gives the saved list, the snapshot and the items expected after the load. In the
  // clamping case 4100 is saved at level 20 step 2 and loads as 15 step 0; 4200 sits exactly at 15
  // and still loses its 3 steps; the negative 4300 is raised to 0. A snapshot holds one byte per
  // item, so it carries no steps.
  const Case cases[] = {
      {"a saved list wins over the snapshot",
       {Saved(4100, 3, 2), Saved(4200, 1, 0)},
       {{4100, 9}, {4300, 4}},
       {{4100, 3, 2, 15}, {4200, 1, 0, 15}}},
      {"saved levels above the table's maximum are clamped, and the steps dropped",
       {Saved(4100, 20, 2), Saved(4200, 15, 3), Saved(4300, -2, -1)},
       {},
       {{4100, 15, 0, 15}, {4200, 15, 0, 15}, {4300, 0, 0, 15}}},
      {"a saved item of a kind without rows is not loaded",
       {Saved(9900, 1, 0), Saved(4100, 2, 1)},
       {},
       {{4100, 2, 1, 15}}},
      {"without a saved list the snapshot gives the levels (clamped), no maximum yet",
       {},
       {{4100, 5}, {4300, 200}, {9900, 1}},
       {{4100, 5, 0, 0}, {4300, 15, 0, 0}}},
      {"with neither the building starts without items", {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Storage and the player's map data outlive a pass of the loop, so both are emptied first. A
    // saved list left from an earlier case would win over the snapshot of a later one.
    StateStorage::ClearData(ItemsKey(104));
    if (!c.saved.empty()) StateStorage::SaveData(ItemsKey(104), c.saved);
    Player().CurMapData.CstDataMap.clear();
    if (!c.snapshot.empty()) SetSnapshot(104, c.snapshot);
    // A bare building is loaded instead of the station's own room 104, so nothing the boot created
    // is counted.
    CBuildingBase b;
    b.LoadBuildingData(104);
    // The count catches what the lookups below cannot: an item that should have been skipped, such
    // as 9900, would make the dictionary one larger.
    ASSERT_EQ(b.FurnitureDictionary.size(), c.expected.size());
    for (const Level& e : c.expected) {
      CFurniture* f = nullptr;
      ASSERT_TRUE(b.GetFurniture(e.id, f)) << e.id;
      EXPECT_EQ(f->CurLevel, e.level) << e.id;
      EXPECT_EQ(f->CurSubLevel, e.subLevel) << e.id;
      EXPECT_EQ(f->MaxLevel, e.maxLevel) << e.id;
    }
  }
  Player().CurMapData.CstDataMap.clear();
}

TEST_F(BuildingLoading, ANewGameBuildsTheDefaultRoomsWithTheirFurniture) {
  BootIntoGame();
  for (int id : {101, 102, 103, 104, 105, 106}) {
    CBuildingBase* b = Building(id);
    ASSERT_NE(b, nullptr) << id;
    engine::Object* model = b->GetBuindingObject().Get();
    ASSERT_NE(model, nullptr) << id;
    EXPECT_EQ(model->tag(), "Building");
    // The model hangs under a map object named after the building's id, which is how the room is
    // told from its neighbours.
    EXPECT_EQ(model->parentObject()->name(), std::to_string(id));
  }
  // Default items start at level 1 with their model; optional ones at 0 with none.
  struct Expect {
    int building, item, level;
    const char* anchor;
  };
  // Anchor paths are relative to the building's model. Items 6100 and 6101 share the anchor 61 and
  // therefore hang at its children 1 and 2, while the other items listed hang directly at their
  // anchor.
  const Expect items[] = {
      {101, 1100, 1, "ObjPointRoot/11"}, {101, 1200, 0, "ObjPointRoot/12"},
      {104, 4100, 1, "ObjPointRoot/41"}, {104, 4200, 0, "ObjPointRoot/42"},
      {106, 6100, 1, "ObjPointRoot/61/1"}, {106, 6101, 0, "ObjPointRoot/61/2"}, {106, 6300, 0, "ObjPointRoot/63"},
  };
  for (const Expect& e : items) {
    SCOPED_TRACE(e.item);
    CFurniture* f = Item(e.building, e.item);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->CurLevel, e.level);
    EXPECT_EQ(f->MaxLevel, 15);
    EXPECT_TRUE(f->bPropertyState);
    // The answer is true for an item still at level 0 and false for a built one, so it must not be
    // read as "has a model".
    EXPECT_EQ(f->IsExistState(), e.level == 0);
    engine::ObjectHandle anchor = Building(e.building)->GetBuindingObject().Find(e.anchor);
    EXPECT_EQ(f->ParentRootTransform, anchor);
    if (e.level == 0) {
      // An unbuilt item earns nothing, but its money entry has to be present: at() throws on a
      // missing key.
      EXPECT_FLOAT_EQ(f->ArticlePropertyDictionary.at(ArticlePropertyType_Enum::MoneyType), 0.0f);
    }
  }
  // Items of a higher map level are not created at level 1.
  EXPECT_EQ(Item(101, 1300), nullptr);
  // Items 1300 and 4300 are absent altogether, unlike 1200 and 4200, which exist at level 0.
  EXPECT_EQ(Item(104, 4300), nullptr);
  // The level sums count the created items: garage 11 at 1, 12 at 0.
  EXPECT_FLOAT_EQ(Building(101)->fCurBuildingLevel, 1.0f);
  // The two created items have a maximum of 15 each, 15 + 15 = 30; the absent 1300 adds nothing.
  EXPECT_FLOAT_EQ(Building(101)->fMaxBuildingLevel, 30.0f);
  // The shipped economy: 89 coins per game hour at the start.
  EXPECT_EQ(Map().CalculationGameRevenue(), 89);
  // The two log texts report a parent node that was not found and a missing prefab. Checking the
  // log covers the items that the table above does not list.
  EXPECT_FALSE(Logged("父节点查找不到"));
  EXPECT_FALSE(Logged("prefab资源丢失"));
}

TEST_F(BuildingLoading, ItemsAreSavedOnlyOnceTheTutorialIsDone) {
  BootIntoGame();
  EXPECT_FALSE(StateStorage::HasKey(ItemsKey(104)));
  // Saving during the tutorial is accepted as a call but leaves no key behind.
  Building(104)->SaveBuildingData();
  EXPECT_FALSE(StateStorage::HasKey(ItemsKey(104)));
  FinishTutorial();
  Building(104)->SaveBuildingData();
  auto saved = StateStorage::LoadData<std::vector<CFurniture>>(ItemsKey(104));
  // The list holds 4100 and also 4200, which is still at level 0: unbuilt items are saved too.
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0].ID, 4100);
  EXPECT_EQ(saved[0].CurLevel, 1);
  EXPECT_EQ(saved[0].MaxLevel, 15);
}

TEST_F(BuildingLoading, TheStationComesBackFromItsSave) {
  BootIntoGame();
  // The tutorial has to be finished before saving, or nothing would be written for the restart to
  // read.
  FinishTutorial();
  CFurniture* sofa = Item(104, 4100);
  sofa->CurLevel = 4;
  sofa->CurSubLevel = 2;
  Map().SaveMapData();
  // This is read after the sofa's fields were changed but is still lower than the revenue after
  // the restart: writing the level alone does not bring the income up to date, loading the item
  // does.
  const std::int64_t before = Map().CalculationGameRevenue();
  ASSERT_TRUE(Restart());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  // The item is looked up again because the pointer from before the restart belongs to the station
  // that was torn down.
  sofa = Item(104, 4100);
  ASSERT_NE(sofa, nullptr);
  EXPECT_EQ(sofa->CurLevel, 4);
  EXPECT_EQ(sofa->CurSubLevel, 2);
  EXPECT_GT(Map().CalculationGameRevenue(), before);
}

TEST_F(BuildingLoading, ItemsAskForTheirStaffOnce) {
  BootIntoGame();
  auto& players = CPlayerManager::GetInstance();
  std::vector<CPlayerBase*> workers, crew;
  players.GetPlayer(RoleType_Enum::WorkerType, workers);
  ASSERT_EQ(workers.size(), 2u);  // the hotline operator and the cook
  for (CPlayerBase* w : workers) {
    // Workers stand at their item's StaffSlot.
    ASSERT_TRUE(w->PlayerObject());
    EXPECT_EQ(w->PlayerObject().Get()->parentObject()->name(), "StaffSlot");
  }
  // The truck's crew comes through the spawn queue, one per timer second.
  StepSeconds(6);
  players.GetPlayer(RoleType_Enum::FiremanType, crew);
  EXPECT_EQ(crew.size(), 4u);
  for (CPlayerBase* f : crew) EXPECT_EQ(f->PlayerData().RoleID(), 1);
  EXPECT_TRUE(Building(101)->CurPreCreatedFurnitureIDSet.empty());
  std::vector<std::uint32_t> registered;
  // With -1 as the item id the query returns all four of the crew.
  Building(101)->GetBuildingPlayer(-1, registered);
  EXPECT_EQ(registered.size(), 4u);

  // A rebuilt model asks for nobody.
  const std::size_t alive = players.AliveDictionary().size();
  CFurniture* desk = Item(102, 2100);
  desk->Create("HotlineDesk");
  EXPECT_EQ(players.AliveDictionary().size(), alive);

  // Without its StaffSlot the worker is left out, with a log line.
  Step();
  // The slot is removed at once, so the request made next in the same frame already finds it gone.
  engine::World::Get().DestroyImmediate(desk->ParentRootTransform.Find("StaffSlot"));
  Building(102)->AddPreCreatedFurnitureID(2100);
  EXPECT_EQ(players.AliveDictionary().size(), alive);
  EXPECT_TRUE(Logged("no StaffSlot"));
}

TEST_F(BuildingLoading, ItemQueriesByKindAndByPlayer) {
  BootIntoGame();
  CBuildingBase* shower = Building(106);
  std::vector<CFurniture*> built;
  EXPECT_TRUE(shower->GetInteractiveFurnitureList(61, built));
  ASSERT_EQ(built.size(), 1u);  // 6101 is not built
  EXPECT_EQ(built[0]->ID, 6100);
  // The vector from the first query is passed in again and still ends with one entry, so finds do
  // not pile up across calls.
  EXPECT_TRUE(shower->GetInteractiveFurnitureList({{63, 0}, {61, 1}}, built));
  EXPECT_EQ(built.size(), 1u);

  // ObjectID names the item kind and ObjectParam the level wanted. Of 6100 at level 1 and 6101 at
  // level 0 one qualifies, hence a count of 1.
  CTaskData task;
  task.ObjectID = 61;
  task.ObjectParam = 1;
  int count = 0;
  EXPECT_TRUE(shower->CheckGameTaskState(task, count));
  EXPECT_EQ(count, 1);
  EXPECT_TRUE(shower->CheckGameTaskState(task));  // 6101 is still below level 1

  CFurniture* item = nullptr;
  EXPECT_FALSE(shower->GetBuildingFurnitureByPlayer(7, item));
  EXPECT_EQ(item, nullptr);
  // One registration serves both directions: from the player to the item and from the item to the
  // player.
  shower->AddBuildingPlayerData(7, 6100);
  EXPECT_TRUE(shower->GetBuildingFurnitureByPlayer(7, item));
  EXPECT_EQ(item->ID, 6100);
  std::uint32_t player = 0;
  EXPECT_TRUE(shower->GetBuildingPlayerByFurniture(6100, player));
  EXPECT_EQ(player, 7u);
  shower->AddBuildingPlayerData(8, 9999);  // an item the building does not have
  EXPECT_FALSE(shower->GetBuildingFurnitureByPlayer(8, item));

  ConstructData export_;
  shower->GetAllDefaultFurnituer(export_);
  // Only built items are exported; 6101 and 6300 at level 0 are left out. The result has the same
  // shape as the snapshot a building can load from.
  EXPECT_EQ(export_.WidgetDataMap, (std::map<std::uint16_t, std::uint8_t>{{6100, 1}}));
}

}  // namespace

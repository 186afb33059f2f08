// Maps, buildings with the furniture numbering and the obstacle index,
// objects, roles and role models.
#include <gtest/gtest.h>

#include "data/game_data_mgr.h"
#include "table_test_support.h"

namespace {

// 23 cells: id, name, icon, icon prefab, lock, models, default items,
// buyable items, need, money, actiontype, queue, type, kind, time, unlock,
// attributes, tag, cars, pcc, flow, limit, describe.
std::string Building(const std::string& id, const std::string& models, const std::string& dflt, const std::string& buy,
                     const std::string& queue = "", const std::string& type = "5", const std::string& attrs = "",
                     const std::string& cars = "", const std::string& pcc = "2", const std::string& flow = "0.5") {
  // Arguments are pasted in unquoted, so a comma inside one would shift every later cell. Kind 2,
  // time 3.5 and limit 500 are fixed here, and tests below rely on them.
  return id + ",名称,icon,,lock," + models + "," + dflt + "," + buy + ",0,100,1," + queue + "," + type +
         ",2,3.5,,"+ attrs + ",Building," + cars + "," + pcc + "," + flow + ",500,描述";
}

// 22 cells: id, name, level, sub level, diamond, money, wood, model, icon,
// aname, aicon, attributes, start, end, role, role start, role end, event
// type, object type, time ui, shadow, describe.
std::string Object(const std::string& id, const std::string& level, const std::string& attrs = "1#2",
                   const std::string& role = "") {
  // Sub level 3, money 100 and the True of the time ui cell are fixed for every row. Counted from
  // zero, the attributes are column 11 and the role is column 14, the numbers the error test
  // expects.
  return id + ",物件," + level + ",3,0,100,0,Model,Icon,,," + attrs + ",Sit|bool|true,Sit|bool|false," + role +
         ",,,1,0,True,,描述";
}

// An instance id is the object id times 100 plus a running count that the default column starts
// and the buyable column continues. Object 12 appears twice in the defaults and once more as
// buyable, so it gets 1200, 1201 and then 1202. The bundle holds only this table, so LoadAllCsv
// also has to cope with the others being absent.
TEST(BuildingTable, FurnitureInstancesAreNumberedPerObjectOverBothColumns) {
  CsvBundleScope scope({{"BuidingCsv.txt", WithHeaders({Building("104", "M1|M2|M3", "12|12|13", "12|14")})}});
  CGameDataMgr::Instance().LoadAllCsv();
  const CBuildingData* b = nullptr;
  ASSERT_TRUE(CGameDataMgr::Instance().BuildingDataMgr.GetBuidingData(104, b));
  std::vector<int> ids;
  for (const auto& item : b->DefaultObjectIDList) ids.push_back(item.ID);
  EXPECT_EQ(ids, (std::vector<int>{1200, 1201, 1300}));
  ids.clear();
  for (const auto& item : b->ObjectIDList) ids.push_back(item.ID);
  EXPECT_EQ(ids, (std::vector<int>{1202, 1400}));
  // The dictionary keeps the last number handed out, not the count: three instances of object 12
  // leave 2, and a single instance leaves 0.
  EXPECT_EQ(b->ObjectIDDictionary.at(12), 2);
  EXPECT_EQ(b->ObjectIDDictionary.at(13), 0);
  EXPECT_EQ(b->ObjectIDDictionary.at(14), 0);
  // An item written as a bare id takes the defaults: map level 1, no obstacle and a cost factor of
  // 1.
  for (const auto& item : b->ObjectIDList) {
    EXPECT_EQ(item.MapLevel, 1);
    EXPECT_EQ(item.ObstacleID, 0);
    EXPECT_FLOAT_EQ(item.UpCostPower, 1.0f);
  }
}

TEST(BuildingTable, NumberingRestartsPerBuildingAndOverflowsAtOneHundred) {
  std::string many;
  // Builds 101 fives joined by bars, without a leading bar.
  for (int i = 0; i < 101; ++i) many += (i ? "|" : "") + std::string("5");
  CsvBundleScope scope({{"BuidingCsv.txt", WithHeaders({Building("1", "M", "12", ""), Building("2", "M", "12", many)})}});
  CGameDataMgr::Instance().LoadAllCsv();
  const CBuildingData* a = nullptr;
  const CBuildingData* b = nullptr;
  ASSERT_TRUE(CGameDataMgr::Instance().BuildingDataMgr.GetBuidingData(1, a));
  ASSERT_TRUE(CGameDataMgr::Instance().BuildingDataMgr.GetBuidingData(2, b));
  // Both buildings hold object 12 and both get 1200, so an instance id is unique only within its
  // building.
  EXPECT_EQ(a->DefaultObjectIDList[0].ID, 1200);
  EXPECT_EQ(b->DefaultObjectIDList[0].ID, 1200);
  EXPECT_EQ(b->ObjectIDList[99].ID, 599);
  // The 101st occurrence takes the first number of the next object id.
  EXPECT_EQ(b->ObjectIDList[100].ID, 600);
  EXPECT_EQ(CBuildingDataMgr::FurnitureInstanceID(655, 3), 65503);
}

// An item reads as object id, cost factor, map level and obstacle id, split by "#". In building 7,
// "12#1.5#3#7" becomes instance 1200 with factor 1.5, level 3 and obstacle 7.
TEST(BuildingTable, ItemPartsAndTheObstacleIndex) {
  CsvBundleScope scope({{"BuidingCsv.txt",
                         WithHeaders({Building("7", "M", "12#1.5#3#7|12#|x#2|||13#0.5", "15#1#1#7|16#1#2#9"),
                                      Building("8", "M", "", "17#1#1#9")})}});
  // The reference is taken after the scope is built, because the scope's constructor resets the
  // instance. Loading then fills the same manager.
  auto& buildings = CGameDataMgr::Instance().BuildingDataMgr;
  CGameDataMgr::Instance().LoadAllCsv();
  const CBuildingData* b = nullptr;
  ASSERT_TRUE(buildings.GetBuidingData(7, b));
  ASSERT_EQ(b->DefaultObjectIDList.size(), 3u);  // "x#2" and the empty items are skipped
  const CBuildingObjectData& first = b->DefaultObjectIDList[0];
  EXPECT_EQ(first.ID, 1200);
  EXPECT_FLOAT_EQ(first.UpCostPower, 1.5f);
  EXPECT_EQ(first.MapLevel, 3);
  EXPECT_EQ(first.ObstacleID, 7);
  // "12#": the present but empty price part gives 0.
  EXPECT_EQ(b->DefaultObjectIDList[1].ID, 1201);
  EXPECT_FLOAT_EQ(b->DefaultObjectIDList[1].UpCostPower, 0.0f);
  EXPECT_EQ(b->DefaultObjectIDList[1].MapLevel, 1);
  EXPECT_FLOAT_EQ(b->DefaultObjectIDList[2].UpCostPower, 0.5f);

  // Starting from -1 shows that the lookup writes its result. The miss on 1300 further down must
  // likewise replace the 9 left by the call before it with 0.
  int obstacle = -1;
  EXPECT_TRUE(buildings.GetObstacleID(1200, obstacle));
  EXPECT_EQ(obstacle, 7);
  EXPECT_TRUE(buildings.GetObstacleID(1500, obstacle));
  EXPECT_EQ(obstacle, 7);
  // Instance 1700 belongs to building 8, so one index covers the items of all loaded buildings.
  EXPECT_TRUE(buildings.GetObstacleID(1700, obstacle));
  EXPECT_EQ(obstacle, 9);
  EXPECT_FALSE(buildings.GetObstacleID(1300, obstacle));
  EXPECT_EQ(obstacle, 0);
  std::vector<int> obstacles;
  EXPECT_TRUE(buildings.GetObstacleList(obstacles));
  // Four items name an obstacle, two of them 7 and two of them 9, and each obstacle is listed
  // once.
  EXPECT_EQ(obstacles, (std::vector<int>{7, 9}));

  // Clearing empties the index and also sets the obstacle id to 0 in the loaded rows, which is why
  // the earlier reference and pointer see the change. Cost factor and map level stay as they were.
  buildings.ClearObstacleData();
  EXPECT_FALSE(buildings.GetObstacleID(1200, obstacle));
  EXPECT_EQ(obstacle, 0);
  // The vector still holds 7 and 9 from the call above, so the getter must empty it itself.
  buildings.GetObstacleList(obstacles);
  EXPECT_TRUE(obstacles.empty());
  EXPECT_EQ(first.ObstacleID, 0);
  EXPECT_FLOAT_EQ(first.UpCostPower, 1.5f);
  EXPECT_EQ(first.MapLevel, 3);
  EXPECT_EQ(b->ObjectIDList[1].ObstacleID, 0);
}

TEST(BuildingTable, ColumnsOfARow) {
  CsvBundleScope scope({{"BuidingCsv.txt",
                         WithHeaders({Building("9", "A||C", "", "", "81#1|bad#1|82|83#x", "9", "81|x|82", "", "", ""),
                                      Building("10", "M", "", "", "", "5", "", "CarA|CarB"),
                                      Building("11", "M", "", "", "", "5")})}});
  auto& buildings = CGameDataMgr::Instance().BuildingDataMgr;
  CGameDataMgr::Instance().LoadAllCsv();
  const CBuildingData* b = nullptr;
  ASSERT_TRUE(buildings.GetBuidingData(9, b));
  // Models are keyed by their position counted from 1, and an empty position is skipped but still
  // counted, so "A||C" gives keys 1 and 3.
  EXPECT_EQ(b->BuildPrefabDictionary, (std::map<int, std::string>{{1, "A"}, {3, "C"}}));
  // An entry with an unreadable id is dropped, while a missing or unreadable second part becomes
  // 0.
  EXPECT_EQ(b->ActionQueenList, (std::vector<std::pair<int, int>>{{81, 1}, {82, 0}, {83, 0}}));
  // Attribute ids are stored times 100, and the unreadable "x" is dropped.
  EXPECT_EQ(b->BuildingAttributesList, (std::vector<int>{8100, 8200}));
  // An empty cars cell yields one empty name rather than an empty list, so a non-empty list does
  // not prove that there is a car.
  EXPECT_EQ(b->BuildingActorList, (std::vector<std::string>{""}));
  // Empty lenient cells overwrite the defaults of 1.
  EXPECT_FLOAT_EQ(b->PassengerFlow, 0.0f);
  EXPECT_FLOAT_EQ(b->PerCapitaConsumption, 0.0f);
  EXPECT_EQ(b->BuildingType, 9);
  EXPECT_FLOAT_EQ(b->InteractiveTime, 3.5f);
  EXPECT_EQ(b->MoneyUpperLimit, 500);
  EXPECT_EQ(b->BuildingTag, "Building");
  ASSERT_TRUE(buildings.GetBuidingData(10, b));
  EXPECT_EQ(b->BuildingActorList, (std::vector<std::string>{"CarA", "CarB"}));
  EXPECT_FLOAT_EQ(b->PassengerFlow, 0.5f);

  std::vector<const CBuildingData*> list;
  EXPECT_TRUE(buildings.GetBuildingData(5, list));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->ID, 10);
  EXPECT_EQ(list[1]->ID, 11);
  // A type without buildings still returns true, and the list left from the previous call is
  // emptied. Callers have to look at the list, not at the result.
  EXPECT_TRUE(buildings.GetBuildingData(4, list));
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(buildings.GetBuildingKindData(2, list));
  // The row helper gives each building kind 2, so all three match.
  EXPECT_EQ(list.size(), 3u);
  EXPECT_FALSE(buildings.GetBuidingData(12, b));
  // A failed lookup also nulls the pointer, so the row found before is not left behind.
  EXPECT_EQ(b, nullptr);
}

TEST(BuildingTable, RepeatedIdAndShortRowAreTableErrors) {
  {
    CsvBundleScope scope({{"BuidingCsv.txt", WithHeaders({Building("1", "M", "", ""), Building("1", "M", "", "")})}});
    EXPECT_THROW(CGameDataMgr::Instance().LoadAllCsv(), CTableError);
    // The first row is already stored when the repeated id throws, so a failed load leaves a
    // partly filled table.
    EXPECT_EQ(CGameDataMgr::Instance().BuildingDataMgr.GameBuildingDataDictionary.size(), 1u);
  }
  {
    std::string row = Building("1", "M", "", "");
    row = row.substr(0, row.rfind(','));  // 22 cells
    CsvBundleScope scope({{"BuidingCsv.txt", WithHeaders({row})}});
    try {
      CGameDataMgr::Instance().LoadAllCsv();
      FAIL();
    } catch (const CTableError& e) {
      // Columns count from zero: with 22 cells the last one present is 21, and the missing
      // describe cell is 22.
      EXPECT_EQ(e.Column(), 22);
    }
  }
}

TEST(ObjectTable, LevelsAttributesAndRoles) {
  CsvBundleScope scope({{"ObjCsv.txt", WithHeaders({Object("12", "1", "1#2|2#0.5|9", "1|4"), Object("12", "2", "1#x#5"),
                                                    Object("12", "5", "1#"), Object("13", "1", "")})}});
  auto& objects = CGameDataMgr::Instance().ObjectDataMgr;
  CGameDataMgr::Instance().LoadAllCsv();
  // Object 12 has rows for levels 1, 2 and 5, and the result is 3: it is the number of rows, not
  // the highest level.
  EXPECT_EQ(objects.GetObjectMaxLevel(12), 3);
  EXPECT_EQ(objects.GetObjectMaxLevel(13), 1);
  EXPECT_EQ(objects.GetObjectMaxLevel(99), 0);
  const CObjectData* o = nullptr;
  ASSERT_TRUE(objects.GetObjectData(12, 1, o));
  // The entry "9" has no value part and is dropped.
  EXPECT_EQ(o->AttributeDictionary, (std::map<int, float>{{1, 2.0f}, {2, 0.5f}}));
  EXPECT_EQ(o->RelatedRoleId, 1);
  EXPECT_EQ(o->RelatedRoleNumber, 4);
  EXPECT_EQ(o->SubLevel, 3);
  EXPECT_EQ(o->Money, 100);
  EXPECT_TRUE(o->bTimeUI);
  EXPECT_EQ(o->StartAction, "Sit|bool|true");
  ASSERT_TRUE(objects.GetObjectData(12, 2, o));
  // In "1#x#5" the unreadable value becomes 0 and the third part is ignored.
  EXPECT_EQ(o->AttributeDictionary, (std::map<int, float>{{1, 0.0f}}));
  EXPECT_EQ(o->RelatedRoleId, 0);
  EXPECT_EQ(o->RelatedRoleNumber, 0);
  ASSERT_TRUE(objects.GetObjectData(12, 5, o));
  EXPECT_FALSE(objects.GetObjectData(12, 3, o));
  EXPECT_EQ(o, nullptr);
  EXPECT_FALSE(objects.GetObjectData(14, 1, o));
}

TEST(ObjectTable, TableErrors) {
  const std::vector<std::pair<std::string, int>> cases = {
      {Object("12", "1", "1#2|1#3"), 11},   // a property kind twice
      {Object("12", "1", "1#2", "3"), 14},  // a related role without its count
  };
  for (const auto& [row, column] : cases) {
    // A scope per row gives each load an empty registry, so the error can only come from the row
    // under test.
    CsvBundleScope scope({{"ObjCsv.txt", WithHeaders({row})}});
    try {
      CGameDataMgr::Instance().LoadAllCsv();
      FAIL() << row;
    } catch (const CTableError& e) {
      EXPECT_EQ(e.Column(), column) << row;
    }
  }
  // Object rows are keyed by id and level together, so this exact pair may not repeat, although
  // the same id at several levels is fine.
  CsvBundleScope scope({{"ObjCsv.txt", WithHeaders({Object("12", "1"), Object("12", "1")})}});
  EXPECT_THROW(CGameDataMgr::Instance().LoadAllCsv(), CTableError);
}

TEST(MapTable, LookupsAndLists) {
  CsvBundleScope scope({{"MapCsv.txt",
                         WithHeaders({"101,1,一,i1,Map101,0,0,Floor101,101|x||102,200,0,0,1001,5,0,d\\n,Raid101,,",
                                      "101,2,二,i2,Map101,15,-1,Floor101,101,,0.5,0,1025,10,0.1,d,Raid101,,a||b",
                                      "101,2,重复,i2,Other,15,-1,Floor101,101,,0.5,0,1025,10,0.1,d,Raid101,,"})}});
  auto& maps = CGameDataMgr::Instance().MapDataMgr;
  CGameDataMgr::Instance().LoadAllCsv();
  const CMapData* m = nullptr;
  ASSERT_TRUE(maps.GetMapData(101, m, 1));
  // Id lists drop both unreadable and empty entries, so "101|x||102" leaves two ids.
  EXPECT_EQ(m->DefaultBuildIDList, (std::vector<int>{101, 102}));
  EXPECT_EQ(m->LockBuildIDList, (std::vector<int>{200}));
  // Here an empty cell gives an empty list, unlike the cars of a building.
  EXPECT_TRUE(m->MapIconList.empty());
  EXPECT_EQ(m->ScenePerfab, "Map101");
  EXPECT_EQ(m->Describe, "d\\n");
  ASSERT_TRUE(maps.GetMapData(101, m, 2));
  EXPECT_EQ(m->Name, "二");  // the first row of a repeated pair
  EXPECT_EQ(m->LockConditon, -1);
  EXPECT_FLOAT_EQ(m->CostRate, 0.5f);
  // Between bars an empty icon is kept, so the positions of the later ones do not shift.
  EXPECT_EQ(m->MapIconList, (std::vector<std::string>{"a", "", "b"}));
  EXPECT_FALSE(maps.GetMapData(101, m, 3));
  EXPECT_EQ(m, nullptr);
  std::vector<const CMapData*> all;
  maps.GetAllMapData(all);
  // Unlike buildings and objects, a repeated id and level is no error for maps: lookups find the
  // first row, but the full list still includes the second.
  EXPECT_EQ(all.size(), 3u);
}

TEST(RoleTables, RolesAndLooks) {
  // Three tables share one bundle and a single LoadAllCsv fills all three managers.
  CsvBundleScope scope({{"RoleCsv.txt", WithHeaders({"1,消防员,1|x|2,3.5,6"})},
                        {"RolePrefabCsv.txt", WithHeaders({"1,note,Fireman,N,A,S"})},
                        {"ObstructCsv.txt", WithHeaders({"3,Rock,0,100,5,a||b"})}});
  auto& data = CGameDataMgr::Instance();
  data.LoadAllCsv();
  const CRoleData* role = nullptr;
  ASSERT_TRUE(data.RoleDataMgr.GetRoleData(1, role));
  // Prefab ids follow the rule for id lists, dropping "x", whereas the obstacle's icons below keep
  // their empty entry.
  EXPECT_EQ(role->PrefabIDList, (std::vector<int>{1, 2}));
  EXPECT_FLOAT_EQ(role->RunSpeed, 6.0f);
  const CRolePrefabData* look = nullptr;
  ASSERT_TRUE(data.RolePrefabDataMgr.GetRolePrefabData(1, look));
  EXPECT_EQ(look->PrefabeName, "Fireman");
  EXPECT_EQ(look->ShowerTexture, "S");
  const CObstacleData* obstacle = nullptr;
  ASSERT_TRUE(data.ObstacleDataMgr.GetObstacleData(3, obstacle));
  EXPECT_EQ(obstacle->NeedTime, 5);
  EXPECT_EQ(obstacle->UnlockIconList, (std::vector<std::string>{"a", "", "b"}));
}

}  // namespace

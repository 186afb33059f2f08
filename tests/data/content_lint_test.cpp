// The content lint over the shipped tables (content/csv): every table loads,
// every id one table names exists in the other, and the invariants the code
// relies on hold. The templates, scenes and sprites the tables name are
// checked by the lint of their own folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "core/game_define.h"
#include "data/game_data_mgr.h"
#include "data/read_csv_base.h"
#include "data/table_cell.h"
#include "table_test_support.h"
#include "support/read_file.h"

namespace {

namespace fs = std::filesystem;

// The map whose rows MapLevels and Level read; its levels are separate rows that share this ID.
constexpr int kMapID = 101;
constexpr std::int64_t kStartCoins = 5000;  // GameConstant.DefaultMoneyVlaue
constexpr int kFireRaidMaxLevel = 9;        // GameConstant.FireRaidMaxLevel

// Spelling and case must match the files exactly, as in BuidingCsv.txt and EmailCSV.txt, because
// the names are used as lookup keys. A name added here is required both in the source folder and
// in the shipped bundle.
const std::vector<std::string> kTableFiles = {
    "TipsCsv.txt", "AudioCsv.txt", "MapCsv.txt", "BuidingCsv.txt", "ObjCsv.txt", "ObstructCsv.txt",
    "RoleCsv.txt", "RolePrefabCsv.txt", "TaskCsv.txt", "EventCsv.txt", "Guide.txt", "StarUnlockCsv.txt",
    "MedalCsv.txt", "LoginRewardCsv.txt", "EmailCSV.txt", "CardCsv.txt", "CardLevelCsv.txt", "ShopCsv.txt",
    "FireRaidCsv.txt", "LuckyTurntableCsv.txt", "Question.txt", "AnswerCsv.txt", "AnswerGroundReward.txt"};

// Tips ids the code shows, with the number of arguments it passes.
const std::map<std::uint32_t, int>& CodeTips() {
  // Built once, on the first call. The value is the number of arguments, so a text with a
  // placeholder beyond that number fails the lint.
  static const std::map<std::uint32_t, int> tips = [] {
    std::map<std::uint32_t, int> t;
    for (std::uint32_t id : {1001u, 1002u, 1003u, 1004u, 1005u, 1007u, 1021u, 1010u, 2007u, 2019u, 2020u, 2022u,
                             2023u, 2033u, 2040u, 3901u, 3902u, 3904u})
      t[id] = 0;
    for (std::uint32_t id : {1012u, 1013u, 1014u, 1015u, 1016u, 2000u, 2002u, 2005u, 2014u, 2015u, 2021u, 2030u,
                             2031u, 2032u, 2041u, 2043u, 2200u, 2201u, 2202u, 3900u, 3905u})
      t[id] = 1;
    for (std::uint32_t id : {1011u, 2006u, 2008u, 2042u, 2010u, 2012u, 2013u}) t[id] = 2;
    for (std::uint32_t id : {2003u, 2035u, 2036u, 2037u}) t[id] = 3;
    t[2009] = 4;
    // Both ranges include their ends: 2100 to 2104 are 5 ids and 2110 to 2129 are 20.
    for (std::uint32_t id = 2100; id <= 2104; ++id) t[id] = 0;  // fireman chatter, TalkMinID..TalkMaxID
    for (std::uint32_t id = 2110; id <= 2129; ++id) t[id] = 0;  // the fire chief's four lists
    return t;
  }();
  return tips;
}


// Keys are bare file names, the same form kTableFiles uses. Subfolders are not searched.
std::map<std::string, std::string> SourceTables() {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(fs::path(FIRESTATION_SOURCE_DIR) / "content" / "csv"))
    if (entry.is_regular_file()) files[entry.path().filename().string()] = ReadWholeFile(entry.path());
  return files;
}

// Whether a text fills cleanly with `args` arguments: every placeholder in
// range and no stray brace.
bool FormatsWith(const std::string& text, int args) {
  // FormatText reports a bad text through the log, so a single captured entry counts as a failure.
  // All arguments are the integer 1, which tests placeholder numbers and braces but not how real
  // values look.
  LogCapture log;
  CTipsDataMgr::FormatText(text, std::vector<std::any>(static_cast<std::size_t>(args), std::any(1)));
  return log.entries.empty();
}

// Loads the source tables into the shared data manager before each test. The helpers hand out
// pointers into its tables, so a pointer must not be kept across another load.
class ContentLint : public ::testing::Test {
 protected:
  void SetUp() override {
    files_ = SourceTables();
    scope_ = std::make_unique<CsvBundleScope>(files_);
    // A fatal failure in SetUp skips the test body, so the tests never run on tables that failed
    // to load.
    ASSERT_NO_THROW(CGameDataMgr::Instance().LoadAllCsv());
  }
  void TearDown() override { scope_.reset(); }

  // A const view, so the checks can't alter the tables they read.
  const CGameDataMgr& D() const { return CGameDataMgr::Instance(); }

  std::vector<const CMapData*> MapLevels() const {
    std::vector<const CMapData*> levels;
    for (const auto& m : D().MapDataMgr.GameMapDataList)
      if (m->ID == kMapID) levels.push_back(m.get());
    // Sorted by level, since tests compare each entry with the one before it and take index 0 as
    // the starting level.
    std::sort(levels.begin(), levels.end(), [](auto* a, auto* b) { return a->Level < b->Level; });
    return levels;
  }
  const CMapData* Level(int level) const {
    // Starts as nullptr, and callers test for that to find out that a level has no row.
    const CMapData* m = nullptr;
    D().MapDataMgr.GetMapData(kMapID, m, level);
    return m;
  }
  // Buildings that can stand on the map at that level.
  std::vector<int> Buildings(int level) const {
    std::vector<int> ids;
    if (const CMapData* m = Level(level)) {
      // Joins the buildings that stand from the start with those the player can unlock. A level
      // without a row gives an empty list.
      ids = m->DefaultBuildIDList;
      ids.insert(ids.end(), m->LockBuildIDList.begin(), m->LockBuildIDList.end());
    }
    return ids;
  }
  const CBuildingData* Building(int id) const {
    const CBuildingData* b = nullptr;
    D().BuildingDataMgr.GetBuidingData(id, b);
    return b;
  }
  // Objects have one row per level, so a lookup needs both the id and the level. Callers use a
  // null result to find gaps.
  const CObjectData* Object(int id, int level) const {
    const CObjectData* o = nullptr;
    D().ObjectDataMgr.GetObjectData(id, level, o);
    return o;
  }
  // Returns copies with the default items first, followed by the items that have to be bought.
  static std::vector<CBuildingObjectData> Items(const CBuildingData& b) {
    std::vector<CBuildingObjectData> items = b.DefaultObjectIDList;
    items.insert(items.end(), b.ObjectIDList.begin(), b.ObjectIDList.end());
    return items;
  }
  bool HasTips(int id) const { return D().TipsDataMgr.GetTipsData(static_cast<std::uint32_t>(id)) != nullptr; }
  // Collects the ids from all levels of the map; the set drops buildings listed on more than one
  // level.
  std::set<int> AllMapBuildings() const {
    std::set<int> ids;
    for (const CMapData* m : MapLevels())
      for (int level = 1; level <= m->Level; ++level)
        for (int id : Buildings(m->Level)) ids.insert(id);
    return ids;
  }
  // Finds how far a building's items may ever rise: a building listed on levels with ObjMaxLevel
  // 10 and 25 gives 25. A building on no level gives 0.
  int HighestMaxLevelListing(int buildingID) const {
    int highest = 0;
    for (const CMapData* m : MapLevels()) {
      const auto ids = Buildings(m->Level);
      if (std::find(ids.begin(), ids.end(), buildingID) != ids.end()) highest = std::max(highest, m->ObjMaxLevel);
    }
    return highest;
  }

  std::map<std::string, std::string> files_;
  std::unique_ptr<CsvBundleScope> scope_;
};

TEST_F(ContentLint, EveryTableIsShippedAndLoads) {
  for (const auto& name : kTableFiles) {
    ASSERT_TRUE(files_.count(name)) << name << " missing from content/csv";
    const CsvTable table = CReadCsvBase::ReadTableFromText(name, files_[name]);
    // The row list includes the two header rows, so 2 rows mean an empty table and data begins
    // with the third.
    ASSERT_GE(table.rows.size(), 2u) << name << " needs its two header rows";
    // Only the obstacle table ships without rows (obstacles are switched off).
    if (name != "ObstructCsv.txt") { EXPECT_GE(table.rows.size(), 3u) << name << " has no data rows"; }
    for (const auto& row : table.rows) {
      const std::string joined = [&] {
        std::string s;
        for (const auto& c : row.cells) s += c;
        return s;
      }();
      // all_of is true for an empty string as well, so a row made up of empty cells counts as
      // blank, not just one filled with spaces or tabs.
      EXPECT_FALSE(std::all_of(joined.begin(), joined.end(), [](char c) { return c == ' ' || c == '\t'; }))
          << name << " row " << row.lineNumber << " is blank";
    }
  }
}

TEST_F(ContentLint, TheShippedBundleLoadsLikeTheSources) {
  const fs::path bundlePath = fs::path(FIRESTATION_PACKAGE_DIR) / "bundles" / "csv.resource";
  ASSERT_TRUE(fs::exists(bundlePath)) << bundlePath;
  auto& data = CGameDataMgr::Instance();
  // These counts come from the source tables loaded in SetUp and must be taken before the reload
  // below replaces them.
  const std::size_t tips = data.TipsDataMgr.TipsDataDictionary.size();
  const std::size_t objects = data.ObjectDataMgr.ObjectDataDictionary.size();
  const std::size_t tasks = data.TaskDataMgr.TaskDataDictionary.size();
  const std::size_t questions = data.QuestionDataMgr.QuestionDataList.size();

  // The source-built bundle has to go before the packaged one is added under the same name;
  // otherwise the reload might not read the packaged file.
  AssetBundleManager::Reset();
  AssetBundleRef ref;
  ref.assetBundle = engine::AssetBundle::LoadFromFile(bundlePath.string());
  ASSERT_NE(ref.assetBundle, nullptr);
  // Checked before the bundle reference is moved into the manager on the next line.
  for (const auto& name : kTableFiles) EXPECT_TRUE(ref.assetBundle->Contains(name)) << name;
  AssetBundleManager::AddAssetBundle(GameDefine::CsvAssetBundle, std::move(ref));
  // Loads into the same manager a second time, so equal counts also show that a load replaces the
  // old rows instead of adding to them.
  ASSERT_NO_THROW(data.LoadAllCsv());
  EXPECT_EQ(data.TipsDataMgr.TipsDataDictionary.size(), tips);
  EXPECT_EQ(data.ObjectDataMgr.ObjectDataDictionary.size(), objects);
  EXPECT_EQ(data.TaskDataMgr.TaskDataDictionary.size(), tasks);
  EXPECT_EQ(data.QuestionDataMgr.QuestionDataList.size(), questions);
}

TEST_F(ContentLint, TipsTheCodeUsesExistAndFillCleanly) {
  for (const auto& [id, args] : CodeTips()) {
    const TipsData* tips = D().TipsDataMgr.GetTipsData(id);
    ASSERT_NE(tips, nullptr) << "tips " << id << " missing";
    EXPECT_FALSE(tips->TipsText.empty()) << id;
    EXPECT_TRUE(FormatsWith(tips->TipsText, args)) << "tips " << id << " \"" << tips->TipsText << "\" with " << args;
  }
  // Covers the whole table, including texts that are reached through ids in other tables and are
  // not in CodeTips.
  for (const auto& [id, tips] : D().TipsDataMgr.TipsDataDictionary)
    EXPECT_FALSE(tips.TipsText.empty()) << "tips " << id << " is empty";
}

TEST_F(ContentLint, SoundsTheCodeUsesExist) {
  for (std::uint32_t id = 1000; id <= 1006; ++id) {
    const CAudioData* sound = nullptr;
    ASSERT_TRUE(D().AudioDataMgr.GetAudioData(id, sound)) << "sound " << id;
    // The clip name follows from the id: row 1003 must name snd_1003.
    EXPECT_EQ(sound->AudioName, "snd_" + std::to_string(id));
  }
}

TEST_F(ContentLint, MapLevels) {
  const auto levels = MapLevels();
  ASSERT_GE(levels.size(), 3u);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const CMapData& m = *levels[i];
    SCOPED_TRACE("map level " + std::to_string(m.Level));
    // The levels are sorted, so index 0 must hold level 1, index 1 level 2 and so on; a gap or a
    // repeated level shifts the numbers and fails.
    EXPECT_EQ(m.Level, static_cast<int>(i) + 1) << "levels 1 to n, each once";
    // The first level on the first station, the grown squadron's levels on the second.
    EXPECT_EQ(m.ScenePerfab, m.Level == 1 ? "Map101" : "Map102");
    EXPECT_EQ(m.FloorPrefab, m.Level == 1 ? "Floor101" : "Floor102");
    EXPECT_EQ(m.RaidPerfab, "Raid101");
    EXPECT_FALSE(m.Name.empty());
    EXPECT_FALSE(m.IconPrefab.empty());
    EXPECT_TRUE(m.LockConditon >= 0 || m.LockConditon == -1);
    EXPECT_GT(m.ObjMaxLevel, 0);
    const CTaskData* task = nullptr;
    EXPECT_TRUE(D().TaskDataMgr.GetTaskData(m.TaskStartID, task)) << "TaskStartID " << m.TaskStartID;
    for (int id : Buildings(m.Level)) {
      const CBuildingData* b = Building(id);
      ASSERT_NE(b, nullptr) << "building " << id;
      // Models are listed per map level, so a building that appears on levels 1 and 2 needs an
      // entry for both.
      EXPECT_TRUE(b->BuildPrefabDictionary.count(m.Level)) << "building " << id << " has no model for this level";
    }
    // A lockable building also needs a model for its locked state. The loop above has already made
    // sure that the row exists.
    for (int id : m.LockBuildIDList) EXPECT_FALSE(Building(id)->LockPrefab.empty()) << id;
    if (i == 0) {
      EXPECT_EQ(m.StarConditon, 0);
      EXPECT_EQ(m.LockConditon, 0);
    } else {
      // The star condition may stay equal from one level to the next, but the item cap has to rise
      // strictly.
      EXPECT_GE(m.StarConditon, levels[i - 1]->StarConditon);
      EXPECT_GT(m.ObjMaxLevel, levels[i - 1]->ObjMaxLevel);
      // -1 is exempt from the rising order. A level that follows one with -1 passes with 0 or
      // more.
      if (m.LockConditon >= 0) { EXPECT_GT(m.LockConditon, levels[i - 1]->LockConditon); }
    }
  }
  // Looks at the whole map table, not just the rows with kMapID. 255 is the largest value an
  // unsigned byte holds.
  for (const auto& m : D().MapDataMgr.GameMapDataList) EXPECT_LE(m->ID, 255);
}

TEST_F(ContentLint, Buildings) {
  // Reads the raw text again, because a part left empty in a cell can no longer be told from a
  // real value once the row is parsed. The data starts at index 2, after the two headers.
  const CsvTable raw = CReadCsvBase::ReadTableFromText("BuidingCsv.txt", files_["BuidingCsv.txt"]);
  for (std::size_t r = 2; r < raw.rows.size(); ++r)
    for (int column : {6, 7})
      for (const std::string& item : CReadCsvBase::Split(raw.rows[r].cells[static_cast<std::size_t>(column)], '|')) {
        // An entirely empty cell is allowed and means no items. Otherwise items are separated by
        // '|' and their parts by '#', and no part may be empty.
        if (raw.rows[r].cells[static_cast<std::size_t>(column)].empty()) continue;
        for (const std::string& part : CReadCsvBase::Split(item, '#'))
          EXPECT_FALSE(part.empty()) << "row " << raw.rows[r].lineNumber << " item \"" << item << "\" has an empty part";
      }

  std::set<int> onMap = AllMapBuildings();
  std::set<int> types;
  for (const auto& [id, b] : D().BuildingDataMgr.GameBuildingDataDictionary) {
    SCOPED_TRACE("building " + std::to_string(id));
    EXPECT_LE(id, 255);
    EXPECT_FALSE(b.Name.empty());
    EXPECT_FALSE(b.Icon.empty());
    EXPECT_FALSE(b.DesDescribe.empty());
    EXPECT_TRUE(b.BuildingTag == "Building" || b.BuildingTag == "XBuilding") << b.BuildingTag;
    // The tag and the type must agree in both directions: type 9 is always tagged XBuilding, and
    // no other type is.
    EXPECT_EQ(b.BuildingTag == "XBuilding", b.BuildingType == 9);
    EXPECT_TRUE(b.NeedBuidID == 0 || Building(b.NeedBuidID)) << b.NeedBuidID;
    if (b.BuildingType == 1 || b.BuildingType == 2 || b.BuildingType == 6 || b.BuildingType == 7) {
      EXPECT_TRUE(b.Kind != 1 && b.Kind != 2) << "firemen would rest in a working room";
    }
    // The last two digits of an item id number the copies of an object. A copy number of 100 would
    // spill over: 101 * 100 + 100 is 10200, which divides back to object 102.
    for (const auto& [object, last] : b.ObjectIDDictionary) EXPECT_LT(last, 100) << "object " << object << " repeats too often";
    std::set<int> listed;
    for (const auto& item : Items(b)) {
      // Dropping the last two digits gives the object: item 10102 is a copy of object 101.
      const int object = item.ID / 100;
      listed.insert(object);
      EXPECT_LE(object, 655);
      EXPECT_NE(Object(object, 1), nullptr) << "object " << object << " has no level-1 row";
      EXPECT_GE(item.MapLevel, 1);
      EXPECT_GT(item.UpCostPower, 0.0f);
      EXPECT_EQ(item.ObstacleID, 0) << "obstacles are switched off";
    }
    for (const auto& [object, mode] : b.ActionQueenList) {
      // A queue may name only objects that the same building lists; listed was filled by the loop
      // above.
      EXPECT_TRUE(listed.count(object)) << "queue names object " << object << " the building does not list";
      EXPECT_TRUE(mode == 0 || mode == 1);
    }
    for (int attribute : b.BuildingAttributesList) EXPECT_NE(Object(attribute / 100, 1), nullptr) << attribute;
    if (b.BuildingType == 9) {
      EXPECT_TRUE(Items(b).empty()) << "visitor-house items belong in column 16";
      ASSERT_FALSE(b.BuildingAttributesList.empty());
      std::set<int> kinds;
      // Gathers the attribute kinds from the level-1 rows of all the house's items together, so
      // one item may supply kind 6 and another kind 7. Of the kinds 3, 4 and 5 one is enough.
      for (int attribute : b.BuildingAttributesList)
        for (const auto& [kind, value] : Object(attribute / 100, 1)->AttributeDictionary) kinds.insert(kind);
      EXPECT_TRUE(kinds.count(6) && kinds.count(7) && (kinds.count(3) || kinds.count(4) || kinds.count(5)));
      bool car = false;
      // Empty names are tolerated in the list as long as at least one entry names a car.
      for (const auto& name : b.BuildingActorList) car |= !name.empty();
      EXPECT_TRUE(car) << "no visitor car";
      EXPECT_GT(b.PassengerFlow, 0.0f);
      EXPECT_LT(b.PassengerFlow, 1.0f);
      EXPECT_GT(b.MoneyUpperLimit, 0);
    } else {
      EXPECT_TRUE(b.BuildingAttributesList.empty());
    }
    // Rows that stand on no map level don't count, so a room type passes only if the player can
    // reach it.
    if (onMap.count(id)) types.insert(b.BuildingType);
  }
  for (int type : {1, 2, 3, 4, 5, 6, 7, 9}) EXPECT_TRUE(types.count(type)) << "no room of type " << type;
  ASSERT_NE(Building(200), nullptr) << "building 200";
  // Building 200 has to be unlockable on at least one level and must not stand on the first level
  // from the start; both halves are checked below.
  bool lockable = false;
  for (const CMapData* m : MapLevels())
    lockable |= std::count(m->LockBuildIDList.begin(), m->LockBuildIDList.end(), 200) > 0;
  EXPECT_TRUE(lockable) << "building 200 must be buildable";
  const CMapData* first = Level(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(std::count(first->DefaultBuildIDList.begin(), first->DefaultBuildIDList.end(), 200), 0);
}

TEST_F(ContentLint, Objects) {
  // Which object ids stand where, and how high the maps let them rise.
  std::map<int, int> needLevel;
  std::set<int> furniture, houseItems;
  for (const auto& [id, b] : D().BuildingDataMgr.GameBuildingDataDictionary) {
    const int cap = HighestMaxLevelListing(id);
    for (const auto& item : Items(b)) {
      furniture.insert(item.ID / 100);
      // An object used in several buildings needs rows up to the highest of their caps: with caps
      // of 10 and 25 it needs 25 levels.
      needLevel[item.ID / 100] = std::max(needLevel[item.ID / 100], cap);
    }
    for (int attribute : b.BuildingAttributesList) {
      houseItems.insert(attribute / 100);
      needLevel[attribute / 100] = std::max(needLevel[attribute / 100], cap);
    }
  }
  for (const auto& [id, levels] : D().ObjectDataMgr.ObjectDataDictionary) {
    SCOPED_TRACE("object " + std::to_string(id));
    const int n = D().ObjectDataMgr.GetObjectMaxLevel(id);
    // Fatal, because the comparisons below dereference the rows from level 1 to n and a hole would
    // give a null pointer.
    for (int level = 1; level <= n; ++level) ASSERT_NE(Object(id, level), nullptr) << "level " << level << " missing";
    // An object that no building lists gets 0 here and passes; the next check reports it.
    EXPECT_GE(n, needLevel[id]);
    EXPECT_TRUE(furniture.count(id) || houseItems.count(id)) << "listed by no building";
    const CObjectData* first = Object(id, 1);
    for (int level = 1; level <= n; ++level) {
      const CObjectData* o = Object(id, level);
      SCOPED_TRACE("level " + std::to_string(level));
      EXPECT_FALSE(o->Name.empty());
      EXPECT_FALSE(o->Icon.empty());
      // Types and staffing must be the same on every level, so an upgrade changes prices, looks
      // and income but never who works at the item. Level 1 is the reference.
      EXPECT_EQ(o->EventType, first->EventType);
      EXPECT_EQ(o->ObjectType, first->ObjectType);
      EXPECT_EQ(o->RelatedRoleId, first->RelatedRoleId);
      EXPECT_EQ(o->RelatedRoleNumber, first->RelatedRoleNumber);
      // Role 0 means that the item has no staff, so its role and head count are not checked.
      if (o->RelatedRoleId != 0) {
        const CRoleData* role = nullptr;
        EXPECT_TRUE(D().RoleDataMgr.GetRoleData(o->RelatedRoleId, role)) << "role " << o->RelatedRoleId;
        EXPECT_GE(o->RelatedRoleNumber, 1);
      }
      const CObjectData* previous = level > 1 ? Object(id, level - 1) : nullptr;
      // Visitor-house items are paid for in XMoney and must have no Money price; furniture is the
      // other way round and must also bring income.
      if (houseItems.count(id)) {
        EXPECT_TRUE(o->SubLevel == 0 || o->SubLevel == 1);
        EXPECT_EQ(o->Money, 0);
        EXPECT_GT(o->XMoney, 0);
        if (previous) { EXPECT_GT(o->XMoney, previous->XMoney) << "wood prices rise level by level"; }
      } else {
        EXPECT_FALSE(o->ObjectPrefab.empty());
        EXPECT_GE(o->SubLevel, 1);
        EXPECT_GT(o->Money, 0);
        // Fatal, because at(1) is read right after it. The read from the previous level further
        // down is covered as well: that level passed this line one round earlier.
        ASSERT_TRUE(o->AttributeDictionary.count(1)) << "income on every level";
        EXPECT_GT(o->AttributeDictionary.at(1), 0.0f);
        if (previous) {
          EXPECT_GT(o->Money, previous->Money) << "prices rise level by level";
          EXPECT_GT(o->AttributeDictionary.at(1), previous->AttributeDictionary.at(1)) << "income rises level by level";
        }
      }
    }
  }
}

TEST_F(ContentLint, RolesAndLooks) {
  ASSERT_FALSE(D().RoleDataMgr.RoleDataDictionary.empty());
  for (const auto& [id, role] : D().RoleDataMgr.RoleDataDictionary) {
    EXPECT_FALSE(role.PrefabIDList.empty()) << "role " << id;
    EXPECT_GT(role.Speed, 0.0f);
    // Running at walking speed is allowed, running slower is not.
    EXPECT_GE(role.RunSpeed, role.Speed);
    for (int look : role.PrefabIDList) {
      const CRolePrefabData* p = nullptr;
      // Fatal, since the texture checks below read through the pointer this lookup sets.
      ASSERT_TRUE(D().RolePrefabDataMgr.GetRolePrefabData(look, p)) << "role " << id << " look " << look;
      EXPECT_FALSE(p->PrefabeName.empty());
      EXPECT_FALSE(p->NomalTexture.empty());
      EXPECT_FALSE(p->AttendanceTexture.empty());
      EXPECT_FALSE(p->ShowerTexture.empty());
    }
  }
}

TEST_F(ContentLint, TheStationLoopStandsFromTheStart) {
  const CMapData* first = Level(1);
  ASSERT_NE(first, nullptr);
  // Returns the first room of a type that stands on map level 1 from the start and whose kind
  // passes the filter. Rooms that must be bought first don't count.
  auto room = [&](int type, auto&& kindOk) -> const CBuildingData* {
    for (int id : first->DefaultBuildIDList)
      if (const CBuildingData* b = Building(id); b && b->BuildingType == type && kindOk(b->Kind)) return b;
    return nullptr;
  };
  auto working = [](int kind) { return kind != 1 && kind != 2; };
  // Looks through the items already built in a room, judged by their level-1 rows, and returns the
  // first that fits or nullptr.
  auto defaultItem = [&](const CBuildingData& b, auto&& ok) -> const CObjectData* {
    for (const auto& item : b.DefaultObjectIDList)
      if (const CObjectData* o = Object(item.ID / 100, 1); o && ok(*o)) return o;
    return nullptr;
  };
  // Tells whether an object is in the building's action queue, whatever its mode. A built item
  // outside the queue does not satisfy the checks below.
  auto queued = [](const CBuildingData& b, int object) {
    return std::any_of(b.ActionQueenList.begin(), b.ActionQueenList.end(), [&](auto& p) { return p.first == object; });
  };

  const CBuildingData* garage = room(1, working);
  ASSERT_NE(garage, nullptr) << "a garage";
  const CObjectData* truck = defaultItem(*garage, [](const CObjectData& o) {
    return (o.ObjectType == 119 || o.ObjectType == 120) && o.EventType == 1;
  });
  ASSERT_NE(truck, nullptr) << "a built vehicle in the garage";
  EXPECT_GE(truck->RelatedRoleNumber, 4) << "a crew of four";
  EXPECT_EQ(garage->Actiontype, 1);
  // The queue must hold this truck with mode 1 and nothing else; another entry before or after it
  // would fail too.
  EXPECT_EQ(garage->ActionQueenList, (std::vector<std::pair<int, int>>{{truck->ID, 1}}));
  // The truck's crew role serves as the reference for a fireman in the desk check and in the last
  // loop.
  const int fireman = truck->RelatedRoleId;

  const CBuildingData* hotline = room(2, working);
  ASSERT_NE(hotline, nullptr) << "a hotline room";
  const CObjectData* desk = defaultItem(*hotline, [](const CObjectData& o) { return o.ObjectType == 118; });
  ASSERT_NE(desk, nullptr) << "a built hotline desk";
  EXPECT_EQ(desk->RelatedRoleNumber, 1);
  EXPECT_NE(desk->RelatedRoleId, fireman) << "the desk is staffed by a worker";
  EXPECT_GT(hotline->InteractiveTime, 0.0f) << "seconds between calls";

  const CBuildingData* equipment = room(6, working);
  ASSERT_NE(equipment, nullptr) << "an equipment room";
  // The item must be built and queued at the same time; one of the two is not enough. The lounge,
  // restaurant and shower checks work the same way.
  const CObjectData* gear = defaultItem(*equipment, [&](const CObjectData& o) { return o.EventType == 3 && queued(*equipment, o.ID); });
  EXPECT_NE(gear, nullptr) << "a built gear item in the equipment room's queue";

  const CBuildingData* lounge = room(5, [](int kind) { return kind == 2; });
  ASSERT_NE(lounge, nullptr) << "an idle room";
  EXPECT_NE(defaultItem(*lounge, [&](const CObjectData& o) { return o.EventType == 1 && queued(*lounge, o.ID); }), nullptr);

  const CBuildingData* restaurant = room(3, [](int kind) { return kind == 1; });
  ASSERT_NE(restaurant, nullptr) << "a restaurant";
  EXPECT_NE(defaultItem(*restaurant, [&](const CObjectData& o) { return o.EventType == 1 && queued(*restaurant, o.ID); }), nullptr);

  const CBuildingData* shower = room(4, [](int kind) { return kind == 1; });
  ASSERT_NE(shower, nullptr) << "a shower room";
  EXPECT_NE(defaultItem(*shower, [&](const CObjectData& o) { return o.EventType == 4 && queued(*shower, o.ID); }), nullptr);

  // Workers are never firemen.
  for (const auto& [id, levels] : D().ObjectDataMgr.ObjectDataDictionary) {
    const CObjectData* o = Object(id, 1);
    const bool vehicle = o->ObjectType == 119 || o->ObjectType == 120;
    // Works in both directions: a staffed vehicle must use the fireman role, and any other staffed
    // item must not. Items without a role are skipped.
    if (o->RelatedRoleId != 0) { EXPECT_EQ(o->RelatedRoleId == fireman, vehicle) << "object " << id; }
  }
}

TEST_F(ContentLint, Tasks) {
  const auto levels = MapLevels();
  ASSERT_FALSE(levels.empty());
  const auto& tasks = D().TaskDataMgr.TaskDataDictionary;
  const int start = levels[0]->TaskStartID;
  // One unbroken run of ids in file order.
  int expected = start;
  // The run starts at the first level's TaskStartID and must grow by one per row: with a start of
  // 1001 the next ids are 1002 and 1003. A gap or a swap makes the following rows fail too.
  for (const auto& [id, task] : tasks) EXPECT_EQ(id, expected++) << "the run of task ids breaks";
  EXPECT_GE(tasks.size(), 60u);
  for (std::size_t i = 1; i < levels.size(); ++i) {
    EXPECT_GT(levels[i]->TaskStartID, levels[i - 1]->TaskStartID);
    // Each later level has to begin inside the run, or its first task would not exist.
    EXPECT_LT(levels[i]->TaskStartID, start + static_cast<int>(tasks.size()));
  }
  int lastTrips = 0;
  // Filled as the tasks are walked in order, so at any task it holds what that task and earlier
  // ones ask for, never what comes later.
  std::set<int> built;  // buildings earlier tasks ask the player to build
  for (const auto& [id, t] : tasks) {
    SCOPED_TRACE("task " + std::to_string(id));
    // A task belongs to the last map level whose TaskStartID is not above its id. With starts 1,
    // 21 and 41, task 25 belongs to level 2.
    int level = 1;
    for (const CMapData* m : levels)
      if (m->TaskStartID <= id) level = m->Level;
    const CMapData* map = Level(level);
    EXPECT_LE(id, 65535);
    EXPECT_GE(t.TargetNum, 1);
    EXPECT_FALSE(t.Name.empty());
    EXPECT_FALSE(t.Description.empty());
    EXPECT_FALSE(t.Briefing.empty());
    // The progress text is filled with two arguments, so placeholders beyond the second fail.
    EXPECT_TRUE(FormatsWith(t.ScheduleText, 2)) << t.ScheduleText;
    EXPECT_TRUE(t.Money > 0 || t.Diamond > 0) << "a reward";
    const auto buildings = Buildings(level);
    // The rooms of the task's type that can stand on its map level, including those still to be
    // unlocked.
    std::vector<const CBuildingData*> ofType;
    for (int b : buildings)
      if (Building(b)->BuildingType == t.BuildType) ofType.push_back(Building(b));
    switch (t.Type) {
      case TaskType_Enum::ObjectUpgrade: {
        EXPECT_GE(t.ObjectParam, 1);
        EXPECT_LE(t.ObjectParam, map->ObjMaxLevel);
        int items = 0;
        // Counts the copies of the object that are available at this level. A task asking for 3
        // fails if two exist, or if the third needs a later map level.
        for (const CBuildingData* b : ofType)
          for (const auto& item : Items(*b))
            if (item.ID / 100 == t.ObjectID && item.MapLevel <= level) ++items;
        EXPECT_GE(items, t.TargetNum) << "not enough items of object " << t.ObjectID;
        break;
      }
      case TaskType_Enum::UnlockBuildings: {
        EXPECT_LE(t.TargetNum, static_cast<int>(ofType.size()));
        built.insert(t.ObjectID);
        // Object 0 names no particular building, and then just the number of rooms of the type
        // matters. A named building must be listed exactly once among the level's unlockable ones.
        if (t.ObjectID != 0) {
          EXPECT_EQ(std::count(map->LockBuildIDList.begin(), map->LockBuildIDList.end(), t.ObjectID), 1);
          ASSERT_NE(Building(t.ObjectID), nullptr);
          EXPECT_EQ(Building(t.ObjectID)->BuildingType, t.BuildType);
        }
        break;
      }
      case TaskType_Enum::UnlockMap:
        // The task must point to the level directly after its own, so the task run leads through
        // the map levels in order without skipping one.
        EXPECT_EQ(t.ObjectParam, level + 1);
        EXPECT_NE(Level(t.ObjectParam), nullptr);
        EXPECT_EQ(t.TargetNum, 1);
        break;
      case TaskType_Enum::AttendanceCount:
        EXPECT_TRUE(t.BuildType == 1 || t.BuildType == 8);
        // Progress counts trips from one task to the next, so a target no higher than the previous
        // one would be met already. The two build types share this one series.
        EXPECT_GT(t.TargetNum, lastTrips) << "trip targets rise";
        lastTrips = t.TargetNum;
        break;
      case TaskType_Enum::UnlockProgress: {
        EXPECT_LE(t.TargetNum, 100);
        // Compares the levels reachable now with all levels the rooms' items have. Two items with
        // 20 and 10 levels under a cap of 10 give 20 of 30, so the target may be at most 66
        // percent.
        double reachable = 0, total = 0;
        for (const CBuildingData* b : ofType)
          for (const auto& item : Items(*b)) {
            const int max = D().ObjectDataMgr.GetObjectMaxLevel(item.ID / 100);
            total += max;
            // Items of a later map level count in the total but not in the reachable part, which
            // lowers the highest possible percentage.
            if (item.MapLevel <= level) reachable += std::min(max, map->ObjMaxLevel);
          }
        ASSERT_GT(total, 0);
        EXPECT_LE(t.TargetNum, std::floor(reachable / total * 100)) << "completion out of reach";
        break;
      }
      default:
        // A new task type needs its own case above; until then any row using it fails here.
        ADD_FAILURE() << "task type " << static_cast<int>(t.Type) << " never progresses";
    }
    if (t.Type == TaskType_Enum::AttendanceCount || t.Type == TaskType_Enum::UnlockProgress) {
      // The go-to opens the first building row of the type: it must stand,
      // from the start or built by an earlier task.
      std::vector<const CBuildingData*> rows;
      D().BuildingDataMgr.GetBuildingData(t.BuildType, rows);
      ASSERT_FALSE(rows.empty());
      // The first row in the table decides, not just any standing room of that type, so reordering
      // building rows can break this check.
      const int target = rows[0]->ID;
      const bool standing = std::count(map->DefaultBuildIDList.begin(), map->DefaultBuildIDList.end(), target) == 1;
      EXPECT_TRUE(standing || built.count(target)) << "building " << target << " may not stand yet";
    }
  }
}

TEST_F(ContentLint, RandomEvents) {
  std::map<int, int> perType;
  for (const auto& [id, e] : D().EventDataMgr.EventDataDictionary) {
    SCOPED_TRACE("event " + std::to_string(id));
    const int type = static_cast<int>(e.Type);
    const int reward = static_cast<int>(e.RewardType);
    ++perType[type];
    EXPECT_FALSE(e.EventTilte.empty());
    EXPECT_FALSE(e.EventText.empty());
    EXPECT_FALSE(e.NpcIcon.empty());
    EXPECT_GT(e.RewardParam, 0.0f);
    // The event type limits the reward: type 1 may give 1 or 2, type 2 gives 1, type 3 gives 2 and
    // type 4 gives 3.
    if (type == 1) { EXPECT_TRUE(reward == 1 || reward == 2); }
    if (type == 2) { EXPECT_EQ(reward, 1); }
    if (type == 3) { EXPECT_EQ(reward, 2); }
    if (type == 4) { EXPECT_EQ(reward, 3); }
    if (type == 1 || type == 4) { EXPECT_FALSE(e.PopUIIcon.empty()); }
  }
  for (int type = 1; type <= 4; ++type) EXPECT_GE(perType[type], 1) << "no event of type " << type;
}

TEST_F(ContentLint, TutorialSteps) {
  // The non-negative step kinds below 111 that are accepted. Kinds 111 to 113 and -1 to -6 are
  // allowed separately below; anything else fails.
  static const std::set<int> kPanels = {0, 1, 2, 3, 4, 5, 6, 8, 10, 11, 12, 13, 17, 19, 21};
  const auto& groups = D().GuideDataMgr.GuideDataDictionary;
  ASSERT_TRUE(groups.Contains(1000)) << "the first-start tutorial";
  for (const auto& [group, steps] : groups) {
    SCOPED_TRACE("guide group " + std::to_string(group));
    ASSERT_FALSE(steps.empty());
    // Judged from the first step alone; later steps of the group may use any accepted kind.
    const int firstKind = steps.front()->UIEnum;
    EXPECT_TRUE(firstKind == 0 || firstKind == -2 || firstKind == -3) << "the first step targets the HUD, a building or a dialog";
    for (const auto& s : steps) {
      const int kind = s->UIEnum;
      // The longer of the two times counts as the step's delay, so it is enough if either of them
      // is set.
      const float delay = std::max(s->MoveTime, s->ScaleTime);
      EXPECT_TRUE(kPanels.count(kind) || (kind >= 111 && kind <= 113) || (kind <= -1 && kind >= -6))
          << "step kind " << kind;
      EXPECT_GE(s->ShowDirection, -1);
      EXPECT_FALSE(s->UIPath.empty());
      if (kind == -3 || kind == -4) { EXPECT_GT(delay, 0.0f) << "a dialog or look step needs a delay"; }
      if (kind == -3) {
        // A dialog stays long enough to read: two seconds and five
        // characters a second (a tap ends it sooner).
        const auto chars = static_cast<float>(std::count_if(s->UIPath.begin(), s->UIPath.end(),
                                                            [](char c) { return (c & 0xC0) != 0x80; }));
        // The count above skips UTF-8 continuation bytes, so a three-byte Chinese character counts
        // once. A dialog of 20 characters needs 2 + 20 / 5 = 6 seconds.
        EXPECT_GE(delay, 2.0f + chars / 5.0f) << "dialog \"" << s->UIPath << "\" goes before it can be read";
      }
      if (s->Shape != 1 && s->ScaleTime == 0) { EXPECT_EQ(s->ShapeScale, 0.0f); }
      if (kind == -5 || kind == -6) {
        // The garage names a crew member and a truck to follow on the first
        // trip while the first tutorial runs, and never again.
        EXPECT_EQ(group, 1000) << "a follow row outside the first tutorial has nothing to follow";
      }
      if (kind == -6) {
        // all_of would accept an empty text, but the check on UIPath above has already reported
        // that case.
        EXPECT_TRUE(std::all_of(s->UIPath.begin(), s->UIPath.end(), [](char c) { return c >= '0' && c <= '9'; }))
            << "the truck row's waypoint index \"" << s->UIPath << "\"";
      }
      if (kind == -2) {
        // For a building step the path holds a building id instead of a widget path.
        const int building = table_cell::Parse<int>(s->UIPath);
        ASSERT_NE(Building(building), nullptr) << s->UIPath;
        // Other groups start later, when the player may have unlocked more, so the building has to
        // stand from the start for this group alone.
        if (group == 1000) {
          const CMapData* first = Level(1);
          EXPECT_EQ(std::count(first->DefaultBuildIDList.begin(), first->DefaultBuildIDList.end(), building), 1)
              << "building " << building << " does not stand during the first tutorial";
        }
      }
    }
  }
}

TEST_F(ContentLint, TheFirstTutorialIsAffordableAndEarnsNoStar) {
  // Replays group 1000: a building step opens that room's panel with its
  // first item selected; each buy-button step buys one purchase step of it.
  const CMapData* map = Level(1);
  ASSERT_NE(map, nullptr);
  std::vector<const CGuideData*> steps;
  D().GuideDataMgr.GetGuideData(1000, steps);
  const CBuildingData* room = nullptr;
  std::map<int, std::pair<int, int>> items;  // instance id -> (level, sub level)
  std::int64_t spent = 0;
  int stars = 0;
  for (const CGuideData* s : steps) {
    // The room stays selected until the next building step, so several buy steps in a row go to
    // the same item.
    if (s->UIEnum == -2) room = Building(table_cell::Parse<int>(s->UIPath));
    if (s->UIEnum != 1 || s->UIPath != "Bg/BuildingContent/ObjInfo/btn_build/Button_build") continue;
    ASSERT_NE(room, nullptr) << "a buy step before any room";
    ASSERT_FALSE(room->DefaultObjectIDList.empty());
    const CBuildingObjectData& entry = room->DefaultObjectIDList.front();
    // The first purchase enters the item at level 1 with no sub level; later ones find the same
    // entry. Both names are references, so the increments below are kept in the map.
    auto& [level, sub] = items.try_emplace(entry.ID, 1, 0).first->second;
    // The price and the number of purchases come from the row of the level being bought, not from
    // the current one.
    const CObjectData* target = Object(entry.ID / 100, level + 1);
    ASSERT_NE(target, nullptr);
    ASSERT_LT(level, map->ObjMaxLevel) << "the tutorial would raise an item to the map's highest level";
    // Rounded up twice, and the order matters. With UpCostPower 1.5 and Money 101 the base is
    // 151.5, so 152; a CostRate of 0.1 makes it 167.2, so 168 coins.
    const float base = std::ceil(entry.UpCostPower * static_cast<float>(target->Money));
    spent += static_cast<std::int64_t>(std::ceil((map->CostRate + 1.0f) * base));
    // A level may take several purchases: with SubLevel 3 the third one raises the level and earns
    // a star. The max treats 0 as a single purchase.
    if (++sub >= std::max(target->SubLevel, 1)) {
      ++level;
      sub = 0;
      ++stars;
      EXPECT_LT(level, map->ObjMaxLevel) << "group 1000 must not bring an item to ObjMaxLevel";
    }
  }
  EXPECT_LE(spent, kStartCoins) << "the tutorial's purchases must fit the starting coins";
  const CStarUnlockData* firstStar = nullptr;
  ASSERT_TRUE(D().StarUnlockMgr.GetStarUnlockData(1, firstStar));
  // Strictly greater, because a threshold equal to the stars earned would already be reached.
  EXPECT_GT(firstStar->Number, stars) << "the tutorial must not open the star track's first step";
}

TEST_F(ContentLint, FirstStepsAreAffordableAndIncomeRises) {
  const CMapData* map = Level(1);
  ASSERT_NE(map, nullptr);
  for (int id : map->DefaultBuildIDList) {
    const CBuildingData* b = Building(id);
    for (const auto& item : Items(*b)) {
      // Items that need a later map level can't be bought yet, so their prices don't matter here.
      if (item.MapLevel > 1) continue;
      const bool built = std::any_of(b->DefaultObjectIDList.begin(), b->DefaultObjectIDList.end(),
                                     [&](auto& d) { return d.ID == item.ID; });
      // A built item already has level 1 and its next purchase is level 2; any other item starts
      // with its level-1 price.
      const CObjectData* next = Object(item.ID / 100, built ? 2 : 1);
      ASSERT_NE(next, nullptr);
      const std::int64_t price =
          static_cast<std::int64_t>(std::ceil((map->CostRate + 1.0f) * std::ceil(item.UpCostPower * next->Money)));
      // Three such purchases must fit: a price of 1666 gives 4998 and passes, while 1667 gives
      // 5001 and fails.
      EXPECT_LE(price * 3, kStartCoins) << "item " << item.ID << ": a few first steps fit the starting coins";
    }
  }
  for (int id : map->LockBuildIDList)
    EXPECT_LE(std::ceil((map->CostRate + 1.0f) * Building(id)->Money), kStartCoins) << "building " << id;
}

TEST_F(ContentLint, StarTrack) {
  const auto& stars = D().StarUnlockMgr;
  const int n = stars.GetTotalStarUnlockDataCount();
  ASSERT_GE(n, 5);
  int lastNumber = 0;
  for (int id = 1; id <= n; ++id) {
    SCOPED_TRACE("star step " + std::to_string(id));
    const CStarUnlockData* s = nullptr;
    ASSERT_TRUE(stars.GetStarUnlockData(id, s)) << "ids 1 to n without gaps";
    const int kind = static_cast<int>(s->UnlockType);
    // For the first five rows the id doubles as the kind, so they can't be reordered without
    // showing the wrong row on a button.
    if (id <= 5) { EXPECT_EQ(kind, id) << "a locked HUD button shows the row whose id is its kind"; }
    EXPECT_TRUE(kind >= 1 && kind <= 8);
    // Steps may share a threshold but never fall below the one before, so they open in id order.
    EXPECT_GE(s->Number, lastNumber);
    EXPECT_GT(s->Number, 0);
    lastNumber = s->Number;
    EXPECT_FALSE(s->Icon.empty());
    EXPECT_FALSE(s->Name.empty());
    // These two kinds carry a list of waiting times, which may not be empty or hold a zero.
    if (kind == 6 || kind == 7) {
      EXPECT_FALSE(s->ParameterList.empty());
      for (int wait : s->ParameterList) EXPECT_GT(wait, 0);
    }
    // 0 means no tutorial. Any other value must be a multiple of 1000 and name a group that has
    // steps.
    if (s->GuideID != 0) {
      EXPECT_EQ(s->GuideID % 1000, 0);
      std::vector<const CGuideData*> steps;
      D().GuideDataMgr.GetGuideData(s->GuideID, steps);
      EXPECT_FALSE(steps.empty()) << "guide group " << s->GuideID;
    }
  }
}

TEST_F(ContentLint, MedalsAndLoginRewards) {
  int last = 0;
  ASSERT_FALSE(D().MedalDatMgr.MedalDataList.empty());
  for (const auto& m : D().MedalDatMgr.MedalDataList) {
    // Since last starts at 0, the first threshold must be at least 1, and no two medals may share
    // one.
    EXPECT_GT(m->Number, last) << "medal thresholds rise";
    last = m->Number;
    EXPECT_GT(m->Addition, 0.0f);
    EXPECT_TRUE(FormatsWith(m->Description, 1)) << m->Description;
  }
  std::vector<const CLoginRewardData*> days;
  D().LoginRwardDataMgr.GetAllLoginRewardData(days);
  // Fatal and exact: a day added to or missing from the table stops the test here.
  ASSERT_EQ(days.size(), 9u);
  for (std::size_t i = 0; i < days.size(); ++i) {
    const CLoginRewardData& d = *days[i];
    EXPECT_EQ(d.DayNum, static_cast<int>(i) + 1) << "days 1 to 9 in file order";
    EXPECT_TRUE(d.RewardType >= 1 && d.RewardType <= 3);
    EXPECT_GT(d.RewardNum, 0u);
    EXPECT_FALSE(d.TipsData.empty());
    // For reward type 3 the parameter is a card id and must be found in the card table.
    if (d.RewardType == 3) {
      const CCardData* card = nullptr;
      EXPECT_TRUE(D().CardDataMgr.GetCardData(static_cast<std::uint8_t>(d.RewardParam), card)) << d.RewardParam;
    }
  }
}

TEST_F(ContentLint, Letters) {
  const auto& letters = D().EmailDataMgr.EmailDataDictionary;
  // Follow-ups are collected first and checked after the loop, because a reply may name a letter
  // that comes later in the table.
  std::set<int> followUps;
  int periodic = 0;
  std::map<int, int> conditional;
  const std::set<int> onMap = AllMapBuildings();
  for (const auto& [id, e] : letters) {
    SCOPED_TRACE("letter " + std::to_string(id));
    EXPECT_FALSE(e.Icon.empty());
    EXPECT_FALSE(e.Name.empty());
    EXPECT_FALSE(e.Title.empty());
    EXPECT_TRUE(HasTips(e.ContentID)) << "text " << e.ContentID;
    EXPECT_TRUE(e.RewardType == 1 || e.RewardType == 2 || e.RewardType == 4 || e.RewardType == 5) << e.RewardType;
    EXPECT_GT(e.RewardValue, 0);
    EXPECT_TRUE(e.FrontID == 0 || letters.Contains(e.FrontID));
    EXPECT_FALSE(e.ReplyDataDictionary.empty()) << "no reply";
    // A reply holds four numbers: its text id, the follow-up letter or 0, a value that must be
    // positive when there is a follow-up, and one that may not be negative.
    for (const auto& [option, reply] : e.ReplyDataDictionary) {
      EXPECT_TRUE(HasTips(reply[0])) << "reply text " << reply[0];
      if (reply[1] != 0) {
        EXPECT_TRUE(letters.Contains(reply[1])) << "follow-up " << reply[1];
        EXPECT_GT(reply[2], 0);
        followUps.insert(reply[1]);
      }
      EXPECT_GE(reply[3], 0);
    }
    EXPECT_TRUE(e.ConditionType >= 0 && e.ConditionType <= 4);
    const auto& v = e.ConditionValueList;
    if (e.ConditionType >= 1) { EXPECT_FALSE(v.empty()) << "condition without its value"; }
    // This condition needs two values: a building that stands or can be unlocked on the map, and a
    // number from 1 to 100.
    if (e.ConditionType == 2) {
      ASSERT_GE(v.size(), 2u);
      EXPECT_TRUE(onMap.count(v[0])) << "building " << v[0];
      EXPECT_TRUE(v[1] > 0 && v[1] <= 100);
    }
    // Letters of type 1 come without a condition but need a positive reply time. Type 2 letters
    // are counted per condition, so that the end of the test can demand one of each.
    if (e.Type == 1) {
      ++periodic;
      EXPECT_EQ(e.ConditionType, 0);
      EXPECT_GT(e.WaitingForReplyTime, 0);
    }
    if (e.Type == 2) ++conditional[e.ConditionType];
  }
  for (int id : followUps) {
    const CEmailData* e = letters.Find(id);
    // Types 1 and 2 are offered independently of any reply, so a follow-up must have another type
    // to appear only as an answer.
    EXPECT_TRUE(e->Type != 1 && e->Type != 2) << "follow-up " << id << " would be offered on its own";
  }
  EXPECT_GE(periodic, 6);
  for (int condition = 1; condition <= 4; ++condition) EXPECT_GE(conditional[condition], 1) << "condition " << condition;
}

TEST_F(ContentLint, CardsAndLevels) {
  const auto& cards = D().CardDataMgr;
  EXPECT_EQ(cards.CardDataDictionary.size(), 12u);
  // All three qualities need at least one card, or there would be nothing to draw for that
  // quality.
  for (auto q : {CardQulity_Enum::CardQulity_Common, CardQulity_Enum::CardQulity_Rare, CardQulity_Enum::CardQulity_Legend}) {
    const auto* list = cards.GetCardList(q);
    ASSERT_NE(list, nullptr) << "no card of quality " << static_cast<int>(q) + 1;
    EXPECT_FALSE(list->empty());
  }
  for (const auto& [id, c] : cards.CardDataDictionary) {
    SCOPED_TRACE("card " + std::to_string(id));
    EXPECT_FALSE(c.Name.empty());
    EXPECT_FALSE(c.Prefab.empty());
    EXPECT_FALSE(c.Icon.empty());
    EXPECT_GT(c.Damage, 0);
    const int type = static_cast<int>(c.Type);
    EXPECT_TRUE(type >= 1 && type <= 11) << type;
    EXPECT_GT(c.AttributeValue, 0.0f);
    // Thirty card levels leave 29 raises after the first, and the rate must not pass 1 even then.
    // A start of 0.05 with 0.03 per level ends at 0.92; with 0.04 it would reach 1.21.
    EXPECT_TRUE(c.CritcalRate >= 0.0f && c.CritcalRate + 29 * c.AddCritcalRate <= 1.0f);
    EXPECT_TRUE(FormatsWith(c.Description, 1)) << c.Description;
    EXPECT_TRUE(FormatsWith(c.AddLvDescription, 2)) << c.AddLvDescription;
  }
  ASSERT_EQ(cards.LvUpNeedCardNumList.size(), 30u) << "exactly 30 card-level rows";
  EXPECT_EQ(cards.LvUpNeedCardNumList[0], 1);
  for (std::size_t k = 0; k < cards.LvUpNeedCardNumList.size(); ++k) {
    const std::uint16_t cost = cards.LvUpNeedCardNumList[k];
    // The type could hold up to 65535, but costs must stay within the positive range of a signed
    // 16-bit number.
    EXPECT_TRUE(cost >= 1 && cost <= 32767) << "level " << k << " costs " << cost;
    // The lookup must agree with the list at the same zero-based index, first and last entry
    // included.
    EXPECT_EQ(cards.GetCardUpLvNeedNum(static_cast<std::uint8_t>(k)), cost);
  }
}

TEST_F(ContentLint, ShopRaidWheelAndQuiz) {
  const auto& shop = D().ShopDataMgr;
  for (std::uint8_t id : {100, 101, 102, 103}) {
    const CShopData* box = nullptr;
    ASSERT_TRUE(shop.GetShopData(id, box)) << "box " << int{id};
    // The total must leave room for the blue and purple numbers: a total of 10 with 3 and 1 leaves
    // 6 others.
    EXPECT_GE(box->CardTotalNum, box->BlueCarNum + box->PurpleCarNum);
    EXPECT_GT(box->CardTotalNum, 0);
    // Single weights may be 0, but not all three, since a weighted draw needs a positive sum.
    EXPECT_TRUE(box->BlueWeight >= 0 && box->PurpleWeight >= 0 && box->CommonWeight >= 0);
    EXPECT_GT(box->BlueWeight + box->PurpleWeight + box->CommonWeight, 0);
    EXPECT_FALSE(box->Name.empty());
    EXPECT_FALSE(box->Icon.empty());
    // Box 100 is exempt from the price check; the other three need both prices.
    if (id != 100) { EXPECT_TRUE(box->DiamondPrice > 0 && box->AdvPrice > 0); }
  }
  auto isBox = [&](std::uint32_t id) {
    const CShopData* box = nullptr;
    // The range is checked before the id is narrowed to a byte. Otherwise 356 would wrap to 100
    // and pass as an existing box.
    return id <= 255 && shop.GetShopData(static_cast<std::uint8_t>(id), box);
  };

  // Counts up once per row and ends one above the last level, hence the minus 1 after the loop.
  int expected = 1;
  std::uint32_t lastHp = 0;
  for (const auto& [id, r] : D().FireRaidDataMgr.GetFireRaidDataDic()) {
    SCOPED_TRACE("raid " + std::to_string(id));
    EXPECT_EQ(id, expected++) << "levels 1 to n in file order";
    EXPECT_TRUE(r.MaxMemberNum >= 1 && r.MaxMemberNum <= 5);
    // Strictly rising, and starting from 0, so the first raid must have hit points as well.
    EXPECT_GT(r.RaidHp, lastHp);
    lastHp = r.RaidHp;
    EXPECT_GT(r.LimitTime, 0);
    EXPECT_TRUE(r.RewardType >= 1 && r.RewardType <= 5);
    // For reward type 3 the value is a box id; for the other types it is an amount and must be
    // positive.
    if (r.RewardType == 3) { EXPECT_TRUE(isBox(r.RewardValue)) << "box " << r.RewardValue; }
    else { EXPECT_GT(r.RewardValue, 0u); }
  }
  EXPECT_EQ(expected - 1, kFireRaidMaxLevel);

  const auto& wheel = D().TurntableDataMgr.TurntableDataList;
  ASSERT_EQ(wheel.size(), 6u);
  int sum = 0;
  for (std::size_t i = 0; i < wheel.size(); ++i) {
    const CTurntableData& slot = *wheel[i];
    EXPECT_EQ(slot.ID, static_cast<int>(i) + 1);
    // Probability is a running total, not the slot's own chance. After a slot at 300, one at 550
    // has a chance of 250, and one at 300 would have none.
    EXPECT_GT(slot.Probability, sum) << "slot " << slot.ID << " has no chance";
    sum = slot.Probability;
    EXPECT_TRUE(slot.Type == 1 || slot.Type == 2 || slot.Type == 3 || slot.Type == 5);
    EXPECT_FALSE(slot.IconName.empty());
    if (slot.Type == 3) { EXPECT_TRUE(isBox(static_cast<std::uint32_t>(slot.Reward))); }
    else { EXPECT_GT(slot.Reward, 0); }
  }
  EXPECT_EQ(sum, 1000) << "the wheel's chances sum to 1000";

  const auto& quiz = D().QuestionDataMgr;
  for (const auto& q : quiz.QuestionDataList) {
    SCOPED_TRACE(q->Describe);
    EXPECT_FALSE(q->Describe.empty());
    ASSERT_GE(q->OptionsList.size(), 2u);
    // The first option is the right answer, so its text may not appear a second time. Two equal
    // wrong options are not checked.
    EXPECT_EQ(std::count(q->OptionsList.begin(), q->OptionsList.end(), q->OptionsList[0]), 1)
        << "a wrong option equals the right one";
  }
  const auto& rewards = quiz.AnswerRewardDataList;
  ASSERT_FALSE(rewards.empty());
  // The first reward has to be within reach without any star.
  EXPECT_EQ(rewards[0]->NeddStar, 0);
  for (std::size_t i = 0; i < rewards.size(); ++i) {
    const int type = rewards[i]->Type;
    EXPECT_TRUE(type == 1 || type == 2 || type == 4 || type == 5) << type;
    if (i > 0) {
      EXPECT_GT(rewards[i]->Index, rewards[i - 1]->Index);
      EXPECT_GT(rewards[i]->NeddStar, rewards[i - 1]->NeddStar);
    }
  }
  // The indexes rise, so the last one is the highest, and the quiz must have at least that many
  // questions for its reward to be reachable.
  EXPECT_GE(static_cast<int>(quiz.QuestionDataList.size()), rewards.back()->Index) << "enough questions";
  const auto& groups = quiz.AnswerGroundRewardDataList;
  EXPECT_TRUE(groups.size() >= 3 && groups.size() <= 5);
  for (const auto& g : groups) {
    EXPECT_TRUE(g->Type == 1 || g->Type == 2 || g->Type == 4 || g->Type == 5);
    EXPECT_GT(g->RewardValue, 0);
  }
}

}  // namespace

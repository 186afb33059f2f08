/*
 * Loads the building table and answers queries by id, type, kind and obstacle. While a row is
 * read, its furniture items get instance ids, and items that name an obstacle are also entered in
 * an index shared by all buildings. The obstacle queries read only that index, so they work with
 * instance ids and not with plain object ids. Pointers handed out refer to the rows inside the
 * table.
 */
#include "data/building_data_mgr.h"

#include <algorithm>

#include "data/table_row.h"

namespace {

using table_cell::Parse;
using table_cell::TryParse;

}  // namespace

void CBuildingDataMgr::LoadBuidingDataFile() {
  LoadTableRows("BuidingCsv.txt", "CBuildingDataMgr::LoadBuidingDataFile", [&](const CTableRow& row) {
    auto b = std::make_unique<CBuildingData>();
    b->ID = row.Get<int>(0);
    b->Name = row.Get<std::string>(1);
    b->Icon = row.Get<std::string>(2);
    b->IconPrefab = row.Get<std::string>(3);
    b->LockPrefab = row.Get<std::string>(4);

    const auto models = CReadCsvBase::Split(row.Cell(5), '|');
    // The position in the cell gives the map level, counted from 1. An empty part is left out but
    // still takes up its level: "a||c" gives level 1 the model a and level 3 the model c.
    for (std::size_t k = 0; k < models.size(); ++k)
      if (!models[k].empty()) b->BuildPrefabDictionary[static_cast<int>(k) + 1] = models[k];

    // Column 6 must come before column 7: both share the occurrence counter, so swapping them
    // would change the instance ids.
    for (int column : {6, 7}) {
      auto& list = column == 6 ? b->DefaultObjectIDList : b->ObjectIDList;
      for (const std::string& item : CReadCsvBase::Split(row.Cell(column), '|')) {
        if (item.empty()) continue;
        const auto parts = CReadCsvBase::Split(item, '#');
        // An item reads "object#power#mapLevel#obstacle", and parts left off at the end keep these
        // defaults. For example "1205#1.5#2" is object 1205 at price factor 1.5 from map level 2,
        // with no obstacle.
        float power = 1.0f;
        int mapLevel = 1;
        int obstacle = 0;
        if (parts.size() > 1) power = Parse<float>(parts[1]);
        if (parts.size() > 2) mapLevel = Parse<int>(parts[2]);
        if (parts.size() > 3) obstacle = Parse<int>(parts[3]);
        int objectID = 0;
        // An item without a readable object id is dropped before it is counted, so it leaves no
        // gap in the occurrences.
        if (!TryParse(parts[0], objectID)) continue;
        // The first item of an object enters with occurrence 0 and each repeat adds one: 1205
        // listed twice gives 120500 and 120501.
        auto [it, first] = b->ObjectIDDictionary.try_emplace(objectID, 0);
        if (!first) ++it->second;
        const int instanceID = FurnitureInstanceID(objectID, it->second);
        if (obstacle != 0) BuildingObstacleDataDictionary.FindOrAdd(obstacle).push_back(instanceID);
        list.emplace_back(instanceID, mapLevel, obstacle, power);
      }
    }

    b->NeedBuidID = row.Get<int>(8);
    b->Money = row.Get<int>(9);
    b->Actiontype = row.Get<int>(10);
    for (const std::string& item : CReadCsvBase::Split(row.Cell(11), '|')) {
      const auto parts = CReadCsvBase::Split(item, '#');
      int objectID = 0;
      if (!TryParse(parts[0], objectID)) continue;
      // A pair without a value part gets 0.
      b->ActionQueenList.emplace_back(objectID, parts.size() > 1 ? Parse<int>(parts[1]) : 0);
    }

    b->BuildingType = row.Get<int>(12);
    b->Kind = row.Get<int>(13);
    b->InteractiveTime = row.Get<float>(14);
    b->UnlockObjectPath = row.Get<std::string>(15);
    // Occurrence 0 makes these ids equal to the first instance of each object, so 1205 is stored
    // as 120500.
    for (int objectID : WholeNumberItems(row.Cell(16)))
      b->BuildingAttributesList.push_back(FurnitureInstanceID(objectID, 0));
    b->BuildingTag = row.Get<std::string>(17);
    b->BuildingActorList = CReadCsvBase::Split(row.Cell(18), '|');
    b->PerCapitaConsumption = row.Get<float>(19);
    b->PassengerFlow = row.Get<float>(20);
    b->MoneyUpperLimit = row.Get<std::int64_t>(21);
    b->DesDescribe = row.Get<std::string>(22);

    // The key is read before the record is moved into the table.
    const int id = b->ID;
    AddTableRecord(GameBuildingDataDictionary, id, std::move(b), row, 0);
  });
}

bool CBuildingDataMgr::GetBuidingData(int ID, const CBuildingData*& OutBuildingData) const {
  OutBuildingData = GameBuildingDataDictionary.Find(ID);
  return OutBuildingData != nullptr;
}

bool CBuildingDataMgr::GetBuildingData(int ByteType, std::vector<const CBuildingData*>& BuildingDataList) const {
  BuildingDataList.clear();
  for (const auto& [id, b] : GameBuildingDataDictionary)
    if (b.BuildingType == ByteType) BuildingDataList.push_back(&b);
  return true;
}

bool CBuildingDataMgr::GetBuildingKindData(int Kind, std::vector<const CBuildingData*>& BuildingDataList) const {
  BuildingDataList.clear();
  for (const auto& [id, b] : GameBuildingDataDictionary)
    if (b.Kind == Kind) BuildingDataList.push_back(&b);
  return true;
}

bool CBuildingDataMgr::GetObstacleList(std::vector<int>& OutObstacleList) const {
  OutObstacleList.clear();
  for (const auto& [obstacle, blocked] : BuildingObstacleDataDictionary) OutObstacleList.push_back(obstacle);
  return true;
}

// ObjectID is an instance id such as 120501; a plain object id would not match the lists.
bool CBuildingDataMgr::GetObstacleID(int ObjectID, int& ObstacleID) const {
  ObstacleID = 0;
  for (const auto& [obstacle, blocked] : BuildingObstacleDataDictionary) {
    if (std::find(blocked.begin(), blocked.end(), ObjectID) != blocked.end()) {
      ObstacleID = obstacle;
      break;
    }
  }
  // Zero can mean "none" because the loader does not index obstacle 0.
  return ObstacleID != 0;
}

// The index and the ObstacleID fields record the same blocking, so both are cleared together to
// keep them in agreement.
void CBuildingDataMgr::ClearObstacleData() {
  BuildingObstacleDataDictionary.clear();
  for (auto [id, b] : GameBuildingDataDictionary) {
    for (auto& item : b.DefaultObjectIDList) item.ObstacleID = 0;
    for (auto& item : b.ObjectIDList) item.ObstacleID = 0;
  }
}

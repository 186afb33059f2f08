// The building table "BuidingCsv.txt": the rooms of the station with their
// models per map level, the furniture they offer and how firemen use them,
// plus the obstacle index over all buildings.
//
// Furniture instances: every item of a building's DefaultObjectIDList and
// then ObjectIDList gets the instance id object id x 100 + occurrence, the
// occurrence counting from 0 per object id over both columns in item order.
// Everyone recovers the object id as id / 100 and the occurrence as id % 100,
// so one building holds at most 100 items of one object id (the content lint
// keeps it so).
//
//   const CBuildingData* b = nullptr;
//   if (CGameDataMgr::Instance().BuildingDataMgr.GetBuidingData(101, b))
//     for (const CBuildingObjectData& item : b->DefaultObjectIDList) ...
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/table_dictionary.h"

enum class BuildingType_Enum : int {
  GarageType = 1,
  HotlineRoomType = 2,
  RestaurantType = 3,
  ShowerRoomType = 4,
  LoungeType = 5,
  EquipmentRoom = 6,
  EquipmentRescueRoom = 7,
  AmbulanceGarage = 8,
  XHouseType = 9,
  BuildingType_Count = 10,
};

// One furniture entry of a building, copied by value.
struct CBuildingObjectData {
  int ID = 0;              // instance id: object id x 100 + occurrence
  int MapLevel = 1;        // offered from this map level on
  int ObstacleID = 0;      // the obstacle blocking it; 0 for none
  float UpCostPower = 1;   // price multiplier of this item
  CBuildingObjectData() = default;
  CBuildingObjectData(int id, int mapLevel, int obstacleID, float power)
      : ID(id), MapLevel(mapLevel), ObstacleID(obstacleID), UpCostPower(power) {}
};

struct CBuildingData {
  int ID = 0;
  int NeedBuidID = 0;
  int Money = 0;           // price in coins before the map's factor
  int Actiontype = 0;      // 0 one random pair, 1 and 2 every pair in order, 3 lines
  int BuildingType = 0;    // a BuildingType_Enum value
  int Kind = 0;            // 1 rest room, 2 idle room
  float PerCapitaConsumption = 1;
  float PassengerFlow = 1;
  float InteractiveTime = 0;
  std::int64_t MoneyUpperLimit = 0;
  std::string Name;
  std::string Icon;
  std::string BuildingTag;
  std::string IconPrefab;
  std::string LockPrefab;
  std::string UnlockObjectPath;
  std::map<int, std::string> BuildPrefabDictionary;  // map level -> model
  std::string DesDescribe;
  std::vector<int> BuildingAttributesList;            // object id x 100
  std::vector<std::string> BuildingActorList;
  std::vector<CBuildingObjectData> DefaultObjectIDList;
  std::vector<CBuildingObjectData> ObjectIDList;
  std::vector<std::pair<int, int>> ActionQueenList;   // (object id, value)
  std::map<int, int> ObjectIDDictionary;              // object id -> last occurrence
};

class CBuildingDataMgr {
 public:
  void LoadBuidingDataFile();

  bool GetBuidingData(int ID, const CBuildingData*& OutBuildingData) const;
  // The rows of that BuildingType in file order; always true.
  bool GetBuildingData(int ByteType, std::vector<const CBuildingData*>& BuildingDataList) const;
  // The rows of that Kind in file order; always true.
  bool GetBuildingKindData(int Kind, std::vector<const CBuildingData*>& BuildingDataList) const;
  // The obstacle ids of the index in the order of first insertion; always true.
  bool GetObstacleList(std::vector<int>& OutObstacleList) const;
  // The first obstacle whose list holds instance id ObjectID; false and 0 for none.
  bool GetObstacleID(int ObjectID, int& ObstacleID) const;
  // Empties the obstacle index and sets every furniture entry's ObstacleID
  // to 0, for the rest of the process.
  void ClearObstacleData();

  // Instance id of an object's occurrence within one building.
  static int FurnitureInstanceID(int objectID, int occurrence) {
    return static_cast<int>(static_cast<std::int64_t>(objectID) * 100 + occurrence);
  }

  TableDictionary<int, CBuildingData> GameBuildingDataDictionary;
  TableDictionary<int, std::vector<int>> BuildingObstacleDataDictionary;
};

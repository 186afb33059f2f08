// A garage (building types 1 and 8): its vehicles and their crews of
// firemen, and the attendance counter that the task list reads.
//
// This version keeps the vehicles and crews their items bring and the
// counter; the dispatch of calls and the trips come with the hotline work
// loop.
//
//   CGarage garage(BuildingType_Enum::GarageType);
//   int trips = 0;
//   garage.CheckFireTruckAttendanceTaskState(trips);   // loads (and creates) the counter
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "simulation/building_base.h"

class CGarage : public CBuildingBase {
 public:
  explicit CGarage(BuildingType_Enum BuildingType);

  CFurniture* GetFurnitureObject(int FurnitureID) override;
  void GetBuildingPlayer(int ID, std::vector<std::uint32_t>& PlayerIDList) override;
  void AddPreCreatedFurnitureID(int ID) override;
  void AddBuildingPlayerData(std::uint32_t PlayerID, int FurnitureID) override;
  void DestoryBuilding() override;

  // A vehicle item's model was (re)built: it joins the garage's vehicles.
  void RegisteredAttendanceEvent(CFurniture& Furniture);
  // Reads the counter (0 when absent), keeps it, writes it back, returns it.
  void CheckFireTruckAttendanceTaskState(int& OutAttendanceCount);

  int GarageAttendanceCount() const { return CurFireTruckAttendanceCount; }
  void SetGarageAttendanceCount(int value) { CurFireTruckAttendanceCount = value; }

  BuildingType_Enum CurBuildingType;
  std::string AttendanceCountKey;
  int CurFireTruckAttendanceCount = -1;
  // Vehicle item id -> crew of the trip under way (empty: at home).
  std::map<int, std::vector<std::uint32_t>> FireTruckDictionary;
  // Vehicle item id -> its whole crew.
  std::map<int, std::set<std::uint32_t>> CurPlayerFiremanDictioary;
};

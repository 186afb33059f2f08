// Building a locked room for coins: the price is the room's row price
// raised by the map's cost rate, rounded up.
//
//   CRoomBuild build = QueryRoomBuild(200);
//   if (build.Affordable) ExecuteRoomBuild(build);   // one store transaction
//
// Rules: the room is built first and paid only when it was built; a room
// already standing, unknown or too dear pays nothing. No staff-card
// discount enters a room's price.
#pragma once

#include <cstdint>

struct CBuildingData;

struct CRoomBuild {
  int BuildingID = 0;
  const CBuildingData* Row = nullptr;
  std::int64_t Price = -1;  // -1 without a building row
  bool Affordable = false;
  bool Built = false;  // stands on the map already
};

// ceil((CostRate + 1) x Money) in single precision, within the 32-bit range.
std::int64_t RoomBuildPrice(float CostRate, int Money);
CRoomBuild QueryRoomBuild(int BuildingID);
enum class RoomBuildResult { Built, TooFewCoins, NotBuilt };
RoomBuildResult ExecuteRoomBuild(const CRoomBuild& build);

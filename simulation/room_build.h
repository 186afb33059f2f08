// Building a locked room for coins: the price is the room's row price
// raised by the map's cost rate, rounded up.
//
//   CActionResult build = QueryRoomBuild(200);
//   if (build.Allowed()) ExecuteRoomBuild(200);   // one store transaction
//
// Rules: a room already standing (NotNow), unknown (NotFound) or too dear
// (TooFew) pays nothing. The coins and the list of built rooms land in the
// store together first; the room is loaded onto the map once they have, so
// a refused save leaves both the coins and the map as they were. No
// staff-card discount enters a room's price.
#pragma once

#include <cstdint>

#include "simulation/action_result.h"

// ceil((CostRate + 1) x Money) in single precision, within the 32-bit range.
std::int64_t RoomBuildPrice(float CostRate, int Money);
// Row: the room; Price: its coins (-1 without a building row).
CActionResult QueryRoomBuild(int BuildingID);
CActionResult ExecuteRoomBuild(int BuildingID);

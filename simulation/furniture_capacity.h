// How many firemen an item takes and whether one more fits: read from the
// item's scene nodes ("NpcSlot" seats, its own "QueuePoint" line places)
// and its current users.
//
//   if (FurnitureCapacity::FreeSeat(*item)) ...  // users below the seat count
#pragma once

#include <map>
#include <vector>

#include "engine/scene/handle.h"

class CFurniture;

namespace FurnitureCapacity {
// Children of "NpcSlot", at least 1.
int SeatCount(const CFurniture& item);
bool FreeSeat(const CFurniture& item);
// The item's own "QueuePoint", or null.
engine::ObjectHandle ItemQueuePoint(const CFurniture& item);
// Own line shorter than its places (lines: line id -> ids).
bool LineRoom(const CFurniture& item, const std::map<int, std::vector<std::uint32_t>>& lines);
bool Open(const CFurniture& item, const std::map<int, std::vector<std::uint32_t>>& lines);
bool Reachable(const CFurniture& item);
// Different kinds among the items with a free seat.
int FreeKinds(const std::vector<CFurniture*>& items);
}  // namespace FurnitureCapacity

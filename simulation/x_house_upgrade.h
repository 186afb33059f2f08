// One level of a visitor house's attribute item, bought with wood, as a
// simulation action. The query says whether it can run and what it costs;
// the execute pays the wood, adds the level's properties, raises the item's
// level (and the house's level by one) and saves the wood and the house's
// items in one store transaction. The visitor-house panel and tests call
// the same pair.
//
//   CActionResult q = CXHouseUpgrade::Query(houseID, itemID);
//   if (q.Allowed() && CXHouseUpgrade::Execute(houseID, itemID).Allowed()) ...
//
// When the store refuses a write, nothing is saved and memory is put back
// (SaveFailed). Main thread only.
#pragma once

#include <cstdint>

#include "simulation/action_result.h"

class CFurniture;
struct CObjectData;

class CXHouseUpgrade {
 public:
  // Price: the wood for the next level; Level: that level.
  static CActionResult Query(int BuildingID, int ItemID);
  static CActionResult Execute(int BuildingID, int ItemID);

  // The object row of the item's next level; nullptr at the top or without one.
  static const CObjectData* NextRow(const CFurniture& Item);
};

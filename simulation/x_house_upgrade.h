// One level of a visitor house's attribute item, bought with wood, as a
// simulation action. The query says whether it can run and what it costs;
// the execute pays the wood, adds the level's properties, raises the item's
// level (and the house's level by one) and saves the wood and the house's
// items in one store transaction. The visitor-house panel and tests call
// the same pair.
//
//   CXHouseUpgrade::Query q = CXHouseUpgrade::Ask(houseID, itemID);
//   if (q.CanRun() && CXHouseUpgrade::Execute(houseID, itemID) == CXHouseUpgrade::Result::Done) ...
//
// When the store refuses a write, nothing is saved and memory is put back.
// Main thread only.
#pragma once

#include <cstdint>

class CBuildingBase;
class CFurniture;
struct CObjectData;

class CXHouseUpgrade {
 public:
  enum class Result { Done, NotFound, TopLevel, NoNextRow, TooFew, SaveFailed };

  struct Query {
    Result Status = Result::NotFound;
    std::int64_t Price = 0;  // wood for the next level
    bool CanRun() const { return Status == Result::Done; }
  };

  static Query Ask(int BuildingID, int ItemID);
  static Result Execute(int BuildingID, int ItemID);

  // The object row of the item's next level; nullptr at the top or without one.
  static const CObjectData* NextRow(const CFurniture& Item);
};

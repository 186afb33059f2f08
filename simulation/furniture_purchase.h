// The furniture purchase as a simulation action: one purchase step of an
// item in a room. The query says whether the step can run, what it costs
// and what it grants; the execute pays, steps the sub-level (or completes
// the level), updates the room's property sums and level, credits the
// level's star once the star track runs with the star-track steps it
// reaches, releases the letters the room's level holds back, and saves the
// currency, the star, the steps, the letters and the room's items in one
// store transaction. The building panel, tests and headless code call the
// same pair; the steps reach the HUD through the star track's listeners.
//
//   CActionResult q = CFurniturePurchase::Query(buildingID, furnitureID);
//   if (q.Allowed()) {
//     CActionResult done = CFurniturePurchase::Execute(buildingID, furnitureID);
//     if (done.Allowed()) ...   // effect, sound, the star's fly-in, one repaint
//   }
//
// Rules:
// - The step row is the item's object row at level 1 while unbuilt, else at
//   min(CurLevel + 1, MaxLevel). An item at its top level has nothing to buy.
// - A star-locked item (a star requirement, built, too few stars) refuses.
// - The price is the one ComputeFurnitureStepPrice gives for that room.
// - A completed level grants one star while the star track runs, and the
//   steps that star reaches (Granted.StarSteps).
// - When the store refuses a write, nothing is saved and memory is put back
//   as it was (SaveFailed).
// Main thread only.
#pragma once

#include "simulation/action_result.h"
#include "simulation/furniture_step_price.h"

class CBuildingBase;
class CFurniture;
struct CBuildingObjectData;
struct CObjectData;

class CFurniturePurchase {
 public:
  static CActionResult Query(int BuildingID, int FurnitureID);
  static CActionResult Execute(int BuildingID, int FurnitureID);

  // The pieces of the query, for the panel's tiles.
  static bool GetStepRow(const CFurniture& Furniture, const CObjectData*& OutRow);
  static CFurnitureStepPrice StepPrice(CBuildingBase& Building, const CFurniture& Furniture,
                                       const CObjectData& StepRow);
  // The item's entry in its room's table lists; nullptr when it has none.
  static const CBuildingObjectData* FurnitureEntry(const CBuildingBase& Building, int FurnitureID);
  static bool IsStarLocked(const CBuildingBase& Building, const CFurniture& Furniture);
  // The step itself, in memory: the sub-level, the room's property sums and,
  // when the step row's sub-levels are done, the level (the room's too).
  // True when it completed the level. Execute saves what it changed.
  static bool ApplyStep(CBuildingBase& Building, CFurniture& Furniture, const CObjectData& StepRow);

 private:
  static CActionResult Query(CBuildingBase* Building, CFurniture* Furniture, const CObjectData*& OutRow);
};

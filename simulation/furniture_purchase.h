// The furniture purchase as a simulation action: one purchase step of an
// item in a room. The query says whether the step can run and what it
// costs; the execute pays, steps the sub-level (or completes the level),
// updates the room's property sums and level, the task progress and the
// revenue, and saves the currency and the room's items in one store
// transaction. The building panel, tests and headless code call the same
// pair.
//
//   CFurniturePurchase::Query q = CFurniturePurchase::Ask(buildingID, furnitureID);
//   if (q.CanRun()) {
//     CFurniturePurchase::Outcome done = CFurniturePurchase::Execute(buildingID, furnitureID);
//     if (done.Result == CFurniturePurchase::Result::Done) ...   // effect, sound, one repaint
//   }
//
// Rules:
// - The step row is the item's object row at level 1 while unbuilt, else at
//   min(CurLevel + 1, MaxLevel). An item at its top level has nothing to buy.
// - A star-locked item (a star requirement, built, too few stars) refuses.
// - The price is the one ComputeFurnitureStepPrice gives for that room.
// - When the store refuses a write, nothing is saved and the state in
//   memory is put back as it was (Result::SaveFailed).
// Main thread only.
#pragma once

#include "simulation/furniture_step_price.h"

class CBuildingBase;
class CFurniture;
struct CBuildingObjectData;
struct CObjectData;

class CFurniturePurchase {
 public:
  enum class Result { Done, NotFound, TopLevel, StarLocked, NoStepRow, TooFew, SaveFailed };

  struct Query {
    Result Status = Result::NotFound;  // what Execute would do now (Done: it would buy)
    CFurnitureStepPrice Price;
    bool Affordable = false;
    bool StarLocked = false;
    bool CompletesLevel = false;  // this step finishes the level in progress
    int Level = 0;                // the level the step belongs to
    bool CanRun() const { return Status == Result::Done; }
  };

  struct Outcome {
    Result Status = Result::NotFound;
    CFurnitureStepPrice Price;
    bool CompletedLevel = false;
  };

  static Query Ask(int BuildingID, int FurnitureID);
  static Outcome Execute(int BuildingID, int FurnitureID);

  // The pieces of the query, for the panel's tiles.
  static bool GetStepRow(const CFurniture& Furniture, const CObjectData*& OutRow);
  static CFurnitureStepPrice StepPrice(CBuildingBase& Building, const CFurniture& Furniture,
                                       const CObjectData& StepRow);
  // The item's entry in its room's table lists; nullptr when it has none.
  static const CBuildingObjectData* FurnitureEntry(const CBuildingBase& Building, int FurnitureID);
  static bool IsStarLocked(const CBuildingBase& Building, const CFurniture& Furniture);

 private:
  static Query Ask(CBuildingBase* Building, CFurniture* Furniture, const CObjectData*& OutRow);
};

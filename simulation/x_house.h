// A visitor house (building type 9): visitors' cars drive in along one of
// the model's "WaypointCome" paths, stay the row's interaction time, pay
// into the house's own purse (capped) and drive out along "WaypointGo".
// The player empties the purse from the HUD's bubble over the house.
//
//   house->ComputeOfflineIncome();   // once per scene entry, after the map
//   house->AddHoueIconUI();          // the HUD bubble
//   house->OnClickBuildingEvent();   // the bubble's tap: credits and saves
//
// The purse is saved under "{building}=={player}==Xhouse" at every visit,
// offline computation and collection. A collection credits the currency and
// zeroes the purse in one store transaction; the coin or diamond fly-in the
// HUD plays afterwards only shows it. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/routines/routine.h"
#include "simulation/action_result.h"
#include "simulation/building_base.h"
#include "simulation/reward_credit.h"

// Whole seconds between visitors for a total flow (visitors per second):
// truncated, at least 1; no flow (0 or less) gives the largest int: no visitor.
int XHouseFlowTime(float totalFlow);
// The purse after one visit: income truncated, capped at the cap.
std::int64_t XHousePayVisit(std::int64_t purse, float income, float cap);
// Visits in the offline time (none below 1 s); the purse after them.
std::int64_t XHouseOfflineVisits(std::int64_t offlineSeconds, int flowTime);
std::int64_t XHouseOfflinePurse(std::int64_t purse, float income, float cap, std::int64_t visits);

class CXHouse : public CBuildingBase {
 public:
  static constexpr const char* HeadPointName = "HeadPoint";
  static constexpr const char* ComePathName = "WaypointCome";
  static constexpr const char* GoPathName = "WaypointGo";

  CXHouse();
  ~CXHouse() override;

  bool LoadBuilding(int BuildingID, engine::ObjectHandle root, bool FirstCreateState) override;
  // The model's child "HeadPoint", cached; none without a model.
  engine::ObjectHandle GetBuindingUIParentTransform() override;
  void DestoryBuilding() override;

  // Income per visit and purse cap from the summed properties (both 0
  // without a visitor flow or a currency property).
  void GetHousePropertyData(float& Income, float& MaxIncome) const;
  int GetPassengerFlowTime() const;
  // The currency the purse pays out in; false without a currency property.
  bool PurseCurrency(RewardCurrency& out) const;
  void ComputeOfflineIncome();
  // Registers the house's bubble on the HUD and shows the purse.
  void AddHoueIconUI();
  // The bubble's tap: ExecuteCollection, then the bubble and the HUD told;
  // answers what the collection did (the HUD shows a refused save).
  CActionResult OnClickBuildingEvent();
  // Collecting the purse as an action: Granted the purse in its currency
  // (nothing for a house without one), NotNow while it is empty. The
  // execute credits it and empties the purse in one store transaction; a
  // refused save keeps the purse and the currency as they were.
  CActionResult QueryCollection() const;
  CActionResult ExecuteCollection();

  // The store key of the purse.
  static std::string PurseKey(int BuildingID);

  std::int64_t CurXhouseMoney = 0;
  engine::ObjectHandle CurUIParentTransform;

 private:
  engine::Routine CarHouseLogic();
  void PayVisit();
  void SavePurse() const;
  void RefreshIcon() const;
  // A car that left is parked out of sight and drives the next visit of
  // its kind: a visit makes no new objects.
  engine::ObjectHandle TakeCar(const std::string& name);
  void ParkCar(const std::string& name, engine::ObjectHandle car);
  engine::RoutineHandle visitors_;
  std::string visitingCar_;
  // A slot with no car is free for the next car parked.
  std::vector<std::pair<std::string, engine::ObjectHandle>> parkedCars_;
};

// A visitor house (building type 9): it earns by visits into its own purse,
// which the player collects from the HUD's bubble over the house.
//
// This version places the bubble over the model's "HeadPoint" and shows the
// purse against the cap its properties give; the visitors, the purse's
// saving, the offline visits and the collection come with the visitor
// house proper.
#pragma once

#include <cstdint>

#include "simulation/building_base.h"


class CXHouse : public CBuildingBase {
 public:
  static constexpr const char* HeadPointName = "HeadPoint";

  CXHouse();

  // The model's child "HeadPoint", cached; none without a model.
  engine::ObjectHandle GetBuindingUIParentTransform() override;

  // Income per visit and purse cap from the summed properties (both 0
  // without a visitor flow or a currency property).
  void GetHousePropertyData(float& Income, float& MaxIncome) const;
  void ComputeOfflineIncome();
  // Registers the house's bubble on the HUD and shows the purse.
  void AddHoueIconUI();
  void OnClickBuildingEvent();

  std::int64_t CurXhouseMoney = 0;
  engine::ObjectHandle CurUIParentTransform;
};

// The hotline room (building type 2): its hotline desks.
//
// This version keeps the desks its items register; the calls they raise,
// the task board and the fire chief come with the hotline work loop.
#pragma once

#include <vector>

#include "simulation/building_base.h"

class CHotlineRoom : public CBuildingBase {
 public:
  CFurniture* GetFurnitureObject(int FurnitureID) override;
  void DestoryBuilding() override;

  // A desk item's model was (re)built: it joins the room's desks once.
  void RegisteredCommanderEvent(CFurniture& Furniture);

  // Desk item ids in registration order.
  std::vector<int> CommanderDeskList;
};

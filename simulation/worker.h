// A worker: staff that stands at its item's "StaffSlot" (a desk operator, a
// cook) and only plays animations when a fireman uses the item.
#pragma once

#include "simulation/player_base.h"

class CWorker : public CPlayerBase {
 public:
  using CPlayerBase::CPlayerBase;
  // The base body, with its agent switched off: the worker stays put.
  bool CreatePlayer(engine::ObjectHandle SpawnPointTransform, int BuildingID) override;
};

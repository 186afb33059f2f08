#include "simulation/hotline_room.h"

#include <algorithm>

#include "data/game_data_mgr.h"

namespace {
constexpr int kHotlineDeskType = 118;
}  // namespace

CFurniture* CHotlineRoom::GetFurnitureObject(int FurnitureID) {
  CFurniture* item = CBuildingBase::GetFurnitureObject(FurnitureID);
  const CObjectData* row = nullptr;
  if (item && CGameDataMgr::Instance().ObjectDataMgr.GetObjectData(FurnitureID / 100, 1, row) &&
      row->ObjectType == kHotlineDeskType)
    item->CommanderAction = [this](CFurniture& f) { RegisteredCommanderEvent(f); };
  return item;
}

void CHotlineRoom::RegisteredCommanderEvent(CFurniture& Furniture) {
  if (std::find(CommanderDeskList.begin(), CommanderDeskList.end(), Furniture.ID) == CommanderDeskList.end())
    CommanderDeskList.push_back(Furniture.ID);
}

void CHotlineRoom::DestoryBuilding() {
  CBuildingBase::DestoryBuilding();
  CommanderDeskList.clear();
}

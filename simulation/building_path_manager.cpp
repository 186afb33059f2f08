#include "simulation/building_path_manager.h"

CBuildingPathManager& CBuildingPathManager::GetInstance() {
  static CBuildingPathManager m;
  return m;
}

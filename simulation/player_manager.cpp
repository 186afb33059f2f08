#include "simulation/player_manager.h"

CPlayerManager& CPlayerManager::GetInstance() {
  static CPlayerManager m;
  return m;
}

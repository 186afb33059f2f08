#include "core/game_time_manger.h"

CGameTimeManger& CGameTimeManger::GetInstance() {
  static CGameTimeManger m;
  return m;
}

void CGameTimeManger::LoadGameTime() {}
void CGameTimeManger::SaveGameTime() {}
void CGameTimeManger::InitGameTime(std::uint64_t) {}
void CGameTimeManger::Update() {}
void CGameTimeManger::DestoryGameTimeManager() { SaveGameTime(); }

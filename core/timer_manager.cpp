#include "core/timer_manager.h"

CTimerManager& CTimerManager::Instance() {
  static CTimerManager m;
  return m;
}

void CTimerManager::Update(float) {}
void CTimerManager::Clear() {}

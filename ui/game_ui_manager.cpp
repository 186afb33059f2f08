#include "ui/game_ui_manager.h"

#include <string>

#include "engine/log/log.h"

CGameUIManager& CGameUIManager::GetInstance() {
  static CGameUIManager m;
  return m;
}

CBaseUI* CGameUIManager::GetGameUIObject(GameUIEnum UIEnum) {
  auto it = GameUIObjectDictionary.find(UIEnum);
  if (it != GameUIObjectDictionary.end()) return it->second.get();
  engine::Log::Info("panel " + std::to_string(static_cast<int>(UIEnum)) + " is not built yet");
  return nullptr;
}

bool CGameUIManager::DestoryGameUIOjbect(GameUIEnum UIEnum) {
  auto it = GameUIObjectDictionary.find(UIEnum);
  if (it == GameUIObjectDictionary.end()) return false;
  it->second->DestoryUI();
  GameUIObjectDictionary.erase(it);
  return true;
}

void CGameUIManager::CloseAllActiveGameUI() {
  for (auto& [e, ui] : GameUIObjectDictionary)
    if (ui->IsActiveState()) ui->ShowUI(false);
}

void CGameUIManager::Update(float timedelta) {
  for (auto& [e, ui] : GameUIObjectDictionary) ui->Update(timedelta);
}

void CGameUIManager::DestoryGameUIManager() {
  for (auto& [e, ui] : GameUIObjectDictionary) ui->DestoryUI();
  GameUIObjectDictionary.clear();
}

#include "ui/game_ui_manager.h"

#include <string>

#include "engine/log/log.h"
#include "ui/ui_timers.h"

namespace {
std::unique_ptr<CGameUIManager>& Instance() {
  static std::unique_ptr<CGameUIManager> m;
  return m;
}
}  // namespace

CGameUIManager& CGameUIManager::GetInstance() {
  auto& m = Instance();
  if (!m) m = std::make_unique<CGameUIManager>();
  return *m;
}

void CGameUIManager::ResetInstance() { Instance().reset(); }

CGameUIManager::~CGameUIManager() {
  for (auto& [e, ui] : GameUIObjectDictionary) ui->Retire();
}

CPanelFactoryTable& CGameUIManager::Factories() {
  static CPanelFactoryTable table;
  return table;
}

void CGameUIManager::InstallPanelFactories(CPanelFactoryTable table) { Factories() = std::move(table); }

std::unique_ptr<CBaseUI> CGameUIManager::CreateGameUIObject(GameUIEnum UIEnum) {
  auto panel = Factories().Create(UIEnum);
  if (!panel) engine::Log::Error("no panel factory for " + GameUIEnumName(UIEnum));
  return panel;
}

CBaseUI* CGameUIManager::Find(GameUIEnum UIEnum) const {
  auto it = GameUIObjectDictionary.find(UIEnum);
  return it == GameUIObjectDictionary.end() ? nullptr : it->second.get();
}

CBaseUI* CGameUIManager::GetGameUIObject(GameUIEnum UIEnum) {
  if (!IsValidGameUIEnum(UIEnum)) {
    engine::Log::Error("界面枚举类型无效");
    return nullptr;
  }
  if (CBaseUI* p = Find(UIEnum)) return p;
  return AddGameUIOjbect(UIEnum, CreateGameUIObject(UIEnum));
}

bool CGameUIManager::IsGameUIObject(GameUIEnum UIEnum) const { return Find(UIEnum) != nullptr; }

bool CGameUIManager::IsRootMainUI(GameUIEnum UIEnum) const {
  const CBaseUI* p = Find(UIEnum);
  return p && p->IsRootMainUI();
}

CBaseUI* CGameUIManager::AddGameUIOjbect(GameUIEnum UIEnum, std::unique_ptr<CBaseUI> UIObject) {
  if (!UIObject || !IsValidGameUIEnum(UIEnum)) {
    engine::Log::Error("界面枚举类型无效");
    return nullptr;
  }
  if (Find(UIEnum)) {
    engine::Log::Error("游戏界面对象重复添加!" + GameUIEnumName(UIEnum));
    return nullptr;
  }
  UIObject->SetSerial(nextSerial_++);
  CBaseUI* raw = UIObject.get();
  GameUIObjectDictionary.emplace(UIEnum, std::move(UIObject));
  return raw;
}

void CGameUIManager::Retire(std::unique_ptr<CBaseUI> panel) {
  panel->Retire();
  // Freed after the next registry tick: the call may come from the panel's
  // own code, which must not lose its object under it.
  retired_.push_back(std::move(panel));
}

bool CGameUIManager::DestoryGameUIOjbect(GameUIEnum UIEnum) {
  if (!Find(UIEnum) || destroying_.count(UIEnum)) return false;
  // The panel tears down while still registered; a nested request for the
  // same value (from its own DestoryUI) is refused instead of recursing.
  destroying_.insert(UIEnum);
  Find(UIEnum)->DestoryUI();
  destroying_.erase(UIEnum);
  auto it = GameUIObjectDictionary.find(UIEnum);
  if (it == GameUIObjectDictionary.end()) return false;
  auto panel = std::move(it->second);
  GameUIObjectDictionary.erase(it);
  Retire(std::move(panel));
  return true;
}

void CGameUIManager::CloseAllActiveGameUI() {
  std::vector<GameUIEnum> values;
  for (auto& [e, ui] : GameUIObjectDictionary) values.push_back(e);
  for (auto e : values)
    if (CBaseUI* p = Find(e); p && p->IsActiveState()) p->ShowUI(false);
}

void CGameUIManager::CloseAllNoGuideUI() {
  std::vector<GameUIEnum> values;
  for (auto& [e, ui] : GameUIObjectDictionary) values.push_back(e);
  for (auto e : values) {
    if (e == GameUIEnum::MainUI || e == GameUIEnum::BuildingUI || e == GameUIEnum::PlayerTopUI ||
        e == GameUIEnum::InformationUI)
      continue;
    if (CBaseUI* p = Find(e)) p->CloseUI();
  }
}

void CGameUIManager::Update(float timedelta) {
  std::vector<std::pair<GameUIEnum, std::uint64_t>> snapshot;
  for (auto& [e, ui] : GameUIObjectDictionary) snapshot.emplace_back(e, ui->serial());
  ++ticking_;
  for (auto [e, serial] : snapshot) {
    CBaseUI* p = Find(e);
    if (p && p->serial() == serial) p->Update(timedelta);
  }
  --ticking_;
  if (ticking_ == 0) retired_.clear();
  // The prompt boxes' and the marquee's timers, until the game's timer
  // service drives them.
}

void CGameUIManager::DestoryGameUIManager() {
  std::vector<GameUIEnum> values;
  for (auto& [e, ui] : GameUIObjectDictionary) values.push_back(e);
  for (auto e : values)
    if (CBaseUI* p = Find(e)) p->DestoryUI();
  auto all = std::move(GameUIObjectDictionary);
  GameUIObjectDictionary.clear();
  for (auto& [e, ui] : all) Retire(std::move(ui));
}

#include "ui/game_ui_manager.h"

#include "core/single_instance.h"

#include <string>

#include "engine/log/log.h"
#include "ui/ui_timers.h"

CGameUIManager& CGameUIManager::GetInstance() { return SingleInstance<CGameUIManager>::Get(&CGameUIManager::ResetInstance); }

void CGameUIManager::ResetInstance() { SingleInstance<CGameUIManager>::Drop(); }

CGameUIManager::~CGameUIManager() {
  for (auto& [e, ui] : GameUIObjectDictionary) ui->Retire();
}

CPanelFactoryTable& CGameUIManager::Factories() {
  static CPanelFactoryTable table;
  return table;
}

void CGameUIManager::InstallPanelFactories(CPanelFactoryTable table) { Factories() = std::move(table); }

bool CGameUIManager::PanelValueOf(std::type_index type, GameUIEnum& which) {
  if (Factories().Find(type, which)) return true;
  engine::Log::Error(std::string("no panel value for the class ") + type.name());
  return false;
}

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

namespace {
// The panels that belong to the station itself rather than lie over it.
bool IsStationPanel(GameUIEnum e) {
  return e == GameUIEnum::MainUI || e == GameUIEnum::BuildingUI || e == GameUIEnum::PlayerTopUI ||
         e == GameUIEnum::InformationUI;
}
}  // namespace

bool CGameUIManager::AnyPopupOpen() const {
  for (const auto& [e, ui] : GameUIObjectDictionary)
    if (!IsStationPanel(e) && ui && ui->CoversStation()) return true;
  return false;
}

void CGameUIManager::CloseAllNoGuideUI() {
  std::vector<GameUIEnum> values;
  for (auto& [e, ui] : GameUIObjectDictionary) values.push_back(e);
  for (auto e : values) {
    if (IsStationPanel(e)) continue;
    if (CBaseUI* p = Find(e)) p->CloseUI();
  }
}

void CGameUIManager::Update(float timedelta) {
  // The outer tick's snapshot is kept between frames (no allocation in a
  // steady frame); a nested tick takes its own.
  std::vector<std::pair<GameUIEnum, std::uint64_t>> nested;
  auto& snapshot = ticking_ == 0 ? tickSnapshot_ : nested;
  snapshot.clear();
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

#include "ui/game_ui_manager.h"

#include <string>

#include "activities/answer_ui.h"
#include "activities/email_ui.h"
#include "activities/event_ui.h"
#include "activities/fire_raid_ui.h"
#include "activities/guide_ui.h"
#include "activities/login_reward_ui.h"
#include "activities/raid_operation_ui.h"
#include "activities/task_ui.h"
#include "activities/turntable_ui.h"
#include "screens/build_confirm.h"
#include "screens/building_ui.h"
#include "screens/card_ui.h"
#include "screens/dog_ui.h"
#include "screens/double_income_ui.h"
#include "screens/fast_charge_ui.h"
#include "screens/medal_ui.h"
#include "screens/offline_revenue.h"
#include "screens/scene_upgrade_ui.h"
#include "screens/shop_ui.h"
#include "screens/x_house_ui.h"
#include "ui/information_ui.h"
#include "ui/main_ui.h"
#include "ui/player_top_ui.h"
#include "ui/setting_ui.h"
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

std::unique_ptr<CBaseUI> CGameUIManager::CreateGameUIObject(GameUIEnum UIEnum) {
  switch (UIEnum) {
    case GameUIEnum::MainUI: return std::make_unique<CMainUI>();
    case GameUIEnum::BuildingUI: return std::make_unique<CBuildingUI>();
    case GameUIEnum::BuildConfirmUI: return std::make_unique<CBuildConfirm>();
    case GameUIEnum::OffLineRevenueUI: return std::make_unique<COfflineRevenue>();
    case GameUIEnum::TaskUI: return std::make_unique<CTaskUI>();
    case GameUIEnum::DoubleIncomeUI: return std::make_unique<CDoubleIncomeUI>();
    case GameUIEnum::SettingUI: return std::make_unique<CSettingUI>();
    case GameUIEnum::PlayerTopUI: return std::make_unique<CPlayerTopUI>();
    case GameUIEnum::EventUI: return std::make_unique<CEventUI>();
    case GameUIEnum::GuideUI: return std::make_unique<CGuideUI>();
    case GameUIEnum::CardUI: return std::make_unique<CCardUI>();
    case GameUIEnum::ShopUI: return std::make_unique<CShopUI>();
    case GameUIEnum::FireRaidUI: return std::make_unique<CFireRaidUI>();
    case GameUIEnum::RaidOperationUI: return std::make_unique<CRaidOperationUI>();
    case GameUIEnum::InformationUI: return std::make_unique<CInformationUI>();
    case GameUIEnum::MedalUI: return std::make_unique<CMedalUI>();
    case GameUIEnum::LoginRewardUI: return std::make_unique<CLoginRewardUI>();
    case GameUIEnum::SceneUpgradeUI: return std::make_unique<CSceneUpgradeUI>();
    case GameUIEnum::TurntableUI: return std::make_unique<CTurntableUI>();
    case GameUIEnum::FastChargeUI: return std::make_unique<CFastChargeUI>();
    case GameUIEnum::AnswerUI: return std::make_unique<CAnswerUI>();
    case GameUIEnum::XHouseUI: return std::make_unique<CXHouseUI>();
    case GameUIEnum::EmailUI: return std::make_unique<CEmailUI>();
    case GameUIEnum::DogUI: return std::make_unique<CDogUI>();
    case GameUIEnum::GameUI_Max_Enum: break;
  }
  return nullptr;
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

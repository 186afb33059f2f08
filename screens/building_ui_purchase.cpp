// The buy button of the building panel: one purchase step of a furniture
// item, and everything that follows it.
#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "data/audio_manager.h"
#include "core/state_storage.h"
#include "data/game_data_mgr.h"
#include "data/player_controller.h"
#include "engine/log/log.h"
#include "screens/building_ui.h"
#include "simulation/building_base.h"
#include "simulation/furniture.h"
#include "simulation/game_map_manager.h"
#include "ui/click_sound.h"
#include "ui/event_offer.h"
#include "ui/game_ui_manager.h"
#include "ui/information_ui.h"
#include "ui/widget_access.h"

namespace {

constexpr std::uint32_t kStepSound = 1005;
constexpr std::uint32_t kLevelSound = 1006;
constexpr std::int32_t kLevelTutorialGroup = 2000;
constexpr int kLetterConditionType = 2;  // released by their condition
constexpr int kConstructionProgress = static_cast<int>(MailConditionType_Enum::ConstructionProgress);

CInformationUI* CurrencyBar() {
  return dynamic_cast<CInformationUI*>(CGameUIManager::GetInstance().GetGameUIObject(GameUIEnum::InformationUI));
}

}  // namespace

void CBuildingUI::OnBuildingClickEvent(GameEventTriggerType type, const std::any& message,
                                       engine::ui::PointerEventData*) {
  if (type != GameEventTriggerType::PointerClick) return;
  const BuyMessage* buy = std::any_cast<BuyMessage>(&message);
  if (!buy || buy->FurnitureID == 0) return;
  auto& map = CGameMapManager::GetInstance();
  CBuildingBase* building = nullptr;
  CFurniture* item = nullptr;
  if (!map.GetBuilding(buy->BuildingID, building) || !building || !building->GetFurniture(buy->FurnitureID, item) ||
      !item) {
    engine::Log::Error(fmt::format("the buy button names item {0} of building {1}, which the map does not have",
                                   buy->FurnitureID, buy->BuildingID));
    PlayClickSound();
    return;
  }
  // Nothing to buy at the top level (the button is hidden then).
  if (!item->IsUpgradeState()) return;
  const int level = item->CurLevel <= 0 ? 1 : std::min(item->CurLevel + 1, item->MaxLevel);

  if (IsStarLocked(*building, *item)) {
    PlayClickSound();
    if (const CBuildingObjectData* entry = FurnitureEntry(*building, item->ID); entry && entry->ObstacleID != 0)
      if (CInformationUI* bar = CurrencyBar()) bar->ShowStarPromptText(entry->ObstacleID);
    return;
  }
  const CObjectData* row = nullptr;
  if (!GetStepRow(*item, row)) {
    engine::Log::Error(fmt::format("item {0} has no object row for level {1}", item->ID, level));
    PlayClickSound();
    return;
  }

  // The panel shows this room and this item: its card price is this price.
  const bool shown = CurBuildingData && buy->BuildingID == curBuildingID_;
  const bool selected = shown && buy->FurnitureID == selectedFurnitureID_;
  const CFurnitureStepPrice price = StepPrice(*building, *item, *row);
  if (selected) {
    CurBuildMoney = price.Amount;
    CurBuildCurrency = price.Currency;
  }
  if (!PayFurnitureStep(price, CPlayerController::GetInstance().PlayerData())) {
    PlayClickSound();
    OfferCurrencyEvent(price.Currency);
    return;
  }
  CPlayerController::GetInstance().AddMouseClickEvent(1);

  // The step's properties first, then the level; CalculationProperty adds
  // the values of the level in progress once.
  item->CurSubLevel += 1;
  building->CalculationProperty(item);
  const bool completesLevel = item->CurSubLevel >= row->SubLevel;
  if (completesLevel) {
    if (shown) {
      RefreshBuildMaterial(nullptr, "");
      // Full for a moment; the card refresh below drains it again.
      engine::Tweens::Kill(CurSubLevelImage);
      SetWidgetFill(CurSubLevelImage, 1.0f);
    }
    item->CurLevel = level;
    building->fCurBuildingLevel += 1;
    item->CurSubLevel = 0;
    item->Create(row->ObjectPrefab);
    const std::string starTrack =
        fmt::format("StarLockState==={0}", CPlayerController::GetInstance().PlayerData().PlayerID());
    if (StateStorage::HasKey(starTrack))
      if (CInformationUI* bar = CurrencyBar()) bar->PlayCurrencyEffect(1, 1, CurrencyType::Star, 1, CurStarObject);
  }
  // A sparkle for a step, smoke over the model swap of a level.
  map.PlayerBuildingEffect(item->ParentRootTransform, !completesLevel);
  AudioManager::PlaySound(completesLevel ? kLevelSound : kStepSound);

  if (selected) RefreshFurniture(*item);
  if (shown) RefreshAllFurnitureUI(0);

  CPlayerController::GetInstance().CheckTaskState();
  if (CurTaskAction) CurTaskAction();
  map.CalculationGameRevenue();
  building->SaveBuildingData();
  StartLevelTutorial(*item);
  ReleaseConstructionLetters();
}

void CBuildingUI::OfferCurrencyEvent(CurrencyType type) {
  ::OfferCurrencyEvent(type == CurrencyType::Diamond ? EventType_Enum::EventType_Diamond : EventType_Enum::EventType_Coin);
}

void CBuildingUI::StartLevelTutorial(const CFurniture& Furniture) {
  const CMapData* map = CGameMapManager::GetInstance().CurMapData();
  auto& progress = CPlayerController::GetInstance();
  if (!map || progress.MapLevel() != 1 || Furniture.CurLevel < map->ObjMaxLevel ||
      progress.PlayerData().IsGuideID(kLevelTutorialGroup))
    return;
  engine::Log::Info(fmt::format("item {0} reached the map's top level: tutorial group {1} is not available yet",
                                Furniture.ID, kLevelTutorialGroup));
}

void CBuildingUI::ReleaseConstructionLetters() {
  auto& progress = CPlayerController::GetInstance();
  std::vector<const CEmailData*> rows;
  CGameDataMgr::Instance().EmailDataMgr.GetEmailData(kLetterConditionType, kConstructionProgress, rows);
  std::vector<const CEmailData*> due;
  for (const CEmailData* row : rows)
    if (row && progress.IsEmailConditionState(*row)) due.push_back(row);
  progress.AddPlayerMailData(due);
}

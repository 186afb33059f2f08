// The buy button of the building panel: one purchase step of a furniture
// item, and everything that follows it.
#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "data/audio_manager.h"
#include "core/state_storage.h"
#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "engine/log/log.h"
#include "screens/building_ui.h"
#include "simulation/building_base.h"
#include "simulation/furniture.h"
#include "simulation/furniture_purchase.h"
#include "simulation/game_map_manager.h"
#include "ui/click_sound.h"
#include "ui/action_refusal.h"
#include "ui/custom_dialog.h"
#include "ui/event_offer.h"
#include "ui/game_ui_manager.h"
#include "ui/guide_panel.h"
#include "ui/information_ui.h"
#include "ui/widget_access.h"

namespace {

constexpr std::uint32_t kStepSound = 1005;
constexpr std::uint32_t kLevelSound = 1006;
constexpr std::int32_t kLevelTutorialGroup = 2000;

CInformationUI* CurrencyBar() {
  return CGameUIManager::GetInstance().Get<CInformationUI>();
}

}  // namespace

void CBuildingUI::OnBuildingClickEvent(GameEventTriggerType type, const std::any& message,
                                       engine::ui::PointerEventData*) {
  if (type != GameEventTriggerType::PointerClick) return;
  const BuyMessage* buy = std::any_cast<BuyMessage>(&message);
  if (!buy || buy->FurnitureID == 0) return;
  const CActionResult query = CFurniturePurchase::Query(buy->BuildingID, buy->FurnitureID);
  // Nothing to buy at the top level (the button is hidden then).
  if (query.Status == ActionStatus::TopLevel) return;
  // The panel shows this room and this item: its card price is this price.
  const bool shown = CurBuildingData && buy->BuildingID == curBuildingID_;
  const bool selected = shown && buy->FurnitureID == selectedFurnitureID_;
  if (query.Status == ActionStatus::StarLocked) {
    PlayClickSound();
    CBuildingBase* building = nullptr;
    if (CGameMapManager::GetInstance().GetBuilding(buy->BuildingID, building) && building)
      if (const CBuildingObjectData* entry = CFurniturePurchase::FurnitureEntry(*building, buy->FurnitureID);
          entry && entry->ObstacleID != 0)
        if (CInformationUI* bar = CurrencyBar()) bar->ShowStarPromptText(entry->ObstacleID);
    return;
  }
  if (selected && (query.Status == ActionStatus::Done || query.Status == ActionStatus::TooFew)) {
    CurBuildMoney = query.Price;
    CurBuildCurrency = query.PriceCurrency;
  }
  if (query.Status == ActionStatus::TooFew) {
    PlayClickSound();
    OfferCurrencyEvent(query.PriceCurrency);
    return;
  }
  const CActionResult done = CFurniturePurchase::Execute(buy->BuildingID, buy->FurnitureID);
  if (done.Status != ActionStatus::Done) {
    PlayClickSound();
    ShowActionRefusal(done);
    return;
  }
  CBuildingBase* building = nullptr;
  CFurniture* item = nullptr;
  auto& map = CGameMapManager::GetInstance();
  if (!map.GetBuilding(buy->BuildingID, building) || !building || !building->GetFurniture(buy->FurnitureID, item) ||
      !item)
    return;
  if (done.CompletesLevel) {
    if (shown) {
      RefreshBuildMaterial(nullptr, "");
      // Full for a moment; the card refresh below drains it again.
      engine::Tweens::Kill(CurSubLevelImage);
      SetWidgetFill(CurSubLevelImage, 1.0f);
    }
    if (done.Granted.Stars > 0)
      if (CInformationUI* bar = CurrencyBar()) bar->PlayCurrencyShow(1, 1, CurrencyType::Star, CurStarObject);
  }
  // A sparkle for a step, smoke over the model swap of a level.
  map.PlayerBuildingEffect(item->ParentRootTransform, !done.CompletesLevel);
  AudioManager::PlaySound(done.CompletesLevel ? kLevelSound : kStepSound);

  if (selected) RefreshFurniture(*item);
  if (shown) RefreshAllFurnitureUI(0);
  if (CurTaskAction) CurTaskAction();
  StartLevelTutorial(*item);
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
  CloseUI();
  ShowGuideGroup(kLevelTutorialGroup);
}

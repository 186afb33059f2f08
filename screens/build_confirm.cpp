/*
 * Slides in a card that offers one room for coins and, on a tap, builds it. SetBuildingID has to
 * run before ShowUI, which prices and paints the card for that id and wires the taps only when the
 * slide has ended. The tap handler asks for the price again, closes the card and then carries out
 * the build. MoveBgTransform doubles as the open flag: CloseUI empties it, and the build handler,
 * ShowUI and CloseUI itself refuse to run without it.
 */
#include "screens/build_confirm.h"

#include "core/game_common.h"
#include "data/building_data_mgr.h"
#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "simulation/game_map_manager.h"
#include "simulation/room_build.h"
#include "ui/action_refusal.h"
#include "ui/click_sound.h"
#include "ui/event_offer.h"
#include "ui/game_ui_manager.h"
#include "ui/guide_panel.h"
#include "ui/widget_access.h"
#include "ui/x_point_event.h"

namespace {
constexpr const char* kCard = "ImageBG";
constexpr const char* kCatcher = "BG";
constexpr const char* kBuild = "ImageBG/BtnBuild";
constexpr const char* kPrice = "ImageBG/BtnBuild/Image/NeedMoney";
constexpr const char* kInfo = "ImageBG/Text_Info";
constexpr const char* kTitle = "ImageBG/Text_Title";
constexpr const char* kIcon = "ImageBG/Image/BuildingIcon";
constexpr float kSlideSeconds = 0.1f;
constexpr int kTrainingGround = 200;
constexpr int kTrainingTutorial = 5000;
// These two are entries of the button's colour list, not amounts.
constexpr std::size_t kTooDear = 2;
constexpr std::size_t kAffordable = 3;
}  // namespace

std::vector<TemplateChildPaths> CBuildConfirm::TemplatePaths() {
  return {{TemplateName, {kCard, kCatcher, kBuild, kPrice, kInfo, kTitle, kIcon}}};
}

void CBuildConfirm::SetBuildingID(int BuildID, std::function<void()> TaskAction) {
  CurSelectBuildingID = BuildID;
  CurTaskAction = std::move(TaskAction);
}

void CBuildConfirm::InitUI() {
  if (!BuildFromTemplate(TemplateName, "UI")) return;
  engine::Object* root = RootMainUI.Get();
  MoveBgTransform = card_ = root->Find(kCard);
  BgImageObject = root->Find(kCatcher);
  BuildButtonImage = root->Find(kBuild);
  // The template's y is the hidden position: ShowUI slides from it to 0 and CloseUI slides back to
  // it, so it is read before anything moves the card.
  if (engine::Object* card = card_.Get()) MoveFormYValue = card->transform().localPosition.y;
}

void CBuildConfirm::ShowUI(bool activeState) {
  CBaseUI::ShowUI(activeState);
  if (!activeState || !RootMainUI || !MoveBgTransform.IsValid()) return;
  UIAnimationState = false;
  RefreshBuildConfirmUI();
  engine::Tweens::LocalMoveY(card_, 0.0f, kSlideSeconds).OnComplete(Guard([this] {
    auto on = [this](void (CBuildConfirm::*f)(GameEventTriggerType, const std::any&, engine::ui::PointerEventData*)) {
      return Guard([this, f](GameEventTriggerType t, const std::any& m, engine::ui::PointerEventData* d) { (this->*f)(t, m, d); });
    };
    XPointEvent::AutoAddListener(BgImageObject, on(&CBuildConfirm::OnCloseUIEvent));
    // Without enough coins on arrival the button gets no handler at all, and coins earned while
    // the card is up do not add one. A negative price also leaves it without a handler.
    if (CurBuildMoney >= 0 && CPlayerController::GetInstance().PlayerData().PlayerCoin() >= CurBuildMoney)
      XPointEvent::AutoAddListener(BuildButtonImage, on(&CBuildConfirm::OnBuildBuildingEvent));
    UIAnimationState = true;
  }));
}

void CBuildConfirm::RefreshBuildConfirmUI() {
  const CActionResult build = QueryRoomBuild(CurSelectBuildingID);
  // Stored before the table lookup, so the check in ShowUI has the price even when the room has no
  // row and the texts stay unpainted.
  CurBuildMoney = build.Price;
  const CBuildingData* row = nullptr;
  if (!CGameDataMgr::Instance().BuildingDataMgr.GetBuidingData(CurSelectBuildingID, row) || !row) return;
  engine::Object* root = RootMainUI.Get();
  SetWidgetText(root->Find(kInfo), row->DesDescribe);
  SetWidgetText(root->Find(kTitle), row->Name);
  if (!row->IconPrefab.empty()) SetWidgetSprite(root->Find(kIcon), row->IconPrefab);
  SetWidgetText(root->Find(kPrice), GameCommon::MoneyConvertUnitToText(CurBuildMoney));
  const std::int64_t coins = CPlayerController::GetInstance().PlayerData().PlayerCoin();
  // With 500 coins and a price of 800 the difference is -300 and entry 2 is used; having exactly
  // 800 gives 0 and counts as affordable.
  SetWidgetColourEntry(BuildButtonImage, coins - CurBuildMoney < 0 ? kTooDear : kAffordable);
}

void CBuildConfirm::OnBuildBuildingEvent(GameEventTriggerType type, const std::any&, engine::ui::PointerEventData*) {
  if (type != GameEventTriggerType::PointerClick || !MoveBgTransform.IsValid()) return;
  PlayClickSound();
  // The balance may have changed since the card arrived, so the state is asked for again instead
  // of trusting the painted price.
  const CActionResult build = QueryRoomBuild(CurSelectBuildingID);
  if (build.Status == ActionStatus::NotFound || build.Status == ActionStatus::NotNow) return;
  if (build.Status == ActionStatus::TooFew) {
    OfferCurrencyEvent(EventType_Enum::EventType_Coin);
    return;
  }
  // Closing can hand the panel back to the UI manager at once when the card object is gone, so the
  // id and the action are copied first and no member is read after the close.
  const int id = CurSelectBuildingID;
  const std::function<void()> action = CurTaskAction;
  OnCloseUIEvent(GameEventTriggerType::PointerClick, {}, nullptr);
  const CActionResult built = ExecuteRoomBuild(id);
  if (!built.Allowed()) {
    ShowActionRefusal(built);
    return;
  }
  auto& progress = CPlayerController::GetInstance();
  // Runs only after a build that went through; a refusal has already returned above.
  if (action) action();
  if (id == kTrainingGround && !progress.PlayerData().IsGuideID(kTrainingTutorial)) ShowGuideGroup(kTrainingTutorial);
}

void CBuildConfirm::OnCloseUIEvent(GameEventTriggerType type, const std::any&, engine::ui::PointerEventData*) {
  if (type != GameEventTriggerType::PointerClick) return;
  PlayClickSound();
  CloseUI();
}

void CBuildConfirm::CloseUI() {
  if (!MoveBgTransform.IsValid()) return;
  // Emptied before the slide starts, so a second close or a build tap during the slide returns
  // early.
  MoveBgTransform = {};
  UIAnimationState = false;
  engine::Tweens::Kill(card_);
  auto finish = Guard([] { CGameUIManager::GetInstance().DestoryGameUIOjbect(GameUIEnum::BuildConfirmUI); });
  // With no card there is no slide whose end could call finish, so it is called directly.
  if (!card_.Get()) {
    finish();
    return;
  }
  engine::Tweens::LocalMoveY(card_, MoveFormYValue, kSlideSeconds).OnComplete(finish);
}

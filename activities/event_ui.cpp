/*
 * Fills the popup from one event row, slides it in, and pays the row either at once or from the
 * callback of a rewarded ad. EventTransform doubles as the open flag: SlideOut empties it, and
 * from then on clicks, closes and shows are turned away while view_ still carries the slide. The
 * panel is destroyed at the end of that slide, so the ad callback works from copies and pays
 * through the static GrantEventReward.
 */
#include "activities/event_ui.h"

#include "data/tips_text.h"

#include <memory>

#include "data/audio_manager.h"
#include "core/game_common.h"
#include "core/state_storage.h"
#include "data/game_data_mgr.h"
#include "engine/time/time.h"
#include "simulation/player_controller.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "services/intergrate_ad_sdk.h"
#include "simulation/event_reward.h"
#include "ui/action_refusal.h"
#include "ui/click_sound.h"
#include "ui/game_ui_manager.h"
#include "ui/main_ui.h"
#include "ui/panel_controls.h"
#include "ui/widget_access.h"
#include "ui/x_point_event.h"

namespace {
constexpr const char* kFree = "View/Button_Free";
constexpr const char* kAd = "View/Button_Adv";
constexpr const char* kAdText = "View/Button_Adv/Text";
constexpr const char* kNo = "View/Button_No";
constexpr const char* kTitle = "View/Title/TitleName";
constexpr const char* kText = "View/TextInfo";
constexpr const char* kPortrait = "View/Image";
constexpr const char* kEstimate = "View/Text_estimate";
constexpr std::uint32_t kDoubleEstimateTips = 2043;
constexpr const char* kIcon = "View/Money/ImageIcon";
constexpr const char* kDouble = "View/Image_Double";
constexpr const char* kAmount = "View/Money/Text_Money";
constexpr std::uint32_t kGrantSound = 1001;

// Chosen by the row's Type, not its RewardType; a type without a case here is reported as a random
// event.
EventEnum AdEventOf(EventType_Enum type) {
  switch (type) {
    case EventType_Enum::EventType_Coin: return EventEnum_EventCoinAd;
    case EventType_Enum::EventType_Diamond: return EventEnum_EventDiamondAd;
    case EventType_Enum::EventType_Double: return EventEnum_DoubleIncomeAd;
    default: return EventEnum_EventRandomAd;
  }
}

CEventUI* EventPopup() {
  return CGameUIManager::GetInstance().Get<CEventUI>();
}
}  // namespace

std::vector<TemplateChildPaths> CEventUI::TemplatePaths() {
  return {{TemplateName, {"View", kFree, kAd, kAdText, kNo, kTitle, kText, kPortrait, kEstimate, kIcon, kDouble, kAmount}}};
}

void CEventUI::InitUI() {
  if (!BuildFromTemplate(TemplateName, "UI")) return;
  engine::Object* root = RootMainUI.Get();
  EventTransform = view_ = root->Find("View");
  FreeButton = root->Find(kFree);
  WatchButton = root->Find(kAd);
  // The template's own height is the start of the slide in and the target of the slide out; the
  // open position is y = 0.
  if (engine::Object* v = view_.Get()) EventViewY = v->transform().localPosition.y;
  // Turns a member handler into a guarded listener, so the three buttons share one wrapper.
  auto on = [this](void (CEventUI::*f)(GameEventTriggerType, const std::any&, engine::ui::PointerEventData*)) {
    return Guard([this, f](GameEventTriggerType t, const std::any& m, engine::ui::PointerEventData* d) { (this->*f)(t, m, d); });
  };
  XPointEvent::AutoAddListener(WatchButton, on(&CEventUI::OnClickEventAdv));
  XPointEvent::AutoAddListener(root->Find(kNo), on(&CEventUI::OnCloseEvent));
  XPointEvent::AutoAddListener(FreeButton, on(&CEventUI::OnClickFreeEvent));
}

void CEventUI::ShowUI(CEventData* evdata, bool activeState) {
  if (RootMainUI && !EventTransform.IsValid()) {
    // Sliding out: the fresh popup for this row comes once this one is gone.
    if (activeState && evdata) waitingRow_ = evdata;
    // A later request replaces an earlier one, so one row at most waits. A hide request or a null
    // row changes nothing here.
    return;
  }
  CBaseUI::ShowUI(activeState);
  if (!activeState || !RootMainUI) return;
  CurEventData = evdata;
  UIAnimationState = false;
  // A null row is stored but not drawn: the texts stay as they were and no slide starts.
  if (!CurEventData) return;
  InitEventUIInfo();
  if (engine::Object* v = view_.Get()) {
    // A show on an open popup starts over: the running slide is stopped and the view put back at
    // its start height before the new one begins.
    engine::Tweens::Kill(view_);
    v->transform().localPosition.y = EventViewY;
  }
  // UIAnimationState turns true when this half-second slide has ended, not when the popup appears.
  engine::Tweens::LocalMoveY(view_, 0.0f, 0.5f).SetEase(engine::Ease::InOutBack).OnComplete(Guard([this] {
    UIAnimationState = true;
  }));
  RootMainUI.SetAsLastSibling();
}

void CEventUI::AdvertisingContribution(EventType_Enum evtp) {
  CEventData* row = CGameDataMgr::Instance().EventDataMgr.GetRandomEventDataByType(evtp);
  if (!row) return;
  // The mark is kept on the row itself, so one left by an earlier offer has to go before the new
  // draw.
  row->DoubleMoneyMark = false;
  if (row->Type == EventType_Enum::EventType_Coin) {
    const int draw = engine::Random::Range(0, 101);  // 0 to 100, both included
    const float chance = CPlayerController::GetInstance().PlayerData().GetAttributeValue(PropertyType_Enum::DoubleMoneyType);
    // The attribute is a fraction compared with the draw in hundredths: 0.25 marks the row for
    // draws 0 to 25, which is 26 of the 101 values.
    row->DoubleMoneyMark = chance >= static_cast<float>(draw) * 0.01f;
  }
  ShowUI(row, true);
}

void CEventUI::InitEventUIInfo() {
  if (!CurEventData || !EventTransform.IsValid()) return;
  const CEventData& row = *CurEventData;
  engine::Object* root = RootMainUI.Get();
  // Worked out once per fill and kept, so the amount on screen is also the amount that gets
  // credited.
  CurValue = QueryEventValue(row);
  SetWidgetText(root->Find(kTitle), row.EventTilte);
  SetWidgetText(root->Find(kText), row.EventText);
  SetWidgetSprite(root->Find(kPortrait), row.NpcIcon);
  // Decided by RewardType. The tip takes minutes: a grant of 600 seconds is shown as 10.
  const bool doubled = row.RewardType == EventReward_Type::EventRewatr_Double;
  SetWidgetActive(root->Find(kEstimate), doubled);
  // How long the doubling lasts, and that the amount is the income of that span.
  if (doubled)
    SetWidgetText(root->Find(kEstimate), TipsText(kDoubleEstimateTips, {std::any(DoubleEventGrantSeconds(row) / 60)}));
  // A doubling row wears the coin icon too, because its amount is income in coins.
  const bool coins = row.RewardType == EventReward_Type::EventReward_Coin ||
                     row.RewardType == EventReward_Type::EventRewatr_Double;
  SetWidgetSprite(root->Find(kIcon), coins ? "Money_2" : "Diamond");
  SetWidgetActive(root->Find(kDouble), row.DoubleMoneyMark);
  SetWidgetText(root->Find(kAmount), "+" + GameCommon::MoneyConvertUnitToText(CurValue));
  SetWidgetText(root->Find(kAdText), row.AdButtonText);
  // The free claim is offered until the player's guide key is in the state storage.
  SetWidgetActive(FreeButton, !StateStorage::HasKey(CPlayerController::GetInstance().PlayerData().GuideKey()));
  SetWidgetInteractable(FreeButton, true);
  SetWidgetInteractable(WatchButton, true);
}

void CEventUI::OnCloseEvent(GameEventTriggerType type, const std::any&, engine::ui::PointerEventData*) {
  if (type != GameEventTriggerType::PointerClick) return;
  PlayClickSound();
  CloseUI();
}

void CEventUI::OnClickFreeEvent(GameEventTriggerType type, const std::any&, engine::ui::PointerEventData*) {
  if (type != GameEventTriggerType::PointerClick || !WidgetInteractable(FreeButton) || !EventTransform.IsValid()) return;
  // Pays before closing, while CurEventData and CurValue are still those on show. CloseUI then
  // empties EventTransform, so a second click fails the check above.
  OnWatchAdCallBack(true);
  CloseUI();
  PlayClickSound();
  SetWidgetInteractable(FreeButton, false);
}

void CEventUI::OnClickEventAdv(GameEventTriggerType type, const std::any&, engine::ui::PointerEventData*) {
  if (type != GameEventTriggerType::PointerClick || !WatchButton.IsValid() || !WidgetInteractable(WatchButton) ||
      !EventTransform.IsValid() || !CurEventData)
    return;
  PlayClickSound();
  // The result arrives after the popup is gone: it keeps the row and amount.
  const CEventData* row = CurEventData;
  const std::int64_t value = CurValue;
  // Shared by all copies of the callback: if the ad reports an earned result twice, the second
  // finds it true and pays nothing.
  auto paid = std::make_shared<bool>(false);
  // The row is held by pointer, so it has to stay alive until the ad has reported back.
  const bool started = CIntergrateADSDK::PlayRewardVideoAd([row, value, paid](bool earned) {
    if (!earned || *paid) return;
    *paid = true;
    GrantEventReward(*row, value);
  });
  // An ad that did not start leaves the button usable and the popup open for another try, with no
  // ad event reported.
  SetWidgetInteractable(WatchButton, !started);
  if (!started) return;
  CIntergrateADSDK::ReportEvent(AdEventOf(row->Type), 0);
  SlideOut();
}

void CEventUI::OnWatchAdCallBack(bool SueecssState) {
  if (!SueecssState || !CurEventData) return;
  GrantEventReward(*CurEventData, CurValue);
}

// Touches no member of the popup, which is why the ad's result can call it after the panel is
// destroyed.
void CEventUI::GrantEventReward(const CEventData& row, std::int64_t value) {
  const CActionResult grant = ExecuteEventReward(row, value);
  // A failed save shows the refusal and ends here, with no buff, fly-in or grant sound.
  if (grant.Status == ActionStatus::SaveFailed) {
    ShowActionRefusal(grant);
    return;
  }
  if (grant.Granted.DoubleIncomeSeconds > 0) {
    auto& registry = CGameUIManager::GetInstance();
    // The time is handed to the HUD when the main UI is the root screen; otherwise this step is
    // skipped.
    if (registry.IsRootMainUI(GameUIEnum::MainUI))
      if (auto* hud = registry.Get<CMainUI>())
        hud->AddDoubleEventIncomeTime(grant.Granted.DoubleIncomeSeconds, true);
  } else if (grant.Granted.Coins > 0 || grant.Granted.Diamonds > 0) {
    // Diamonds decide the icon when a grant holds both currencies.
    ShowCreditedFlyIn(30, 50, grant.Granted.Diamonds > 0 ? CurrencyType::Diamond : CurrencyType::Gold);
  }
  AudioManager::PlaySound(kGrantSound);
}

void CEventUI::CloseUI() {
  if (!EventTransform.IsValid()) return;
  SlideOut();
}

void CEventUI::SlideOut() {
  // Emptied first, so a second close or a click during the slide finds the popup already closing.
  EventTransform = {};
  UIAnimationState = false;
  // Stops an unfinished slide in, which would otherwise pull the view towards 0 against the slide
  // out.
  engine::Tweens::Kill(view_);
  auto finish = Guard([this] {
    // Copied to a local before the registry destroys this panel, since the member goes with it.
    // The waiting row is then shown on a panel fetched anew.
    CEventData* waiting = waitingRow_;
    CGameUIManager::GetInstance().DestoryGameUIOjbect(GameUIEnum::EventUI);
    if (waiting)
      if (CEventUI* fresh = EventPopup()) fresh->ShowUI(waiting, true);
  });
  // With no view left to move, no slide could end, so the teardown runs at once.
  if (!view_.Get()) {
    finish();
    return;
  }
  engine::Tweens::LocalMoveY(view_, EventViewY, 0.3f).OnComplete(finish);
}

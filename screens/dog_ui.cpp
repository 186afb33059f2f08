/*
 * Sells the dog adoption for one rewarded ad. A tap on the ad button starts the ad, its result
 * comes back through OnWatchAdEvent, and an earned reward closes the popup and sets a flag that
 * the next Update turns into ReceiveDogLogic. DogMoveTransform doubles as the open mark: CloseUI
 * empties it, and both a second close and a late reward test it.
 */
#include "screens/dog_ui.h"

#include <cmath>

#include "simulation/player_controller.h"
#include "data/player_tuning.h"
#include "data/tips_data_mgr.h"
#include "engine/scene/object.h"
#include "engine/ui/text.h"
#include "services/intergrate_ad_sdk.h"
#include "ui/click_sound.h"
#include "ui/widget_access.h"
#include "ui/x_point_event.h"

std::vector<TemplateChildPaths> CDogUI::TemplatePaths() {
  return {{"DogInfo", {"ImageBG", "ImageBG/Image/Text", "ImageBG/Button", "BG"}}};
}

void CDogUI::InitUI() {
  if (!BuildFromTemplate("DogInfo", "UI")) return;
  DogMoveTransform = RootMainUI.Find("ImageBG");
  RecordSlidePart(DogMoveTransform);
  // The template's own text is the format string, filled with a whole percentage. The fraction is
  // cut off, not rounded: a share of 0.255 shows as 25.
  if (engine::Object* text = RootMainUI.Find("ImageBG/Image/Text").Get())
    if (auto* t = text->GetComponent<engine::ui::Text>())
      t->text = CTipsDataMgr::FormatText(
          t->text, {std::any(static_cast<int>(std::trunc(playertuning::DogPercentageOfRevenue() * 100.0f)))});
  WatchButton = RootMainUI.Find("ImageBG/Button");
  SetWidgetActive(WatchButton, static_cast<bool>(CPlayerController::GetInstance().PlayerDogIconTimeAction()));
}

void CDogUI::ShowUI(bool activeState) {
  CBaseUI::ShowUI(activeState);
  if (!activeState || !RootMainUI) return;
  UIStateMark = true;
  RootMainUI.SetAsLastSibling();
  // The tap listeners are added in the slide's callback, and the root is tested again there
  // because the popup may be gone by then.
  PlayOpenSlide(0.3f, engine::Ease::Linear, Guard([this] {
    if (!RootMainUI) return;
    XPointEvent::AutoAddListener(RootMainUI.Find("BG"),
                                 Guard([this](GameEventTriggerType t, const std::any&, engine::ui::PointerEventData*) {
                                   if (t == GameEventTriggerType::PointerClick) OnCloseDogClickEvent();
                                 }));
    XPointEvent::AutoAddListener(WatchButton, Guard([this](GameEventTriggerType t, const std::any&,
                                                           engine::ui::PointerEventData*) {
                                   if (t == GameEventTriggerType::PointerClick) OnWatchClickEvent();
                                 }));
  }));
}

void CDogUI::OnWatchClickEvent() {
  if (!watchUsable_) return;
  PlayClickSound();
  // A reward that arrives after the popup has gone still adopts the dog.
  auto delivered = std::make_shared<bool>(false);
  auto onPanel = Guard([this, delivered](bool earned) {
    *delivered = true;
    OnWatchAdEvent(earned);
  });
  const bool started = CIntergrateADSDK::PlayRewardVideoAd([onPanel, delivered](bool earned) {
    // onPanel sets the shared flag before it does anything else. A flag still false afterwards
    // means the popup's handler did not run, so the reward is paid here instead, and not twice.
    onPanel(earned);
    if (!*delivered && earned) CPlayerController::GetInstance().ReceiveDogLogic();
  });
  // An ad that could not start leaves the button usable for another try.
  watchUsable_ = !started;
  if (started) CIntergrateADSDK::ReportEvent(EventEnum_FirstChargeAd, 0);
}

void CDogUI::OnWatchAdEvent(bool RewardState) {
  if (!RewardState) {
    watchUsable_ = true;
    return;
  }
  if (!DogMoveTransform) {
    // Already closing: its last tick may not come.
    CPlayerController::GetInstance().ReceiveDogLogic();
    return;
  }
  CloseUI();
  AdvertiseRewardState = true;
}

void CDogUI::Update(float) {
  if (!AdvertiseRewardState) return;
  // Cleared before the call, so one earned ad is paid in one tick only.
  AdvertiseRewardState = false;
  CPlayerController::GetInstance().ReceiveDogLogic();
}

void CDogUI::OnCloseDogClickEvent() {
  // Stops a second backdrop tap from closing and clicking again.
  if (!UIStateMark) return;
  CloseUI();
  UIStateMark = false;
  PlayClickSound();
}

void CDogUI::CloseUI() {
  if (!DogMoveTransform) return;
  DogMoveTransform = {};
  PlayCloseSlide(0.3f, engine::Ease::Linear);
}

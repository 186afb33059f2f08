// The HUD's boosts bought with rewarded ads: the speed-up held on its
// button, the fast charge that refills the gauge, and the double income.
// Their rules run in the station's economy; this side shows the gauge, the
// needle, the buttons and the popups.
#include <algorithm>

#include "core/game_common.h"
#include "data/player_tuning.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "simulation/double_income.h"
#include "simulation/game_map_manager.h"
#include "simulation/speed_up_energy.h"
#include "simulation/station_economy.h"
#include "ui/boost_popup.h"
#include "ui/action_refusal.h"
#include "ui/click_sound.h"
#include "ui/game_ui_manager.h"
#include "ui/main_ui.h"
#include "ui/main_ui_paths.h"
#include "ui/panel_controls.h"
#include "ui/widget_access.h"
#include "ui/x_point_event.h"

namespace {
// Angles in degrees about the z axis: the needle rests at +85 and swings 170 degrees to -85 while
// the speed-up is held.
constexpr float kNeedleOff = 85.0f;
constexpr float kNeedleOn = -85.0f;

// With make false, a panel the registry does not hold yields null before GetGameUIObject is asked,
// so a mere refresh can skip it. The result is also null when the panel is no IBoostPopup, so
// callers must check it.
IBoostPopup* Popup(GameUIEnum which, bool make) {
  auto& registry = CGameUIManager::GetInstance();
  if (!make && !registry.IsGameUIObject(which)) return nullptr;
  return dynamic_cast<IBoostPopup*>(registry.GetGameUIObject(which));
}

CSpeedUpEnergy& Energy() { return CGameMapManager::GetInstance().Economy().SpeedUpEnergy(); }
CDoubleIncome& Doubled() { return CGameMapManager::GetInstance().Economy().DoubleIncome(); }
}  // namespace

CStationEconomy& CMainUI::Economy() { return CGameMapManager::GetInstance().Economy(); }

// Not const: each read also renews the mirror nCurEnergyValue from the economy.
float CMainUI::CurEnergyValue() {
  nCurEnergyValue = Energy().CurEnergyValue();
  return nCurEnergyValue;
}

void CMainUI::SetCurEnergyValue(float value) { Energy().SetCurEnergyValue(value); }

// The mirror is set before the image check, so the number stays right even without a gauge image.
// The old fill tween is killed first, or two tweens would pull at the same image. A value of a
// quarter of the maximum fills to 0.25; a maximum of 0 shows an empty gauge.
void CMainUI::ShowEnergy(float value) {
  nCurEnergyValue = value;
  if (!EnergyImage.IsValid()) return;
  engine::Tweens::Kill(EnergyImage);
  const float max = CSpeedUpEnergy::MaxEnergy();
  engine::Tweens::FillAmount(EnergyImage, max > 0 ? value / max : 0.0f, 0.1f);
}

void CMainUI::InitBoosts() {
  InitDoubleIncomeControls();
  InitHastenControls();
}

void CMainUI::InitDoubleIncomeControls() {
  using namespace mainui;
  // The tuning flag only decides whether the group is visible; the click listeners and the restore
  // below run either way.
  SetWidgetActive(Child(DoubleIncomeGroup), playertuning::Value(&GameConstant::DoubleIncomeState, false));
  if (engine::Object* image = Child(DoubleIncomeImage).Get()) {
    DoubleIncomeText = image->Find("Text");
    DoubleIncomeTextInfo = image->Find("Text_info");
  }
  for (const char* path : {DoubleIncomePeople, DoubleIncomeImage})
    OnClick(path, [this](const std::any&) { OnDoubleIncomeEvent(); });
  // Added before Restore, so that a change announced by the restore already reaches
  // ShowDoubleIncome.
  KeepListener(Doubled().ChangedAction().Add(Guard([this] { ShowDoubleIncome(); })));
  Doubled().Restore();
}

void CMainUI::InitHastenControls() {
  using namespace mainui;
  CSpeedUpEnergy& energy = Energy();
  // Must come first: the ad count and the gauge value read below are taken from the restored
  // state.
  energy.Restore();
  nFastChargeWatchAdCount = energy.FastChargeAdCount();
  HastenButton = Child(Hasten);
  HastenAdvButton = Child(HastenAdv);
  // Both buttons start hidden. ShowHastenButtons picks one at the end, but only when the
  // double-income flag is off.
  SetWidgetActive(HastenButton, false);
  SetWidgetActive(HastenAdvButton, false);
  XPointEvent::AutoAddListener(HastenButton, Guard([this](GameEventTriggerType t, const std::any&,
                                                          engine::ui::PointerEventData*) { OnHastenButtonEvent(t); }));
  OnClick(HastenAdv, [this](const std::any&) { OnHastenAdvButtonEvent(); });
  EnergyImage = Child("Bottom/Dashboard/Image_Rate");
  HastenNeedleTransform = Child("Bottom/Dashboard/needle");
  KeepListener(energy.EnergyChangedAction().Add(Guard([this](float e) { ShowEnergy(e); })));
  KeepListener(energy.ExhaustedAction().Add(Guard([this](bool paceBack) { OnEnergyExhausted(paceBack); })));
  KeepListener(energy.RefilledAction().Add(Guard([this](float e) { OnEnergyRefilled(e); })));
  const float value = CurEnergyValue();
  // Sets the fill directly instead of through ShowEnergy's tween, so the gauge opens at its value.
  // The tiny lower bound keeps a maximum of 0 from dividing by zero.
  SetWidgetFill(EnergyImage, value / std::max(CSpeedUpEnergy::MaxEnergy(), 1e-6f));
  SetCurEnergyValue(value);
  if (engine::Object* needle = HastenNeedleTransform.Get())
    needle->transform().localRotation = glm::angleAxis(glm::radians(kNeedleOff), glm::vec3(0, 0, 1));
  // With the double-income flag on, neither a speed-up button is shown nor the drain-and-refill
  // routine started here.
  if (!playertuning::Value(&GameConstant::DoubleIncomeState, false)) {
    ShowHastenButtons();
    UpdateHastenDataIEnumerator();
  }
}

void CMainUI::UpdateHastenDataIEnumerator() { Energy().StartRoutine(); }

void CMainUI::ShowHastenButtons() {
  // One button replaces the other: at or above the threshold the hold button shows, below it the
  // ad button.
  const bool enough = CurEnergyValue() >= CSpeedUpEnergy::kSpeedUpThreshold;
  SetWidgetActive(HastenButton, enough);
  SetWidgetActive(HastenAdvButton, !enough);
}

void CMainUI::OnHastenButtonEvent(GameEventTriggerType type) {
  // Any other event type counts as letting go, and so does a press on a button that is not
  // interactable. That is how an exhausted gauge turns a continued press into a release.
  const bool on = (type == GameEventTriggerType::PointerDown || type == GameEventTriggerType::Press) &&
                  WidgetInteractable(HastenButton);
  // The sound and the needle swing depend on SetHeld's answer; an event it answers with false
  // leaves a swing in progress alone.
  if (Energy().SetHeld(on)) {
    PlayClickSound();
    if (HastenNeedleTransform.IsValid()) {
      engine::Tweens::Kill(HastenNeedleTransform);
      engine::Tweens::LocalRotate(HastenNeedleTransform, glm::vec3(0, 0, on ? kNeedleOn : kNeedleOff), 3.0f)
          .SetEase(engine::Ease::InOutCubic);
    }
  }
  // Read back from the economy rather than copied from the request, so the mirror tells what is
  // really held.
  CurEnergyState = Energy().Held();
  // The buttons are chosen again only when not holding. During a hold the button stays in place
  // even if the energy falls below the threshold.
  if (!on) ShowHastenButtons();
}

void CMainUI::OnEnergyExhausted(bool paceBack) {
  // The fast charge is offered once, when the pace returns to normal.
  if (paceBack && !CGameUIManager::GetInstance().IsGameUIObject(GameUIEnum::FastChargeUI)) OpenFastCharge(false);
  // From here OnHastenButtonEvent treats a press as a release, until OnEnergyRefilled makes the
  // button interactable again.
  SetWidgetInteractable(HastenButton, false);
}

void CMainUI::OnEnergyRefilled(float energy) {
  const engine::Object* hasten = HastenButton.Get();
  if (!hasten || !HastenAdvButton.IsValid()) return;
  SetWidgetInteractable(HastenButton, true);
  // Swaps only from the ad button to the hold button; the way back is left to ShowHastenButtons. A
  // refill below the threshold makes the button interactable but leaves it hidden.
  if (!hasten->activeSelf() && energy >= CSpeedUpEnergy::kSpeedUpThreshold) {
    SetWidgetActive(HastenButton, true);
    SetWidgetActive(HastenAdvButton, false);
  }
}

void CMainUI::OnHastenAdvButtonEvent() {
  if (engine::Object* adv = HastenAdvButton.Get(); adv && adv->activeSelf()) OpenFastCharge(true);
}

void CMainUI::OpenFastCharge(bool clickSound) {
  IBoostPopup* popup = Popup(GameUIEnum::FastChargeUI, true);
  if (!popup) return;
  // The reward callback is handed over before the popup is shown, and the ad count is filled in
  // after.
  popup->InitData(Guard([this](bool rewarded) { OnSueecssFastChargeWatchAdEvent(rewarded); }));
  CGameUIManager::GetInstance().GetGameUIObject(GameUIEnum::FastChargeUI)->ShowUI(true);
  popup->RefreshWatchAdCount(nFastChargeWatchAdCount);
  if (clickSound) PlayClickSound();
}

// An unrewarded ad changes nothing. A refused one shows its reason and leaves the count as it was.
// The gauge is not touched here; its changes arrive through the listeners added in
// InitHastenControls.
void CMainUI::OnSueecssFastChargeWatchAdEvent(bool rewarded) {
  if (!rewarded) return;
  const CActionResult ad = Energy().WatchFastChargeAd();
  if (!ad.Allowed()) {
    ShowActionRefusal(ad);
    return;
  }
  nFastChargeWatchAdCount = ad.Count;
  if (ad.Granted.Diamonds > 0) ShowCreditedFlyIn(30, 50, CurrencyType::Diamond);
}

void CMainUI::InitDoubleIncomeData(std::int32_t seconds, std::int32_t adCount) { Doubled().Start(seconds, adCount); }

void CMainUI::DialogTimerCallback(float remaining) { Doubled().Tick(remaining); }

// Copies the economy's state into the mirrors, then shows either the countdown or the info text:
// at 0 seconds the info text, from 1 second up the countdown.
void CMainUI::ShowDoubleIncome() {
  nDoubleIncomeTime = Doubled().Seconds();
  nWatchAdCount = Doubled().AdCount();
  const bool running = nDoubleIncomeTime > 0;
  SetWidgetActive(DoubleIncomeTextInfo, !running);
  SetWidgetActive(DoubleIncomeText, running);
  if (running) SetWidgetText(DoubleIncomeText, GameCommon::FormatTime(static_cast<float>(nDoubleIncomeTime)));
  // Asks without making the popup, so a change in the countdown does not bring up a screen the
  // player never opened.
  if (IBoostPopup* popup = Popup(GameUIEnum::DoubleIncomeUI, false)) {
    popup->RefreshIncomeTime(nDoubleIncomeTime);
    popup->RefreshWatchAdCount(nWatchAdCount);
  }
}

void CMainUI::OnDoubleIncomeEvent() {
  PlayClickSound();
  IBoostPopup* popup = Popup(GameUIEnum::DoubleIncomeUI, true);
  if (!popup) return;
  popup->InitData(Guard([this](bool rewarded) { OnSueecssWatchAdEvent(rewarded); }));
  CGameUIManager::GetInstance().GetGameUIObject(GameUIEnum::DoubleIncomeUI)->ShowUI(true);
  // Filled from the mirrors at once; otherwise the popup would wait for the next change to get its
  // numbers.
  popup->RefreshIncomeTime(nDoubleIncomeTime);
  popup->RefreshWatchAdCount(nWatchAdCount);
}

// Unlike the fast charge, the new ad count is not copied here: ShowDoubleIncome reads it when the
// economy announces a change.
void CMainUI::OnSueecssWatchAdEvent(bool rewarded) {
  if (!rewarded) return;
  const CActionResult ad = Doubled().WatchAd();
  if (!ad.Allowed()) {
    ShowActionRefusal(ad);
    return;
  }
  if (ad.Granted.Diamonds > 0) ShowCreditedFlyIn(30, 50, CurrencyType::Diamond);
}

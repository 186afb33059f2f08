// The HUD's boosts bought with rewarded ads: the speed-up held on its
// button (three times the pace, paid with an energy gauge on real time),
// the fast charge that refills the gauge, and the double income.
#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/game_common.h"
#include "core/game_main.h"
#include "core/single_time_base.h"
#include "core/state_storage.h"
#include "core/timer_manager.h"
#include "simulation/player_controller.h"
#include "data/player_tuning.h"
#include "engine/routines/routine.h"
#include "engine/scene/object.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "simulation/game_map_manager.h"
#include "simulation/income_boosts.h"
#include "ui/boost_popup.h"
#include "ui/click_sound.h"
#include "ui/game_ui_manager.h"
#include "ui/main_ui.h"
#include "ui/main_ui_paths.h"
#include "ui/panel_controls.h"
#include "ui/widget_access.h"
#include "ui/x_point_event.h"

namespace {
constexpr float kShowHastenAt = 5.0f;
constexpr float kNeedleOff = 85.0f;
constexpr float kNeedleOn = -85.0f;

float Tuned(float GameConstant::*field, float fallback) { return playertuning::Value(field, fallback); }

// `step` sets `wait` to the real seconds until the next step; a gone HUD leaves it below 0.
engine::Routine EnergyRoutine(std::shared_ptr<float> wait, std::function<void()> step) {
  for (;;) {
    *wait = -1.0f;
    step();
    if (*wait < 0.0f) co_return;
    co_await engine::WaitForSecondsRealtime(*wait);
  }
}

std::string EnergyKey() {
  return fmt::format("=={0}Energy===", CPlayerController::GetInstance().PlayerData().PlayerID());
}

IBoostPopup* Popup(GameUIEnum which, bool make) {
  auto& registry = CGameUIManager::GetInstance();
  if (!make && !registry.IsGameUIObject(which)) return nullptr;
  return dynamic_cast<IBoostPopup*>(registry.GetGameUIObject(which));
}
}  // namespace

float CMainUI::CurEnergyValue() {
  if (nCurEnergyValue != 0.0f) return nCurEnergyValue;
  nCurEnergyValue = Tuned(&GameConstant::MaxEnergy, 30.0f);
  float saved = 0;
  if (StateStorage::TryLoadData<float>(EnergyKey(), saved)) nCurEnergyValue = saved;
  return nCurEnergyValue;
}

void CMainUI::SetCurEnergyValue(float value) {
  // A full gauge is set again every half second: nothing to show or save.
  if (value == nCurEnergyValue && energyShown_) return;
  energyShown_ = true;
  nCurEnergyValue = value;
  if (EnergyImage.IsValid()) {
    engine::Tweens::Kill(EnergyImage);
    const float max = Tuned(&GameConstant::MaxEnergy, 30.0f);
    engine::Tweens::FillAmount(EnergyImage, max > 0 ? value / max : 0.0f, 0.1f);
  }
  StateStorage::SaveData<float>(EnergyKey(), value);
}

void CMainUI::InitBoosts() {
  using namespace mainui;
  const bool doubleIncome = playertuning::Value(&GameConstant::DoubleIncomeState, false);
  SetWidgetActive(Child(DoubleIncomeGroup), doubleIncome);
  if (engine::Object* image = Child(DoubleIncomeImage).Get()) {
    DoubleIncomeText = image->Find("Text");
    DoubleIncomeTextInfo = image->Find("Text_info");
  }
  for (const char* path : {DoubleIncomePeople, DoubleIncomeImage})
    OnClick(path, [this](const std::any&) { OpenDoubleIncome(); });
  nWatchAdCount = SavedCount(BoostKey("_WatchAdCount_"));
  nFastChargeWatchAdCount = SavedCount(BoostKey("_FastChargeWatchAdCount_"));
  nDoubleIncomeTime = SecondsLeftOf(BoostKey("_DoubleIncomeTime_"));
  InitDoubleIncomeData(nDoubleIncomeTime, nWatchAdCount);

  HastenButton = Child(Hasten);
  HastenAdvButton = Child(HastenAdv);
  SetWidgetActive(HastenButton, false);
  SetWidgetActive(HastenAdvButton, false);
  XPointEvent::AutoAddListener(HastenButton, Guard([this](GameEventTriggerType t, const std::any&,
                                                          engine::ui::PointerEventData*) { OnHastenButtonEvent(t); }));
  OnClick(HastenAdv, [this](const std::any&) {
    if (engine::Object* adv = HastenAdvButton.Get(); adv && adv->activeSelf()) OpenFastCharge(true);
  });
  EnergyImage = Child("Bottom/Dashboard/Image_Rate");
  HastenNeedleTransform = Child("Bottom/Dashboard/needle");
  const float energy = CurEnergyValue();
  SetWidgetFill(EnergyImage, energy / std::max(Tuned(&GameConstant::MaxEnergy, 30.0f), 1e-6f));
  SetCurEnergyValue(energy);
  if (engine::Object* needle = HastenNeedleTransform.Get())
    needle->transform().localRotation = glm::angleAxis(glm::radians(kNeedleOff), glm::vec3(0, 0, 1));
  if (!doubleIncome) {
    ShowHastenButtons();
    auto wait = std::make_shared<float>(-1.0f);
    GameMain::SC(EnergyRoutine(wait, Guard([this, wait] { *wait = EnergyStep(); })));
  }
}

void CMainUI::ShowHastenButtons() {
  const bool enough = CurEnergyValue() >= kShowHastenAt;
  SetWidgetActive(HastenButton, enough);
  SetWidgetActive(HastenAdvButton, !enough);
}

void CMainUI::OnHastenButtonEvent(GameEventTriggerType type) {
  const bool on = (type == GameEventTriggerType::PointerDown || type == GameEventTriggerType::Press) &&
                  WidgetInteractable(HastenButton);
  if (on != CurEnergyState) {
    PlayClickSound();
    engine::Time::SetTimeScale(on ? 3.0f : 1.0f);
    CurEnergyState = on;
    if (HastenNeedleTransform.IsValid()) {
      engine::Tweens::Kill(HastenNeedleTransform);
      engine::Tweens::LocalRotate(HastenNeedleTransform, glm::vec3(0, 0, on ? kNeedleOn : kNeedleOff), 3.0f)
          .SetEase(engine::Ease::InOutCubic);
    }
  }
  if (!on) ShowHastenButtons();
}

float CMainUI::EnergyStep() {
  if (CurEnergyState) {
    float energy = CurEnergyValue() - Tuned(&GameConstant::EnergyDropValue, 1.0f);
    if (energy <= 0.0f) {
      energy = 0.0f;
      // Exhausted: the pace returns to normal and the fast charge is offered once.
      if (engine::Time::timeScale() >= 2.0f) {
        engine::Time::SetTimeScale(1.0f);
        if (!CGameUIManager::GetInstance().IsGameUIObject(GameUIEnum::FastChargeUI)) OpenFastCharge(false);
      }
      SetWidgetInteractable(HastenButton, false);
    }
    SetCurEnergyValue(energy);
    return Tuned(&GameConstant::EnergyDropValueTime, 1.0f);
  }
  float energy = CurEnergyValue() + Tuned(&GameConstant::EnergyAddValue, 0.1f);
  if (HastenButton.IsValid() && HastenAdvButton.IsValid()) {
    SetWidgetInteractable(HastenButton, true);
    if (!HastenButton->activeSelf() && energy >= kShowHastenAt) {
      SetWidgetActive(HastenButton, true);
      SetWidgetActive(HastenAdvButton, false);
    }
  }
  energy = std::min(energy, Tuned(&GameConstant::MaxEnergy, 30.0f));
  SetCurEnergyValue(energy);
  return Tuned(&GameConstant::EnergyAddValueTime, 0.5f);
}

void CMainUI::OpenFastCharge(bool clickSound) {
  IBoostPopup* popup = Popup(GameUIEnum::FastChargeUI, true);
  if (!popup) return;
  popup->InitData(Guard([this](bool rewarded) { OnSueecssFastChargeWatchAdEvent(rewarded); }));
  CGameUIManager::GetInstance().GetGameUIObject(GameUIEnum::FastChargeUI)->ShowUI(true);
  popup->RefreshWatchAdCount(nFastChargeWatchAdCount);
  if (clickSound) PlayClickSound();
}

void CMainUI::OnSueecssFastChargeWatchAdEvent(bool rewarded) {
  if (!rewarded) return;
  const CBoostAd ad = ExecuteFastChargeAd(nFastChargeWatchAdCount);
  nFastChargeWatchAdCount = ad.Count;
  SetCurEnergyValue(Tuned(&GameConstant::MaxEnergy, 30.0f));
  if (ad.BonusDiamonds > 0) ShowCreditedFlyIn(30, 50, CurrencyType::Diamond);
}

void CMainUI::InitDoubleIncomeData(std::int32_t seconds, std::int32_t adCount) {
  nWatchAdCount = adCount;
  const std::int32_t cap = playertuning::Value(&GameConstant::IncomeMaxTime, 240) * 60;
  nDoubleIncomeTime = std::clamp(seconds, std::min(nDoubleIncomeTime, cap), cap);
  if (nDoubleIncomeTime > 0) {
    doubleIncomeOn_ = true;
    ApplyCoinMagnification();
    if (CurPersecondCall) CurPersecondCall->SetDeleteFlag(true);
    CurPersecondCall = std::make_shared<CTimerPersecondCall>(
        static_cast<float>(nDoubleIncomeTime), Guard([this](const std::vector<std::any>& args) {
          const float* left = args.empty() ? nullptr : std::any_cast<float>(&args[0]);
          DialogTimerCallback(left ? *left : 0.0f);
        }));
    CTimerManager::Instance().RegisterTimer(CurPersecondCall);
    DialogTimerCallback(static_cast<float>(nDoubleIncomeTime));
  }
  if (IBoostPopup* popup = Popup(GameUIEnum::DoubleIncomeUI, false)) {
    popup->RefreshIncomeTime(nDoubleIncomeTime);
    popup->RefreshWatchAdCount(nWatchAdCount);
  }
}

void CMainUI::DialogTimerCallback(float remaining) {
  nDoubleIncomeTime = static_cast<std::int32_t>(std::ceil(remaining));
  if (nDoubleIncomeTime <= 0) {
    nDoubleIncomeTime = 0;
    SetWidgetActive(DoubleIncomeText, false);
    SetWidgetActive(DoubleIncomeTextInfo, true);
    doubleIncomeOn_ = false;
    ApplyCoinMagnification();
  } else {
    SetWidgetActive(DoubleIncomeTextInfo, false);
    SetWidgetActive(DoubleIncomeText, true);
    SetWidgetText(DoubleIncomeText, GameCommon::FormatTime(static_cast<float>(nDoubleIncomeTime)));
  }
  if (IBoostPopup* popup = Popup(GameUIEnum::DoubleIncomeUI, false)) popup->RefreshIncomeTime(nDoubleIncomeTime);
}

void CMainUI::OpenDoubleIncome() {
  PlayClickSound();
  IBoostPopup* popup = Popup(GameUIEnum::DoubleIncomeUI, true);
  if (!popup) return;
  popup->InitData(Guard([this](bool rewarded) { OnSueecssWatchAdEvent(rewarded); }));
  CGameUIManager::GetInstance().GetGameUIObject(GameUIEnum::DoubleIncomeUI)->ShowUI(true);
  popup->RefreshIncomeTime(nDoubleIncomeTime);
  popup->RefreshWatchAdCount(nWatchAdCount);
}

void CMainUI::OnSueecssWatchAdEvent(bool rewarded) {
  if (!rewarded) return;
  const CBoostAd ad = ExecuteDoubleIncomeAd(nDoubleIncomeTime, nWatchAdCount);
  if (ad.BonusDiamonds > 0) ShowCreditedFlyIn(30, 50, CurrencyType::Diamond);
  InitDoubleIncomeData(ad.Seconds, ad.Count);
}

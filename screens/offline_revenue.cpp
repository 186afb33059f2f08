/*
 * Shows one offline-income result and pays it out at most once. ShowUI has RefreshOfflineRevenueUI
 * store the query result in income_; the continue button, a finished rewarded ad and a plain close
 * all collect from that stored value. Taps and ad results go through Pay, which sets paid_,
 * collects and closes, while CloseUI collects by itself when nothing was paid yet. Collect leaves
 * the coins it was granted in credited_, which decides whether CloseUI shows the fly-in.
 */
#include "screens/offline_revenue.h"

#include "core/game_common.h"
#include "data/audio_manager.h"
#include "data/game_data_mgr.h"
#include "data/tips_text.h"
#include "engine/scene/object.h"
#include "services/intergrate_ad_sdk.h"
#include "simulation/player_controller.h"
#include "ui/action_refusal.h"
#include "ui/click_sound.h"
#include "ui/game_ui_manager.h"
#include "ui/panel_controls.h"
#include "ui/widget_access.h"
#include "ui/x_point_event.h"

namespace {
constexpr const char* kFill = "Time/Image/TimeRate";
constexpr const char* kAmount = "BG_Money/Money/Text";
constexpr const char* kAway = "Time/Text";
constexpr const char* kCap = "Time/MaxTimeText";
constexpr const char* kContinue = "Button_continue";
constexpr const char* kAd = "BG_Money/Btn_GetAdv";
constexpr const char* kDouble = "BG_Money/MoneyDouble/BG/Text";
constexpr std::uint32_t kGrantSound = 1001;
}  // namespace

std::vector<TemplateChildPaths> COfflineRevenue::TemplatePaths() {
  return {{TemplateName, {kFill, kAmount, kAway, kCap, kContinue, kAd, kDouble}}};
}

void COfflineRevenue::InitUI() {
  if (!BuildFromTemplate(TemplateName, "PromptUI")) return;
  engine::Object* root = RootMainUI.Get();
  OfflineTimeImage = root->Find(kFill);
  OfflineRevenueText = root->Find(kAmount);
  OfflineDescriptionText = root->Find(kAway);
  OfflineMaxTimeText = root->Find(kCap);
  DoubleText = root->Find(kDouble);
  WatchAdButton = root->Find(kAd);
  XPointEvent::AutoAddListener(root->Find(kContinue), Guard([this](GameEventTriggerType t, const std::any& m,
                                                                   engine::ui::PointerEventData* d) {
                                 OnOfflineContinueEvent(t, m, d);
                               }));
  XPointEvent::AutoAddListener(WatchAdButton, Guard([this](GameEventTriggerType t, const std::any& m,
                                                           engine::ui::PointerEventData* d) { OnWatchAdEvent(t, m, d); }));
}

void COfflineRevenue::ShowUI(bool activeState) {
  CBaseUI::ShowUI(activeState);
  if (!activeState || !RootMainUI) return;
  UIAnimationState = true;  // no opening animation
  RefreshOfflineRevenueUI();
  RootMainUI.SetAsLastSibling();
}

std::int64_t COfflineRevenue::GetOfflineMaxTime() const { return OfflineMaxTimeMinutes(CurrentOfflineIncomeTuning()); }

void COfflineRevenue::RefreshOfflineRevenueUI() {
  // Collect hands this stored result on, so time that passes while the popup is open does not
  // change what is paid. Another ShowUI(true) replaces it.
  income_ = QueryOfflineIncome();
  CurOfflineGameRevenue = income_.Amount;
  const std::int64_t cap = income_.CapMinutes;
  // A capped absence uses the tip with four values, where the cap is split into hours and minutes:
  // 150 minutes become 2 and 30.
  const std::string away =
      income_.Capped ? TipsText(2009, {std::any(income_.Hours), std::any(income_.ShownMinutes), std::any(cap / 60),
                                       std::any(cap % 60)})
                     : TipsText(2010, {std::any(income_.Hours), std::any(income_.ShownMinutes)});
  SetWidgetText(OfflineDescriptionText, away);
  SetWidgetText(OfflineMaxTimeText, TipsText(2008, {std::any(cap / 60), std::any(cap % 60)}));
  SetWidgetFill(OfflineTimeImage, income_.Fill);
  SetWidgetText(OfflineRevenueText, "+" + GameCommon::MoneyConvertUnitToText(CurOfflineGameRevenue));
  // Tested before multiplying, because signed overflow is undefined. An amount of INT64_MAX / 2
  // still fits when doubled; anything above shows INT64_MAX. This is for the label only: the
  // payment gets a flag, not this number.
  const std::int64_t doubled = CurOfflineGameRevenue > INT64_MAX / 2 ? INT64_MAX : CurOfflineGameRevenue * 2;
  SetWidgetText(DoubleText, "+" + GameCommon::MoneyConvertUnitToText(doubled));
}

void COfflineRevenue::OnOfflineContinueEvent(GameEventTriggerType type, const std::any&, engine::ui::PointerEventData*) {
  if (type != GameEventTriggerType::PointerClick) return;
  PlayClickSound();
  Pay(false);
}

void COfflineRevenue::OnWatchAdEvent(GameEventTriggerType type, const std::any&, engine::ui::PointerEventData*) {
  if (type != GameEventTriggerType::PointerClick || paid_) return;
  if (!WatchAdButton.IsValid() || !WidgetInteractable(WatchAdButton)) return;
  PlayClickSound();
  const bool started = CIntergrateADSDK::PlayRewardVideoAd(Guard([this](bool earned) { OnSueecssWatchAdEvent(earned); }));
  // The button goes off only when an ad really started, so a second tap cannot start another,
  // while a failed start can be tried again.
  SetWidgetInteractable(WatchAdButton, !started);
  if (started) CIntergrateADSDK::ReportEvent(EventEnum_OfflineAd, 0);
}

void COfflineRevenue::OnSueecssWatchAdEvent(bool SueecssState) {
  // An ad that was not earned leaves paid_ unset, so the continue button or a close still pays the
  // single amount.
  if (!SueecssState || paid_) return;
  AudioManager::PlaySound(kGrantSound);
  Pay(true);
}

void COfflineRevenue::Pay(bool doubled) {
  if (paid_) return;
  // Must be set before CloseUI runs, or its unpaid branch would collect a second time.
  paid_ = true;
  Collect(doubled);
  CloseUI();
}

void COfflineRevenue::Collect(bool doubled) {
  const CActionResult paid = ExecuteOfflineIncome(income_, doubled);
  // A refusal leaves 0 here, so the popup still closes but without the coin fly-in.
  credited_ = paid.Allowed() ? paid.Granted.Coins : 0;
  ShowActionRefusal(paid);
}

void COfflineRevenue::CloseUI() {
  if (closed_) return;
  // Later calls return above, so neither the collection nor the hand-over to the login popup is
  // repeated.
  closed_ = true;
  // A close without a tap (a bulk close) still pays the single amount.
  if (!paid_) {
    paid_ = true;
    Collect(false);
  }
  CGameUIManager::GetInstance().DestoryGameUIOjbect(GameUIEnum::OffLineRevenueUI);
  if (credited_ > 0) ShowCreditedFlyIn(30, 50, CurrencyType::Gold);
  if (CPlayerController::GetInstance().IsLoginRewardUIActive())
    if (CBaseUI* login = CGameUIManager::GetInstance().GetGameUIObject(GameUIEnum::LoginRewardUI)) login->ShowUI(true);
}

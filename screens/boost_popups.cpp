/*
 * Two popups that offer a rewarded video, built on a shared base. Build loads the template, fills
 * its texts and keeps the handles that the refresh methods write to, so it has to succeed before
 * ShowUI can do anything. ShowUI slides the view in and then attaches the clicks; CloseUI slides
 * it back and has CGameUIManager destroy the popup. Each popup starts its video in OnWathAdEvent
 * and passes CurSuccessAction along for the result.
 */
#include "screens/boost_popups.h"

#include "core/game_common.h"
#include "data/game_data_mgr.h"
#include "data/player_tuning.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "services/intergrate_ad_sdk.h"
#include "ui/click_sound.h"
#include "ui/game_ui_manager.h"
#include "ui/panel_controls.h"
#include "ui/widget_access.h"
#include "ui/x_point_event.h"

namespace {
constexpr const char* kTimeBar = "View/BGmID/BGtop/TimeRateBg/Imagerate";
constexpr const char* kTimeText = "View/BGmID/BGtop/TimeRateBg/Text_TimeLast";
constexpr const char* kPerAd = "View/BGmID/BGtop/Text_Des";
constexpr const char* kMax = "View/BGmID/BGtop/Text";
constexpr const char* kBonus = "View/BGmID/Bgbottom/Text";
constexpr const char* kBonusAmount = "View/BGmID/Bgbottom/Image/Text (1)";
// The space before the slash belongs to the child's name; without it the lookup would ask for a
// different child.
constexpr const char* kAdText = "View/BGmID/Bgbottom/AdvRateBg /Text_TimeLast";
constexpr const char* kAdBar = "View/BGmID/Bgbottom/AdvRateBg /Imagerate";
constexpr const char* kButton = "View/Button";

std::int32_t WatchAdMaxCount() { return playertuning::Value(&GameConstant::WatchAdMaxCount, 5); }

// The template's own text, filled with the tuning values.
void FillTemplateText(engine::ObjectHandle control, const std::vector<std::any>& values) {
  // The filled text replaces the pattern it came from, so the placeholders are used up: this suits
  // values set once while building, not ones that are refreshed. A control without a Text is
  // skipped.
  engine::Object* o = control.Get();
  auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
  if (t) t->text = CTipsDataMgr::FormatText(t->text, values);
}
}  // namespace

bool CBoostPopupBase::Build(const char* templateName) {
  if (!BuildFromTemplate(templateName, "UI")) return false;
  engine::Object* root = RootMainUI.Get();
  BgTransform = root->Find("Bg");
  // Two handles to one object: CloseUI clears ViewTransform to mark the popup as closing, while
  // view_ stays valid for the closing slide.
  ViewTransform = view_ = root->Find("View");
  // The template's own height is the off position, where ShowUI starts its slide and CloseUI ends
  // its own. It must be read before a tween moves the view.
  if (engine::Object* v = view_.Get()) fViewY = v->transform().localPosition.y;
  const std::int32_t diamonds = playertuning::Value(&GameConstant::DiamondIncome, 40);
  // Values fill the placeholders by position: the ad count is {0}, the diamonds {1}.
  FillTemplateText(root->Find(kBonus), {std::any(WatchAdMaxCount()), std::any(diamonds)});
  FillTemplateText(root->Find(kBonusAmount), {std::any(GameCommon::MoneyConvertUnitToText(diamonds))});
  CurIncomeWatchAdImage = root->Find(kAdBar);
  CurIncomeWatchAdText = root->Find(kAdText);
  return true;
}

void CBoostPopupBase::ShowUI(bool activeState) {
  CBaseUI::ShowUI(activeState);
  // Also stops a popup that is already closing, since its ViewTransform has been cleared.
  if (!activeState || !RootMainUI || !ViewTransform.IsValid()) return;
  UIAnimationState = false;
  if (engine::Object* v = view_.Get()) v->transform().localPosition.y = fViewY;
  // The clicks are attached only when the slide has ended, so this slide's completion is what
  // makes the background and the button respond.
  engine::Tweens::LocalMoveY(view_, 0.0f, 0.3f).SetEase(engine::Ease::InOutBack).OnComplete(Guard([this] {
    OnWidgetClick(BgTransform, Guard([this] {
      PlayClickSound();
      CloseUI();
    }));
    OnWidgetClick(RootMainUI.Find(kButton), Guard([this] { OnWathAdEvent(); }));
    UIAnimationState = true;
  }));
}

void CBoostPopupBase::CloseUI() {
  if (!ViewTransform.IsValid()) return;
  // Cleared first, so a second call during the closing slide returns at once and the popup is not
  // destroyed twice.
  ViewTransform = {};
  // Copied to a local so that the callback carries the value itself instead of reading it from the
  // popup.
  const GameUIEnum self = eUIEnum;
  auto finish = Guard([self] { CGameUIManager::GetInstance().DestoryGameUIOjbect(self); });
  // Ends a slide still running from ShowUI, which would otherwise pull the same view the other
  // way.
  engine::Tweens::Kill(view_);
  // With no view left there is nothing to slide, so the popup is destroyed directly.
  if (!view_.Get()) {
    finish();
    return;
  }
  engine::Tweens::LocalMoveY(view_, fViewY, 0.3f).OnComplete(finish);
}

void CBoostPopupBase::RefreshWatchAdCount(std::int32_t WtachAdCount) {
  const std::int32_t max = WatchAdMaxCount();
  SetWidgetText(CurIncomeWatchAdText, CTipsDataMgr::FormatText("{0}/{1}", {std::any(WtachAdCount), std::any(max)}));
  // Both counts become floats before dividing: 2 of 5 fills 0.4, where integers would give 0. A
  // maximum of zero or less leaves the bar empty.
  SetWidgetFill(CurIncomeWatchAdImage, max > 0 ? static_cast<float>(WtachAdCount) / static_cast<float>(max) : 0.0f);
}

std::vector<TemplateChildPaths> CDoubleIncomeUI::TemplatePaths() {
  return {{TemplateName, {"Bg", "View", kButton, kTimeBar, kTimeText, kPerAd, kMax, kBonus, kBonusAmount, kAdText, kAdBar}}};
}

void CDoubleIncomeUI::InitUI() {
  // A failed Build may leave no root, and root is dereferenced below without a check.
  if (!Build(TemplateName)) return;
  engine::Object* root = RootMainUI.Get();
  FillTemplateText(root->Find(kPerAd), {std::any(playertuning::Value(&GameConstant::IncomeTime, 15))});
  FillTemplateText(root->Find(kMax), {std::any(playertuning::Value(&GameConstant::IncomeMaxTime, 240))});
  CurIncomeTimeImage = root->Find(kTimeBar);
  CurIncomeTimeText = root->Find(kTimeText);
}

void CDoubleIncomeUI::RefreshIncomeTime(std::int32_t IncomeTime) {
  // The maximum is multiplied by 60 to match the unit of IncomeTime: 240 gives a cap of 14400, so
  // an IncomeTime of 3600 fills a quarter of the bar.
  const std::int32_t cap = playertuning::Value(&GameConstant::IncomeMaxTime, 240) * 60;
  SetWidgetFill(CurIncomeTimeImage, cap > 0 ? static_cast<float>(IncomeTime) / static_cast<float>(cap) : 0.0f);
  SetWidgetText(CurIncomeTimeText, GameCommon::FormatTime(static_cast<float>(IncomeTime)));
}

void CDoubleIncomeUI::OnWathAdEvent() {
  engine::ObjectHandle button = RootMainUI.Find(kButton);
  // The button doubles as the busy flag: it is disabled once a video has started, so further
  // clicks end here, and stays usable if none started.
  if (!WidgetInteractable(button)) return;
  PlayClickSound();
  // The result goes to the HUD's handler, also once this popup is closed.
  const bool started = CIntergrateADSDK::PlayRewardVideoAd(CurSuccessAction);
  SetWidgetInteractable(button, !started);
  if (started) CIntergrateADSDK::ReportEvent(EventEnum_DoubleIncomeAd, 0);
}

std::vector<TemplateChildPaths> CFastChargeUI::TemplatePaths() {
  return {{TemplateName, {"Bg", "View", kButton, kBonus, kBonusAmount, kAdText, kAdBar}}};
}

// Nothing follows Build here, so its result needs no check.
void CFastChargeUI::InitUI() { Build(TemplateName); }

void CFastChargeUI::OnWathAdEvent() {
  engine::ObjectHandle button = RootMainUI.Find(kButton);
  if (!button.IsValid() || !WidgetInteractable(button)) return;
  PlayClickSound();
  const bool started = CIntergrateADSDK::PlayRewardVideoAd(CurSuccessAction);
  SetWidgetInteractable(button, !started);
  if (!started) return;
  // Unlike the double income popup, this one goes as soon as the video starts, and without the
  // closing slide. No member may be used after this call; the report below needs none.
  CGameUIManager::GetInstance().DestoryGameUIOjbect(GameUIEnum::FastChargeUI);
  CIntergrateADSDK::ReportEvent(EventEnum_FastChargePowerAd, 0);
}

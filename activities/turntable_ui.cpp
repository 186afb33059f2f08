/*
 * Runs a prize wheel whose result is drawn before the wheel moves; the turn is only the show that
 * leads up to it. A press on either spin button goes to one handler, which draws the slot, works
 * out the end angle that puts it under the pointer and starts a tween. When the tween completes,
 * FinishSpin books the spin, refreshes the controls and shows the reward. RotateState spans all of
 * this and blocks a second press. The revenue must be set before the panel is built, since the
 * slice amounts are written then.
 */
#include "activities/turntable_ui.h"

#include <cmath>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "activities/activity_texts.h"
#include "core/game_common.h"
#include "data/audio_manager.h"
#include "data/game_data_mgr.h"
#include "data/tips_text.h"
#include "engine/scene/object.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "screens/shop_ui.h"
#include "simulation/game_map_manager.h"
#include "simulation/hourly_income.h"
#include "simulation/player_controller.h"
#include "simulation/station_economy.h"
#include "simulation/turntable_spin_action.h"
#include "ui/action_refusal.h"
#include "ui/game_ui_manager.h"
#include "ui/roll_text_ui.h"
#include "ui/widget_access.h"
#include "ui/x_point_event.h"

namespace {

constexpr std::uint32_t kClickSound = 1000;
constexpr std::uint32_t kFreeSpinsLaterTips = 2041;
constexpr std::uint32_t kTooFewCouponsTips = 2042;

// A control that is missing cannot be pressed.
bool Interactable(engine::ObjectHandle h) { return h.Get() && WidgetInteractable(h); }

glm::quat AboutZ(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)); }

// Fast at first, then slowing to a stop: 0 gives 0, 0.5 gives about 0.87, 1 gives 1. The max keeps
// the root's argument from going below zero, which would yield NaN.
float OutCirc(float t) { return std::sqrt(std::max(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f))); }

}  // namespace

std::vector<TemplateChildPaths> CTurntableUI::TemplatePaths() {
  std::vector<std::string> paths = {"View", "View/ViewBG/BG2", "View/ViewBG/BG_Light", "View/Button_Free",
                                    "View/Button_Adv", "View/Button_Adv/ImageBG/Text_Num",
                                    "View/Button_Adv/ImageBG/Image", "View/Text_LastNum", "BG/Button_Close"};
  for (int i = 1; i <= 6; ++i) paths.push_back("View/ViewBG/BG2/Slice" + std::to_string(i) + "/Text");
  return {{"TurntablePop", paths}};
}

CTurntableUI::CTurntableUI() : CBaseUI(GameUIEnum::TurntableUI) {
  SpinRandom = [](int lo, int hi) { return engine::Random::Range(lo, hi); };
}

// The flag, not the amount, marks the revenue as set, so a revenue of 0 is kept and InitUI does
// not replace it.
void CTurntableUI::InitTrurntableData(std::int64_t OnlineEarnings) {
  CurOnlineEarnings = OnlineEarnings;
  bEarningsSet = true;
}

float CTurntableUI::WheelAngle() const {
  engine::Object* wheel = TurntableTransform.Get();
  if (!wheel) return 0;
  const glm::quat q = wheel->transform().localRotation;
  // For a pure turn about z the quaternion holds z = sin(half angle) and w = cos(half angle), so
  // atan2 gives half the angle. With z = 0.5 and w = 0.866 that is 30, hence 60 degrees. The
  // result can lie anywhere from -360 to 360, so callers must not expect a single turn's range.
  return glm::degrees(2.0f * std::atan2(q.z, q.w));
}

void CTurntableUI::InitUI() {
  if (!BuildFromTemplate("TurntablePop", "UI")) return;
  if (!bEarningsSet) {
    // The station's revenue per game hour, as last computed.
    CurOnlineEarnings = CGameMapManager::GetInstance().Economy().HourlyIncome().Revenue();
  }
  TurntableViewTransform = RootMainUI.Find("View");
  TurntableTransform = TurntableViewTransform.Find("ViewBG/BG2");
  TurntableLightTransform = TurntableViewTransform.Find("ViewBG/BG_Light");
  TurntableTotalCountText = TurntableViewTransform.Find("Text_LastNum");
  FreeTurntableButton = TurntableViewTransform.Find("Button_Free");
  TurntableButton = TurntableViewTransform.Find("Button_Adv");
  if (engine::Object* view = TurntableViewTransform.Get()) TurntableViewY = view->transform().localPosition.y;
  InitTurntableUI();
  RefreshTurntableButtonInteractable();
  KeepListener(CPlayerController::GetInstance().AddTurntableCountdownAction(
      Guard([this](std::int64_t seconds) { RefreshTurntableCountText(seconds); })));
  XPointEvent::AutoAddListener(RootMainUI.Find("BG/Button_Close"),
                               Guard([this](auto t, const auto& m, auto* d) { OnCloseEvent(t, m, d); }));
  // Both buttons share one handler, so each passes its own handle as the message to tell it which
  // was pressed.
  for (engine::ObjectHandle button : {FreeTurntableButton, TurntableButton})
    XPointEvent::AutoAddListener(
        button, Guard([this](auto t, const auto& m, auto* d) { OnTurntableEvent(t, m, d); }), std::any(button));
}

void CTurntableUI::Update(float timedelta) {
  // The light turns 60 degrees a second, one round in 6 s, whatever the frame rate.
  if (engine::Object* light = TurntableLightTransform.Get())
    light->transform().localRotation = light->transform().localRotation * AboutZ(-60.0f * timedelta);
  // The slice under the pointer is lit, so the turn reads on screen too.
  if (engine::Object* wheel = TurntableTransform.Get()) {
    // C++ keeps the sign in %, so 6 is added to get an index from 0 to 5. At 130 degrees, -130 /
    // 60 rounds to -2, and -2 + 6 gives slice index 4.
    const int under = ((static_cast<int>(std::lround(-WheelAngle() / 60.0f)) % 6) + 6) % 6;
    const auto& slices = wheel->children();
    for (std::size_t i = 0; i < slices.size(); ++i)
      if (auto* image = slices[i].GetComponent<engine::ui::Image>())
        image->color = static_cast<int>(i) == under ? glm::vec4(1.0f, 0.85f, 0.35f, 1.0f) : glm::vec4(1.0f);
  }
}

void CTurntableUI::CloseUI() {
  // The view handle serves as the open flag, so a second close does nothing.
  if (!TurntableViewTransform) return;
  // The spin under way stops where it is: it is not counted and pays nothing.
  engine::Tweens::Kill(TurntableTransform, false);
  RotateState = false;
  TurntableViewTransform = {};
  CGameUIManager::GetInstance().DestoryGameUIOjbect(GameUIEnum::TurntableUI);
}

void CTurntableUI::OnCloseEvent(GameEventTriggerType type, const std::any&, engine::ui::PointerEventData*) {
  if (type != GameEventTriggerType::PointerClick) return;
  AudioManager::PlaySound(kClickSound);
  CloseUI();
}

void CTurntableUI::InitTurntableUI() {
  engine::Object* wheel = TurntableTransform.Get();
  if (!wheel) return;
  const auto& rows = CGameDataMgr::Instance().TurntableDataMgr.TurntableDataList;
  const auto& slices = wheel->children();
  // Slice i shows row i, so the order of the wheel's children must match the table's. The shorter
  // of the two lists ends the loop.
  for (std::size_t i = 0; i < slices.size() && i < rows.size(); ++i) {
    const CTurntableData& row = *rows[i];
    SetWidgetSprite(slices[i], row.IconName);
    const CActivityReward reward = TurntableSlotReward(row, CurOnlineEarnings);
    // Reward types 1, 2 and 5 show their amount; the others show 1.
    const std::int64_t shown = reward.Type == 1 || reward.Type == 2 || reward.Type == 5 ? reward.Amount : 1;
    SetWidgetText(slices[i].Find("Text"), RewardAmountText(shown));
  }
}

void CTurntableUI::RefreshTurntableButtonInteractable() {
  if (!TurntableViewTransform) return;
  // The free button hides when no free spin is ready and the coupon button takes its place. That
  // one can be on screen and still disabled, when the coupons do not suffice.
  const bool free = CanSpinTurntable(true);
  SetWidgetInteractable(FreeTurntableButton, free);
  SetWidgetActive(FreeTurntableButton, free);
  SetWidgetInteractable(TurntableButton, CanSpinTurntable(false));
  SetWidgetActive(TurntableButton, !free);
  engine::ObjectHandle count = TurntableButton.Find("ImageBG/Text_Num");
  SetWidgetText(count, fmt::format("{0}/{1}", CPlayerController::GetInstance().PlayerTurntableCouponsCount(),
                                   TurntableCouponsPerSpin()));
  if (engine::Object* bg = TurntableButton.Find("ImageBG").Get()) engine::ui::LayoutRebuilder::ForceRebuild(*bg);
}

void CTurntableUI::RefreshTurntableCountText(std::int64_t Time) {
  std::string text;
  if (CPlayerController::GetInstance().PlayerTurntableCount() <= 0) {
    // A day without free spins yet is not one whose spins are used up.
    const std::int32_t stars = StarsForFirstFreeSpins();
    text = stars > 0 ? TipsText(kFreeSpinsLaterTips, {std::any(stars)}) : TipsText(2033);
  } else if (Time > 0) text = TipsText(2032, {std::any(GameCommon::FormatTime(static_cast<float>(Time)))});
  SetWidgetText(TurntableTotalCountText, text);
  // At zero the buttons may have to swap. During a spin this is left to FinishSpin, so that the
  // pressed button is not enabled again while the wheel turns.
  if (Time == 0 && !RotateState) RefreshTurntableButtonInteractable();
}

void CTurntableUI::OnTurntableEvent(GameEventTriggerType type, const std::any& message, engine::ui::PointerEventData*) {
  if (type != GameEventTriggerType::PointerClick || RotateState) return;
  const auto* button = std::any_cast<engine::ObjectHandle>(&message);
  CurTurntableButton = button ? *button : engine::ObjectHandle{};
  const engine::Object* pressed = CurTurntableButton.Get();
  if (!pressed || !pressed->activeInHierarchy()) return;
  const bool free = CurTurntableButton == FreeTurntableButton;
  // The button's state dates from the last refresh, so the spin condition is asked again at the
  // press.
  if (!Interactable(CurTurntableButton) || !CanSpinTurntable(free)) {
    // A coupon spin the coupons do not pay for says so.
    if (!free) {
      AudioManager::PlaySound(kClickSound);
      CRollTextUI::Instance().AddVerticalRollText(TipsText(
          kTooFewCouponsTips, {std::any(TurntableCouponsPerSpin()),
                               std::any(CPlayerController::GetInstance().PlayerTurntableCouponsCount())}));
    }
    return;
  }
  SetWidgetInteractable(CurTurntableButton, false);
  AudioManager::PlaySound(kClickSound);
  // The upper bound is exclusive, so p runs from 1 to 1000.
  const int p = SpinRandom(1, 1001);
  const int id = DrawTurntableSlot(p);
  lastID_ = id;
  RotateState = true;
  const int a = SpinRandom(-20, 20);
  const float from = WheelAngle();
  // Slot IDs count from 1, slice indexes from 0. 1740 is 29 slices, which is 5 modulo 6, so ID n
  // stops on index n - 1. The offset a runs from -20 to 19, less than half a slice, so it never
  // changes the result. For ID 3 and a = 10 the end is -1930 degrees: 32.17 slices, rounded to 32,
  // and 32 % 6 = 2.
  const float to = static_cast<float>(-60 * id - 1740 - a);
  engine::ObjectHandle wheel = TurntableTransform;
  // The tween itself runs linearly because OutCirc already bends t; a second easing would distort
  // the slowdown. Passing the wheel as the tween's target is what lets CloseUI kill it by that
  // handle.
  engine::Tweens::Value(
      0.0f, 1.0f, SpinSeconds,
      [wheel, from, to](float t) {
        if (engine::Object* w = wheel.Get()) w->transform().localRotation = AboutZ(from + (to - from) * OutCirc(t));
      },
      wheel)
      .SetEase(engine::Ease::Linear)
      .SetDelay(SpinDelay)
      .OnComplete(Guard([this, free, id] { FinishSpin(free, id); }));
}

void CTurntableUI::FinishSpin(bool free, int ID) {
  // The slot drawn at the press and the revenue used for the slice texts go in here, so the payout
  // rests on the same inputs as the display.
  const CActionResult result = ExecuteTurntableSpin(free, ID, CurOnlineEarnings);
  // Called directly because RotateState is still true, and RefreshTurntableCountText skips the
  // buttons in that state.
  RefreshTurntableButtonInteractable();
  CPlayerController& progress = CPlayerController::GetInstance();
  progress.TurntableMarkAvtion().Invoke();
  RefreshTurntableCountText(progress.PlayerTurntableCountdown());
  if (result.Allowed()) ShowRewardFlyIn(result.Kind, 30, 50);
  else ShowActionRefusal(result);
  // The cards are already in the result; if there is no shop panel, only their showing is skipped.
  if (!result.Granted.Cards.empty())
    if (auto* shop = CGameUIManager::GetInstance().Get<CShopUI>())
      shop->ShowDrawnCards(result.Granted.Cards);
  RotateState = false;
}

// The HUD's double-event buff: its icon, the flying copy that brings it and
// its countdown text. The run itself (saved end, countdown, magnification)
// is the economy's.
#include "core/game_common.h"
#include "core/single_time_base.h"
#include "core/timer_manager.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "simulation/double_event.h"
#include "simulation/game_map_manager.h"
#include "simulation/station_economy.h"
#include "ui/canvas_point.h"
#include "ui/click_sound.h"
#include "ui/main_ui.h"
#include "ui/main_ui_paths.h"
#include "ui/ui_canvas.h"
#include "ui/widget_access.h"
#include "ui/x_point_event.h"

namespace {
constexpr float kFlightSeconds = 1.0f;
constexpr float kInfoSeconds = 3.0f;

CDoubleEvent& Buff() { return CGameMapManager::GetInstance().Economy().DoubleEvent(); }
}  // namespace

// Also asked by RandomEventTimerCallBack, which offers no double event while one runs.
bool CMainUI::DoubleEventRunning() const { return Buff().Running(); }

void CMainUI::InitDoubleEvent() {
  DoubleEventTransform = Child(mainui::DoubleBuff);
  if (engine::Object* icon = DoubleEventTransform.Get()) DoubleEventText = icon->Find("Text_Time");
  OnClick(mainui::DoubleBuff, [this](const std::any&) { OnDoubleEventUnlockClickEvent(); });
  // The icon stays hidden until ShowDoubleEvent finds something to show.
  SetWidgetActive(DoubleEventTransform, false);
  KeepListener(Buff().ChangedAction().Add(Guard([this] { ShowDoubleEvent(); })));
  KeepListener(Buff().EndedAction().Add(Guard([this] { OnDoubleEventEnded(); })));
  // A run already under way only needs showing. No offer is armed, since OnDoubleEventEnded does
  // that when the run ends.
  if (Buff().Running()) {
    ShowDoubleEvent();
    return;
  }
  // Time left from a saved run resumes it without the flight; with none left, the timer for the
  // next offer starts instead.
  const std::int32_t left = Buff().SavedSecondsLeft();
  if (left > 0) AddDoubleEventIncomeTime(left, false);
  else InitEventTimer(EventType_Enum::EventType_Double);
}

void CMainUI::AddDoubleEventIncomeTime(std::int32_t seconds, bool TimeMoveState) {
  // On a restore the seconds are already part of the saved end. With 40 seconds left, adding them
  // again would make 80, so the end is extended by 0.
  if (!TimeMoveState) seconds = 0;
  // The end is saved at once; the arrival reads it back.
  Buff().Extend(seconds);
  if (!TimeMoveState) {
    RefreshDoubleEventIncomeTime();
    return;
  }
  engine::ObjectHandle flying = InstantiateUI("Image_DoubleBuff", FindUIRootPoint(""));
  engine::Object* f = flying.Get();
  // Without a flying copy the buff arrives at once, so the time just saved still takes effect.
  if (!f) {
    RefreshDoubleEventIncomeTime();
    return;
  }
  f->transform().localPosition = glm::vec3(0.0f);
  SetWidgetText(f->Find("Text_Time"), GameCommon::FormatTime(static_cast<float>(seconds)));
  // The copy flies from its parent's origin to the icon's canvas point. Only on landing is it
  // destroyed and the buff started.
  engine::Tweens::LocalMove(flying, glm::vec3(CanvasPointOf(DoubleEventTransform), 0.0f), kFlightSeconds)
      .OnComplete(Guard([this, flying] {
        engine::World::Get().Destroy(flying);
        RefreshDoubleEventIncomeTime();
      }));
}

void CMainUI::RefreshDoubleEventIncomeTime() { Buff().Arrive(); }

void CMainUI::ShowDoubleEvent() {
  nDoubleEventIncomeTime = Buff().Seconds();
  SetWidgetActive(DoubleEventTransform, true);
  SetWidgetText(DoubleEventText, GameCommon::FormatTime(static_cast<float>(nDoubleEventIncomeTime)));
}

void CMainUI::OnDoubleEventEnded() {
  nDoubleEventIncomeTime = 0;
  // However short it was, its end arms the next offer.
  InitEventTimer(EventType_Enum::EventType_Double);
  SetWidgetActive(DoubleEventTransform, false);
}

void CMainUI::OnDoubleEventUnlockClickEvent() {
  engine::Object* icon = DoubleEventTransform.Get();
  if (!icon) return;
  engine::ObjectHandle info = icon->Find("BuffInfo");
  const engine::Object* infoObject = info.Get();
  // Each click toggles the info panel; a missing panel counts as nothing to show, and no timer is
  // started.
  const bool show = infoObject && !infoObject->activeSelf();
  SetWidgetActive(info, show);
  // The earlier timer is cancelled on every click. Otherwise, with the panel opened at 0 s, closed
  // at 1 s and reopened at 2 s, the first timer would hide it at 3 s instead of 5 s.
  if (DoubleUnlockInfoTimeCirculateCall) DoubleUnlockInfoTimeCirculateCall->SetDeleteFlag(true);
  DoubleUnlockInfoTimeCirculateCall.reset();
  if (show) {
    DoubleUnlockInfoTimeCirculateCall = std::make_shared<SingleTimeBase>(
        kInfoSeconds, Guard([info](const std::vector<std::any>&) { SetWidgetActive(info, false); }));
    CTimerManager::Instance().RegisterTimer(DoubleUnlockInfoTimeCirculateCall);
  }
  PlayClickSound();
}

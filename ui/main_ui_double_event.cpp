// The HUD's double-event buff: a random event's reward of boosted income
// for a stretch of time, with its buff icon and countdown. Its end time is
// saved, so a restart restores what is left.
#include <fmt/format.h>

#include "core/game_common.h"
#include "core/game_main.h"
#include "core/single_time_base.h"
#include "core/state_storage.h"
#include "core/timer_manager.h"
#include "data/date_text.h"
#include "simulation/player_controller.h"
#include "engine/routines/routine.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "simulation/game_map_manager.h"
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

// `check` sets `going` while the buff runs (a gone HUD leaves it false).
engine::Routine Countdown(std::shared_ptr<bool> going, std::function<void()> check, std::function<void()> tick) {
  for (;;) {
    *going = false;
    check();
    if (!*going) co_return;
    co_await engine::WaitForSeconds(1.0f);
    tick();
  }
}

// Seconds left until the saved end; 0 when none, unreadable or past.
std::int32_t SecondsLeft(const std::string& key) {
  std::string text;
  DateTime end;
  if (!StateStorage::TryLoadData<std::string>(key, text) || !datetext::TryParse(text, end)) return 0;
  const double left = datetext::SecondsBetween(DateTime::Now(), end);
  if (left <= 0) return 0;
  return left >= 2147483647.0 ? 2147483647 : static_cast<std::int32_t>(left);
}
}  // namespace

std::string CMainUI::DoubleEventKey() const {
  return fmt::format("{0}={1}", "_DoubleEventTime_", CPlayerController::GetInstance().PlayerData().PlayerID());
}

void CMainUI::ApplyCoinMagnification() {
  CPlayerController::GetInstance().PlayerData().SetPlayerCoinMagnification(doubleIncomeOn_ || doubleEventOn_ ? 2 : 0);
  CGameMapManager::GetInstance().CalculationGameRevenue();
}

void CMainUI::InitDoubleEvent() {
  DoubleEventTransform = Child(mainui::DoubleBuff);
  if (engine::Object* icon = DoubleEventTransform.Get()) DoubleEventText = icon->Find("Text_Time");
  OnClick(mainui::DoubleBuff, [this](const std::any&) { OnDoubleEventUnlockClickEvent(); });
  SetWidgetActive(DoubleEventTransform, false);
  const std::int32_t left = SecondsLeft(DoubleEventKey());
  if (left > 0) AddDoubleEventIncomeTime(left, false);
  else InitEventTimer(EventType_Enum::EventType_Double);
}

void CMainUI::AddDoubleEventIncomeTime(std::int32_t seconds, bool TimeMoveState) {
  if (!TimeMoveState) seconds = 0;
  // The end is saved at once; the arrival reads it back.
  const std::int64_t total = std::int64_t{seconds} + (doubleEventOn_ ? nDoubleEventIncomeTime : SecondsLeft(DoubleEventKey()));
  engine::ObjectHandle flying;
  if (TimeMoveState) {
    flying = InstantiateUI("Image_DoubleBuff", FindUIRootPoint(""));
    if (engine::Object* f = flying.Get()) {
      f->transform().localPosition = glm::vec3(0.0f);
      SetWidgetText(f->Find("Text_Time"), GameCommon::FormatTime(static_cast<float>(seconds)));
    }
  }
  StateStorage::SaveData<std::string>(DoubleEventKey(),
                                      datetext::MomentText(DateTime::Now().AddSeconds(static_cast<double>(total))));
  if (!flying.IsValid()) {
    OnDoubleEventArrived({});
    return;
  }
  engine::Tweens::LocalMove(flying, glm::vec3(CanvasPointOf(DoubleEventTransform), 0.0f), kFlightSeconds)
      .OnComplete(Guard([this, flying] { OnDoubleEventArrived(flying); }));
}

void CMainUI::OnDoubleEventArrived(engine::ObjectHandle flying) {
  if (flying.IsValid()) engine::World::Get().Destroy(flying);
  nDoubleEventIncomeTime = SecondsLeft(DoubleEventKey());
  doubleEventOn_ = true;
  SetWidgetActive(DoubleEventTransform, true);
  SetWidgetText(DoubleEventText, GameCommon::FormatTime(static_cast<float>(nDoubleEventIncomeTime)));
  ApplyCoinMagnification();
  if (doubleEventCounting_) return;
  doubleEventCounting_ = true;
  auto going = std::make_shared<bool>(false);
  auto check = Guard([this, going] { *going = DoubleEventStep(); });
  auto tick = Guard([this] { DoubleEventTick(); });
  if (!GameMain::SC(Countdown(going, check, tick))) doubleEventCounting_ = false;
}

bool CMainUI::DoubleEventStep() {
  if (nDoubleEventIncomeTime > 0) return true;
  // However short it was, its end arms the next offer.
  InitEventTimer(EventType_Enum::EventType_Double);
  doubleEventCounting_ = false;
  doubleEventOn_ = false;
  SetWidgetActive(DoubleEventTransform, false);
  ApplyCoinMagnification();
  return false;
}

void CMainUI::DoubleEventTick() {
  nDoubleEventIncomeTime = nDoubleEventIncomeTime > 1 ? nDoubleEventIncomeTime - 1 : 0;
  SetWidgetText(DoubleEventText, GameCommon::FormatTime(static_cast<float>(nDoubleEventIncomeTime)));
}

void CMainUI::OnDoubleEventUnlockClickEvent() {
  engine::Object* icon = DoubleEventTransform.Get();
  if (!icon) return;
  engine::ObjectHandle info = icon->Find("BuffInfo");
  const bool show = info.IsValid() && !info->activeSelf();
  SetWidgetActive(info, show);
  if (DoubleUnlockInfoTimeCirculateCall) DoubleUnlockInfoTimeCirculateCall->SetDeleteFlag(true);
  DoubleUnlockInfoTimeCirculateCall.reset();
  if (show) {
    DoubleUnlockInfoTimeCirculateCall = std::make_shared<SingleTimeBase>(
        kInfoSeconds, Guard([info](const std::vector<std::any>&) { SetWidgetActive(info, false); }));
    CTimerManager::Instance().RegisterTimer(DoubleUnlockInfoTimeCirculateCall);
  }
  PlayClickSound();
}

// The lucky wheel: template "TurntablePop" under "UI" (no slide). Six
// slices, one per wheel row; one spin button on screen at a time: the free
// one while a free spin is ready, else the coupon one. A spin draws its
// slice, turns the wheel for 3 s onto it and then counts the spin and pays
// the slice (turntable_spin_action.h).
//
//   auto* wheel = dynamic_cast<CTurntableUI*>(registry.GetGameUIObject(GameUIEnum::TurntableUI));
//   wheel->InitTrurntableData(revenue);   // else the station's hourly revenue at the first show
//   wheel->ShowUI(true);
//
// Rules: closing during a spin stops the turn: nothing is counted or paid.
// The panel follows the wheel's countdown through the progress controller's
// listener set and leaves it when closed. Main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/handle.h"
#include "ui/base_ui.h"
#include "ui/game_event_trigger_type.h"
#include "ui/template_paths.h"

namespace engine::ui {
struct PointerEventData;
}

class CTurntableUI : public CBaseUI {
 public:
  static constexpr float SpinSeconds = 3.0f;
  static constexpr float SpinDelay = 0.4f;

  CTurntableUI();

  void InitTrurntableData(std::int64_t OnlineEarnings);
  void InitUI() override;
  void ShowUI(bool activeState) override { CBaseUI::ShowUI(activeState); }
  void Update(float timedelta) override;
  void CloseUI() override;

  void InitTurntableUI();
  void RefreshTurntableButtonInteractable();
  void RefreshTurntableCountText(std::int64_t Time);
  void OnTurntableEvent(GameEventTriggerType type, const std::any& message, engine::ui::PointerEventData* data);
  void OnCloseEvent(GameEventTriggerType type, const std::any& message, engine::ui::PointerEventData* data);

  bool Spinning() const { return RotateState; }
  // The wheel's angle about z, in degrees, as the spin leaves it.
  float WheelAngle() const;
  int LastSlotID() const { return lastID_; }
  // The draws of a spin: (lo, hi) -> an integer in [lo, hi). Tests script it.
  void SetSpinRandom(std::function<int(int lo, int hi)> random) { SpinRandom = std::move(random); }

  static std::vector<TemplateChildPaths> TemplatePaths();

 private:
  void FinishSpin(bool free, int ID);

  float TurntableViewY = 0;
  std::int64_t CurOnlineEarnings = 0;
  bool bEarningsSet = false;
  bool RotateState = false;
  engine::ObjectHandle TurntableViewTransform;
  engine::ObjectHandle TurntableTransform;
  engine::ObjectHandle TurntableLightTransform;
  engine::ObjectHandle FreeTurntableButton;
  engine::ObjectHandle TurntableButton;
  engine::ObjectHandle CurTurntableButton;
  engine::ObjectHandle TurntableTotalCountText;
  int lastID_ = 0;

  std::function<int(int lo, int hi)> SpinRandom;
};

/*
 * Turns pointer events into taps on the world and polled touches or wheel turns into camera
 * movement. The two paths are separate: press and release lead to TapAt, which ray-casts into the
 * scene and opens a panel, while LateUpdate runs CameraStep, which reads the input itself. A drag
 * does not move the camera directly; it sets Speed, and GlideStep then moves the camera by it, so
 * dragging and gliding share one clamp. That clamp uses the rectangle RefreshMapSizeRect reads,
 * which Awake does before the first step.
 */
#include "screens/game_event_controller.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/gtx/norm.hpp>

#include "core/game_constant.h"
#include "core/state_storage.h"
#include "simulation/player_controller.h"
#include "engine/camera/camera.h"
#include "engine/log/log.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/screen/screen.h"
#include "engine/time/time.h"
#include "engine/ui/event_system.h"
#include "screens/build_confirm.h"
#include "screens/building_ui.h"
#include "screens/x_house_ui.h"
#include "simulation/game_map_manager.h"
#include "ui/game_ui_manager.h"
#include "ui/x_point_event.h"

namespace {

// Seconds of pinching that one wheel notch stands for.
constexpr float kWheelNotchSeconds = 0.25f;

// Pointers arrive in canvas points; the camera works in screen pixels.
glm::vec2 ScreenPointOf(glm::vec2 canvasPoint) {
  // Each axis scales by its own ratio, so a point halfway across the canvas lands halfway across
  // the screen whatever the aspect.
  return {canvasPoint.x * static_cast<float>(engine::Screen::width()) / engine::kReferenceCanvasSize.x,
          canvasPoint.y * static_cast<float>(engine::Screen::height()) / engine::kReferenceCanvasSize.y};
}

// The whole name as a decimal number; false for "12a", "" and the like.
bool ParseBuildingID(const std::string& name, int& out) {
  const char* first = name.data();
  const char* last = first + name.size();
  // from_chars takes no leading plus sign, so it is skipped: "+104" reads as 104. A number too
  // large for int fails through ec. Callers must test the result before using out, since "12a"
  // stores 12 there and still returns false.
  if (first != last && *first == '+') ++first;
  const auto [end, ec] = std::from_chars(first, last, out);
  return ec == std::errc() && end == last && first != last;
}

void ShowPanel(GameUIEnum which) {
  if (CBaseUI* ui = CGameUIManager::GetInstance().GetGameUIObject(which)) ui->ShowUI(true);
}

}  // namespace

void GameEventController::Awake() {
  // The HUD's template carries this component; the task list opens panels
  // through it.
  CBaseUI::CurGameEventController = this;
  if (!MainCamera) MainCamera = GameMain::MainCamera();
  RefreshMapSizeRect();
}

// Builds the ground rectangle the view may travel in. The rectangle's x and width run along world
// x, its y and height along world z. An unrotated, unscaled box at the origin with size (20, 5,
// 10) gives x -10, y -5, width 20, height 10.
void GameEventController::RefreshMapSizeRect() {
  engine::Object* box = engine::World::Get().Find(CamBoxName).Get();
  auto* collider = box ? box->GetComponent<engine::BoxCollider>() : nullptr;
  if (!collider) {
    engine::Log::Error("the map scene has no \"CamBox\" collider: the camera cannot pan");
    mapSizeRect_ = {};
  } else {
    // World bounds of the box: the extent of its eight corners.
    const glm::mat4 m = box->WorldMatrix();
    // Starting from the opposite extremes makes the first corner replace both bounds.
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    // The three bits of i pick the sign on each axis: i = 5 is +x, -y, +z. All eight corners are
    // needed because a rotated box may have its extreme at any of them.
    for (int i = 0; i < 8; ++i) {
      const glm::vec3 corner = collider->center + collider->size * 0.5f *
                                                      glm::vec3(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f,
                                                                i & 4 ? 1.0f : -1.0f);
      const glm::vec3 w(m * glm::vec4(corner, 1.0f));
      lo = glm::min(lo, w);
      hi = glm::max(hi, w);
    }
    mapSizeRect_ = {lo.x, lo.z, hi.x - lo.x, hi.z - lo.z};
  }
  if (GameMain* root = GameMain::Instance()) root->MapSizeRect = mapSizeRect_;
}

void GameEventController::OnDestroy() {
  // Clears the pointer only if it still names this controller, so one published later by another
  // instance stays.
  if (CBaseUI::CurGameEventController == this) CBaseUI::CurGameEventController = nullptr;
}

engine::Camera* GameEventController::Camera() {
  // Looks the camera up again when the handle is empty, so callers must expect null and should not
  // keep the pointer between frames.
  if (!MainCamera) MainCamera = GameMain::MainCamera();
  engine::Object* o = MainCamera.Get();
  return o ? o->GetComponent<engine::Camera>() : nullptr;
}

bool GameEventController::CheckMouseOnUI(glm::vec2 position) {
  return engine::ui::EventSystem::RaycastAll(position).size() != 1;
}

void GameEventController::LateUpdate() { CameraStep(engine::Time::deltaTime()); }

void GameEventController::CameraStep(float dt) {
  // Reset every frame: only a finger that moved in this frame counts as dragging, and in other
  // frames GlideStep slows the pan down.
  DragMoveState = false;
  if (CPlayerController::GetInstance().CameraMoveMark() || !CPlayerController::GetInstance().PlayerData().TutorialDone()) return;
  // Keeps the division by dt in RefreahCameraMoveData valid; written this way round it also turns
  // away a NaN.
  if (!(dt > 0)) return;
  const int touches = engine::Input::touchCount();
  if (touches == 1) {
    CurTouchOne = engine::Input::GetTouch(0);
    if (!CheckMouseOnUI(CurTouchOne.position)) {
      // Must be set before the call below, which reads it. In a frame without movement, such as
      // the first touch, that call only records the position, so a new drag does not jump from
      // where the last one ended.
      DragMoveState = CurTouchOne.phase == engine::TouchPhase::Moved;
      RefreahCameraMoveData(CurTouchOne.position, dt);
    }
  } else if (touches == 2) {
    ZoomStep(dt);
  } else if (touches == 0) {
    WheelStep(dt);
  }
  // The speed is measured after the input was read, so a drag moves the camera in the same frame
  // and a pinch, which zeroes Speed, does not pan.
  GlideStep(dt, glm::length(Speed));
}

void GameEventController::ZoomStep(float dt) {
  // A second finger ends any glide.
  Speed = glm::vec3(0.0f);
  // Zero stands for "no previous position". When one finger lifts after a pinch, the other starts
  // a fresh drag instead of jumping.
  prevMousePos = glm::vec2(0.0f);
  CurTouchOne = engine::Input::GetTouch(0);
  CurTouchTwo = engine::Input::GetTouch(1);
  // The pinch is dropped only when both fingers are over controls; one finger on the map is enough
  // to zoom.
  if (CheckMouseOnUI(CurTouchTwo.position) && CheckMouseOnUI(CurTouchOne.position)) return;
  // The first frame of the second finger only records the starting distance.
  if (CurTouchTwo.phase == engine::TouchPhase::Began) {
    OldTouchOne = CurTouchOne;
    OldTouchTwo = CurTouchTwo;
    return;
  }
  const float d = glm::distance(CurTouchOne.position, CurTouchTwo.position) -
                  glm::distance(OldTouchOne.position, OldTouchTwo.position);
  TouchOffsetDistance = d;
  if (d == 0) return;
  const GameConstant* tuning = GameConstant::GetInstance();
  if (!tuning) return;
  // Fingers closing zoom out, opening zoom in.
  TouchOffsetDistance = d < 0 ? tuning->FovMaxValue : tuning->FovMinValue;
  // The change in distance picks the direction, not the amount: closing from 200 to 180 or to 198
  // both head for FovMaxValue by at most FovSpeed * dt.
  MoveOrthographicSize(TouchOffsetDistance, tuning->FovSpeed * dt);
  OldTouchOne = CurTouchOne;
  OldTouchTwo = CurTouchTwo;
}

void GameEventController::WheelStep(float /*dt*/) {
  const float notches = engine::Input::mouseScrollDelta().y;
  if (notches == 0) return;
  const GameConstant* tuning = GameConstant::GetInstance();
  if (!tuning) return;
  // Over a control the wheel belongs to it (a scroll view, a popup).
  for (const auto& e : engine::Input::pointerEvents())
    if (e.kind == engine::PointerEventKind::Scroll && CheckMouseOnUI(e.position)) return;
  // Wheel up zooms in, as opening fingers do.
  const float target = notches > 0 ? tuning->FovMinValue : tuning->FovMaxValue;
  // Notches arrive as single events, so the step does not depend on frame time. With FovSpeed 8,
  // two notches move the size by at most 8 * 0.25 * 2 = 4.
  MoveOrthographicSize(target, tuning->FovSpeed * kWheelNotchSeconds * std::fabs(notches));
}

// Steps toward the target without passing it: from 5 to 10 with a step of 2 the size becomes 7, 9,
// then 10.
void GameEventController::MoveOrthographicSize(float target, float maxStep) {
  engine::Camera* cam = Camera();
  if (!cam) return;
  const float size = cam->orthographicSize;
  if (std::fabs(target - size) <= maxStep) cam->orthographicSize = target;
  else cam->orthographicSize = size + (target > size ? maxStep : -maxStep);
}

void GameEventController::RefreahCameraMoveData(glm::vec2 position, float dt) {
  engine::Camera* cam = Camera();
  // Turns finger movement into ground velocity. A world delta of 0.5 in x and 0.2 in y over 0.02 s
  // gives a Speed of (25, 0, 10). Without a usable previous position it only records this one.
  if (DragMoveState && prevMousePos != glm::vec2(0.0f) && cam) {
    const glm::vec2 screen = ScreenPointOf(position);
    const glm::vec2 prevScreen = ScreenPointOf(prevMousePos);
    const glm::vec3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    const glm::vec3 w0 = cam->ScreenToWorldPoint({prevScreen.x, prevScreen.y, 0.0f});
    const glm::vec3 delta = w - w0;
    prevMousePos = position;
    // The screen's up runs along the view's up: its world y is the ground's z.
    offSet = glm::vec3(delta.x, 0.0f, delta.y);
    Speed = offSet / dt;
  } else {
    prevMousePos = position;
  }
}

void GameEventController::GlideStep(float dt, float speedBefore) {
  if (speedBefore != 0 && !DragMoveState) {
    // The power of dt makes the slowdown independent of frame rate: at 0.01, half a second leaves
    // a tenth of the speed. The decay alone would not reach zero, so anything under 1 unit per
    // second is stopped.
    Speed *= std::pow(decelerationRate, dt);
    if (glm::length(Speed) < 1.0f) Speed = glm::vec3(0.0f);
  }
  if (speedBefore == 0) return;
  engine::Object* camObj = MainCamera.Get();
  if (!camObj) return;
  const glm::vec3 p = camObj->position();
  const glm::vec3 f = glm::normalize(camObj->rotation() * glm::vec3(0.0f, 0.0f, 1.0f));
  // Along the view from the camera down to the ground plane y = 0.
  const float cosine = glm::dot(f, glm::vec3(0.0f, -1.0f, 0.0f));
  // A view almost level with the ground has no usable meeting point, and the division below would
  // blow up.
  if (std::fabs(cosine) < 1e-4f) return;
  // Distance along the view to the ground. From height 30 with a forward of (0, -0.6, 0.8) the
  // cosine is 0.6 and h is 50, which meets the ground 40 units ahead in z.
  const float h = p.y / cosine;
  // Speed is subtracted because the camera moves against the finger, so the ground seems to follow
  // it.
  glm::vec3 g = p + f * h - Speed * dt;
  // The limit applies to the ground point in the middle of the view, not to the camera, which may
  // itself stand outside the rectangle. Height is unchanged, since only x and z of the point move.
  g.x = std::clamp(g.x, mapSizeRect_.x, mapSizeRect_.x + mapSizeRect_.width);
  g.z = std::clamp(g.z, mapSizeRect_.y, mapSizeRect_.y + mapSizeRect_.height);
  camObj->SetPosition(g - f * h);
}

// The wheel is polled in WheelStep instead.
void GameEventController::OnScroll(engine::ui::PointerEventData& /*e*/) {}

void GameEventController::OnPointerDown(engine::ui::PointerEventData& e) { PointerDownPostion = e.position; }

void GameEventController::OnPointerUp(engine::ui::PointerEventData& e) {
  // Any movement between press and release makes it a drag, not a tap.
  if (glm::distance2(e.position, PointerDownPostion) > 0) return;
  TapAt(e.position);
}

void GameEventController::TapAt(glm::vec2 position) {
  if (engine::ui::EventSystem::RaycastAll(position).size() != 1) return;
  engine::Camera* cam = Camera();
  if (!cam) return;
  const auto hits = engine::Physics::RaycastAll(cam->ScreenPointToRay(ScreenPointOf(position)), TapRayLength);
  // Returns the first hit, in the ray cast's order, whose tag is in the list. The order of the
  // calls below therefore sets the priority: a lock icon behind a room still wins. Within the last
  // call the hit order decides.
  auto first = [&hits](std::initializer_list<std::string_view> tags) -> engine::Object* {
    for (const auto& hit : hits) {
      engine::Object* o = hit.object.Get();
      if (!o) continue;
      for (std::string_view tag : tags)
        if (o->tag() == tag) return o;
    }
    return nullptr;
  };
  engine::Object* chosen = first({BuildLockIconTag});
  if (!chosen) chosen = first({ZoneLockTag});
  if (!chosen) chosen = first({BuildingTag, MoneyTag, XBuildingTag});
  if (!chosen) return;
  const std::string& tag = chosen->tag();
  // Only the building tags read an id, from the parent's name: the dog zone
  // and the fountain may stand anywhere.
  const std::string parentName = chosen->parentObject() ? chosen->parentObject()->name() : std::string();
  int id = 0;
  if (tag == BuildingTag) {
    // A tap has no task behind it, hence task 0 and an empty action.
    if (ParseBuildingID(parentName, id)) OnBuildingClickEvent(id, 0, {});
  } else if (tag == BuildLockIconTag) {
    if (ParseBuildingID(parentName, id)) OnBuildConfirmClickEvent(id, {});
  } else if (tag == MoneyTag) {
    CGameMapManager::GetInstance().ReceiveFountainMoney(chosen->position());
  } else if (tag == ZoneLockTag) {
    ShowPanel(GameUIEnum::DogUI);
  } else if (tag == XBuildingTag) {
    if (!ParseBuildingID(parentName, id)) return;
    auto* house = CGameUIManager::GetInstance().Get<CXHouseUI>();
    if (!house) {
      engine::Log::Error("the visitor-house panel cannot be made");
      return;
    }
    house->InitData(id);
    house->ShowUI(true);
    XPointEvent::ExcuteCallBackState = true;
  }
}

void GameEventController::OnBuildingClickEvent(int BuildID, int TaksID, std::function<void()> TaskAction) {
  auto* panel = CGameUIManager::GetInstance().Get<CBuildingUI>();
  if (!panel) {
    engine::Log::Error(fmt::format("the building panel cannot be made for building {0}", BuildID));
    return;
  }
  // Showing another room: close the one on screen first, so that tiles,
  // price and task action all belong to the new room.
  if (panel->IsActiveState()) panel->ShowUI(false);
  // The room's data goes in before the panel is shown.
  panel->InitBuildingData(BuildID, TaksID, std::move(TaskAction));
  panel->ShowUI(true);
  XPointEvent::ExcuteCallBackState = true;
}

void GameEventController::OnBuildConfirmClickEvent(int BuildID, std::function<void()> TaskAction) {
  auto* panel =
      CGameUIManager::GetInstance().Get<CBuildConfirm>();
  if (!panel) {
    engine::Log::Error(fmt::format("the build confirmation cannot be made for building {0}", BuildID));
    return;
  }
  panel->SetBuildingID(BuildID, std::move(TaskAction));
  panel->ShowUI(true);
  XPointEvent::ExcuteCallBackState = true;
}

// World input: the component on the HUD's root that turns the player's
// touches on the station into actions. A tap opens what lies under the
// finger (a lock icon's build confirmation, the dog zone, a room's building
// panel, a visitor house's panel, the fountain's coins); one finger pans the
// camera with a glide that ends inside the map's "CamBox"; two fingers (the
// wheel on the desktop) zoom the orthographic size between
// GameConstant::FovMinValue and FovMaxValue.
//
//   // the HUD's template carries it; on Awake it publishes itself as
//   // CBaseUI::CurGameEventController, through which the task list opens panels
//   CBaseUI::CurGameEventController->OnBuildingClickEvent(104, taskId, [] { ... });
//
// Rules:
// - A tap counts only when the finger did not move between press and
//   release and exactly one UI element lies under it: the HUD's own
//   full-screen surface. Lock icons win over the dog zone, which wins over
//   rooms, visitor houses and the fountain. The room id is the name of the
//   hit model's parent node; a name that is not a number opens nothing.
// - Pan, zoom and glide stay off until the first tutorial is done and while
//   a scripted camera move runs; taps work all the same.
// - The camera step runs in LateUpdate, after every other update, with the
//   scaled frame time; a frame of no time moves nothing.
// Main thread only.
#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "core/game_main.h"
#include "engine/input/input.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/event_handlers.h"
#include "ui/world_panels.h"

namespace engine {
class Camera;
}

class GameEventController : public engine::Component,
                            public IWorldPanels,
                            public engine::ui::IScrollHandler,
                            public engine::ui::IPointerUpHandler,
                            public engine::ui::IPointerDownHandler {
 public:
  // Tags the tap test knows.
  static constexpr const char* BuildLockIconTag = "BuildLockIcon";
  static constexpr const char* ZoneLockTag = "ZoneLock";
  static constexpr const char* BuildingTag = "Building";
  static constexpr const char* XBuildingTag = "XBuilding";
  static constexpr const char* MoneyTag = "Money";
  static constexpr const char* CamBoxName = "CamBox";
  // World units a tap's ray reaches.
  static constexpr float TapRayLength = 600.0f;

  void Awake() override;
  void LateUpdate() override;
  // Unpublishes itself from the panels when the HUD goes.
  void OnDestroy() override;

  void OnScroll(engine::ui::PointerEventData& e) override;
  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;

  // Opens the building panel for the room, preselecting the task's item;
  // the action runs after each purchase.
  void OnBuildingClickEvent(int BuildID, int TaksID, std::function<void()> TaskAction) override;
  void OnBuildConfirmClickEvent(int BuildID, std::function<void()> TaskAction) override;
  // True when the canvas point is over a control or outside every UI
  // element, false over the HUD's surface alone.
  static bool CheckMouseOnUI(glm::vec2 position);

  // Reads the map's extent from the "CamBox" collider (also done at Awake).
  void RefreshMapSizeRect();
  const MapRect& MapSizeRect() const { return mapSizeRect_; }

  // The object of the world camera; taken from the root component when
  // not set.
  engine::ObjectHandle MainCamera;
  engine::Touch CurTouchOne;
  engine::Touch OldTouchOne;
  engine::Touch CurTouchTwo;
  engine::Touch OldTouchTwo;
  glm::vec2 PointerDownPostion{0.0f};
  float TouchOffsetDistance = 0;
  glm::vec2 prevMousePos{0.0f};
  // Pan velocity in world units per second; y stays 0.
  glm::vec3 Speed{0.0f};
  glm::vec3 offSet{0.0f};
  bool DragMoveState = true;
  // The share of the pan velocity left after one second of gliding.
  float decelerationRate = 0.01f;

 private:
  engine::Camera* Camera();
  void CameraStep(float dt);
  void ZoomStep(float dt);
  void WheelStep(float dt);
  void MoveOrthographicSize(float target, float maxStep);
  void RefreahCameraMoveData(glm::vec2 position, float dt);
  void GlideStep(float dt, float speedBefore);
  void TapAt(glm::vec2 position);

  MapRect mapSizeRect_;
};

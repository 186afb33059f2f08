// An on-screen joystick with a skill button: the player presses inside the
// touch area and drags the knob "Viewport/Joy", held within the circle of
// "Viewport"; the widget reports press, long press, drag begin, the drag's
// direction and strength every frame, drag end and release.
//
//   auto* js = object->GetComponent<JoyStick>();
//   js->SetJoyStickEnable(true);            // works out the radius: enable before use
//   js->RigisterJoyStickHandler(JoySitckEvent::JoySitck_MoveDrag,
//       [](engine::Object*, const JoyStickArgs& a) { move(a.dir, a.postionScale); });
//
// Layout (children of the widget): "Viewport" (circle, image) with "Joy"
// (knob) and optionally "Button_Skill_1_touch" (touch area) holding
// "Imagemask" (cooling mask, a filled image); "Viewport1" (hit-target
// image); the sibling "Button_Skill_1_cancel" ends a drag early. While the
// cooling mask is more than 1 % filled, presses start no drag. A knob within
// 1 unit of the centre on an axis counts as 0 there (dead zone). Pointer
// positions are canvas points. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/event_handlers.h"

namespace engine::ui {
class Image;
class ScrollRect;
}  // namespace engine::ui

enum class JoySitckEvent {
  JoySitck_Up = 0,
  JoySitck_Down = 1,
  JoySitck_LongPress = 2,
  JoySitck_BeginDrag = 3,
  JoySitck_MoveDrag = 4,
  JoySitck_EndDrag = 5,
};

struct JoyStickArgs {
  JoyStickArgs() = default;
  JoyStickArgs(glm::vec3 _dir, float _scale) : dir(_dir), postionScale(_scale) {}
  glm::vec3 dir{0.0f};
  float postionScale = 0.0f;
};

class JoyStick : public engine::Component,
                 public engine::ui::IPointerDownHandler,
                 public engine::ui::IPointerUpHandler,
                 public engine::ui::IBeginDragHandler,
                 public engine::ui::IDragHandler,
                 public engine::ui::IEndDragHandler {
 public:
  using JoyStickHandler = std::function<void(engine::Object* sender, const JoyStickArgs& args)>;
  using JoyStickRaycastTargetHandler = std::function<void(engine::ui::Image* target)>;

  // Several handlers per kind; Rigister... replaces them all with one.
  struct HandlerList {
    std::vector<JoyStickHandler> handlers;
    void Add(JoyStickHandler h) { handlers.push_back(std::move(h)); }
    void Clear() { handlers.clear(); }
    bool Empty() const { return handlers.empty(); }
    void Call(engine::Object* sender, const JoyStickArgs& a) const {
      for (auto h : handlers)
        if (h) h(sender, a);
    }
  };
  HandlerList moveHandler, beginHandler, endHandler, upHandler, downHandler, longPressHandler;
  JoyStickRaycastTargetHandler raycastDownHandler, raycastUpHandler;

  bool JoyStickMoveState = false;

  void RigisterJoyStickHandler(JoySitckEvent kind, JoyStickHandler h);
  void UnRigisterJoyStickHandler(JoySitckEvent kind);
  void ResetRigisterJoyStickHandler();
  void RigisterJoyStickRaycastTargetHandler(JoyStickRaycastTargetHandler up, JoyStickRaycastTargetHandler down);
  void UnRigisterJoyStickRaycastTargetHandler();

  bool JoyStickDragState() const { return joyStickDragState; }
  void SetJoyStickDragState(bool on);
  bool JoyStickEnable() const { return joyStickEnable; }
  void SetJoyStickEnable(bool on);
  void RefreshJoyStickCoolingTime(float fill);
  glm::vec3 GetViewportPostion() const;
  void ResetJoyStickPostion();

  JoySitckEvent EventState() const { return EventState_; }
  float Radius() const { return radius; }
  glm::vec3 Offset() const { return offset; }
  float Strength() const { return potScale; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;
  void OnBeginDrag(engine::ui::PointerEventData& e) override;
  void OnDrag(engine::ui::PointerEventData& e) override;
  void OnEndDrag(engine::ui::PointerEventData& e) override;

 private:
  bool IsDragEvent() const;
  JoyStickArgs Args() const;
  void CallEndHandler(engine::Object* sender);
  void Release();
  void ResetDrag();
  void RefreshJoyStickUI(bool shown);
  void ComputeRadius();

  bool joyStickDragState = true;
  bool joyStickEnable = false;
  bool dragLocked_ = false;  // a drag ended early: nothing more until the next press
  engine::ObjectHandle JoyStickRaycastTargetImage;
  engine::ObjectHandle ViewportTransform;
  engine::ObjectHandle pot;
  engine::ObjectHandle BreakButtonTransform;
  engine::ObjectHandle SkilltouchTransform;
  engine::ObjectHandle JoyStickCoolingImage;
  float radius = 0.0f;
  glm::vec3 offset{0.0f};
  JoySitckEvent EventState_ = JoySitckEvent::JoySitck_Up;
  glm::vec3 JoyStickLocalPosition{0.0f};
  glm::vec3 FormerJoyStickLocalPosition{0.0f};
  float potScale = 0.0f;
  double lastIsDownTime = 0.0;
  bool isPointerDownState = false;
  bool longPressTriggerState = false;
};

/*
 * Turns pointer events into press, drag and release states held in EventState_, and calls the
 * registered handlers on the changes. A press inside the touch area arms a drag, and OnBeginDrag
 * accepts a drag from that state alone. OnDrag just stores the knob's offset and strength; Update
 * passes them to the move handlers every frame and also times the long press. IsDragEvent gates
 * the drag path through the drag flag and the cooling mask. Awake must have found the child
 * widgets, and Start must have saved the resting place, before presses are handled.
 */
#include "ui/joy_stick.h"

#include <cmath>

#include "engine/scene/object.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"

namespace {

constexpr float kLongPressSeconds = 0.3f;
constexpr float kCoolingLimit = 0.01f;

// Null when the object is gone or has no image, so callers must test the result.
engine::ui::Image* ImageOf(engine::ObjectHandle h) {
  engine::Object* o = h.Get();
  return o ? o->GetComponent<engine::ui::Image>() : nullptr;
}

float Width(engine::ObjectHandle h) {
  engine::Object* o = h.Get();
  auto* rt = o ? o->GetComponent<engine::ui::RectTransform>() : nullptr;
  return rt ? rt->rect().width : 0.0f;
}

bool Contains(engine::ObjectHandle h, glm::vec2 p) {
  engine::Object* o = h.Get();
  return o && engine::ui::RectContainsCanvasPoint(*o, p);
}

}  // namespace

void JoyStick::Awake() {
  engine::Object& self = object();
  ViewportTransform = self.Find("Viewport");
  pot = self.Find("Viewport/Joy");
  JoyStickRaycastTargetImage = self.Find("Viewport1");
  SkilltouchTransform = self.Find("Viewport/Button_Skill_1_touch");
  JoyStickCoolingImage = self.Find("Viewport/Button_Skill_1_touch/Imagemask");
  // The cancel button is a sibling of this widget, so it is looked up from the parent.
  if (engine::Object* parent = self.parentObject()) BreakButtonTransform = parent->Find("Button_Skill_1_cancel");
  if (auto* mask = ImageOf(JoyStickCoolingImage)) mask->SetFillAmount(0.0f);
  ComputeRadius();
}

// Saves the resting place that ResetJoyStickPostion goes back to after a press has moved the
// widget.
void JoyStick::Start() { FormerJoyStickLocalPosition = object().transform().localPosition; }

void JoyStick::ComputeRadius() {
  // Half the width less a margin of 2: a width of 200 gives 98. A missing viewport has width 0 and
  // would give -2, hence the floor at 0.
  radius = std::max(0.0f, Width(ViewportTransform) * 0.5f - 2.0f);
}

void JoyStick::RigisterJoyStickHandler(JoySitckEvent kind, JoyStickHandler h) {
  // The switch must cover each kind of event, since the pointer is used unchecked after it.
  HandlerList* list = nullptr;
  switch (kind) {
    case JoySitckEvent::JoySitck_Up: list = &upHandler; break;
    case JoySitckEvent::JoySitck_Down: list = &downHandler; break;
    case JoySitckEvent::JoySitck_LongPress: list = &longPressHandler; break;
    case JoySitckEvent::JoySitck_BeginDrag: list = &beginHandler; break;
    case JoySitckEvent::JoySitck_MoveDrag: list = &moveHandler; break;
    case JoySitckEvent::JoySitck_EndDrag: list = &endHandler; break;
  }
  list->Clear();
  // An empty handler leaves the list cleared, which is what UnRigisterJoyStickHandler relies on.
  if (h) list->Add(std::move(h));
}

void JoyStick::UnRigisterJoyStickHandler(JoySitckEvent kind) { RigisterJoyStickHandler(kind, nullptr); }

// Clears the six event lists; the two raycast-target handlers stay registered.
void JoyStick::ResetRigisterJoyStickHandler() {
  for (HandlerList* l : {&moveHandler, &beginHandler, &endHandler, &upHandler, &downHandler, &longPressHandler})
    l->Clear();
}

void JoyStick::RigisterJoyStickRaycastTargetHandler(JoyStickRaycastTargetHandler up, JoyStickRaycastTargetHandler down) {
  raycastUpHandler = std::move(up);
  raycastDownHandler = std::move(down);
}

void JoyStick::UnRigisterJoyStickRaycastTargetHandler() {
  raycastUpHandler = nullptr;
  raycastDownHandler = nullptr;
}

void JoyStick::SetJoyStickDragState(bool on) { joyStickDragState = on; }

void JoyStick::SetJoyStickEnable(bool on) {
  joyStickEnable = on;
  if (!on) return;
  ComputeRadius();
  // Cleared before the end is reported, so the end handlers get a zero direction.
  offset = glm::vec3(0.0f);
  // A press or drag still open from before is closed here. The null sender lets CallEndHandler
  // report an end even for a press that had not become a drag.
  if (EventState_ != JoySitckEvent::JoySitck_Up && EventState_ != JoySitckEvent::JoySitck_EndDrag) {
    CallEndHandler(nullptr);
    Release();
  }
}

void JoyStick::RefreshJoyStickCoolingTime(float fill) {
  if (auto* mask = ImageOf(JoyStickCoolingImage)) mask->SetFillAmount(fill);
}

// Adds the local positions of the viewport and its parent, then steps left by the viewport's width
// plus 20: a width of 200 shifts the point by 220.
glm::vec3 JoyStick::GetViewportPostion() const {
  engine::Object* vp = ViewportTransform.Get();
  if (!vp) return glm::vec3(0.0f);
  glm::vec3 p = vp->transform().localPosition;
  if (engine::Object* parent = vp->parentObject()) p += parent->transform().localPosition;
  p.x -= Width(ViewportTransform) + 20.0f;
  return p;
}

void JoyStick::ResetJoyStickPostion() { object().transform().localPosition = FormerJoyStickLocalPosition; }

bool JoyStick::IsDragEvent() const {
  auto* mask = ImageOf(JoyStickCoolingImage);
  // Without a mask image the skill counts as cooled down; a fill of exactly 0.01 does too.
  return joyStickDragState && (!mask || mask->fillAmount <= kCoolingLimit);
}

JoyStickArgs JoyStick::Args() const {
  const float len = glm::length(offset);
  // An offset of (30, 40) has length 50 and gives the direction (0.6, 0.8). A zero offset is not
  // divided, which would give NaN.
  return JoyStickArgs(len > 0.0f ? offset / len : glm::vec3(0.0f), potScale);
}

void JoyStick::OnPointerDown(engine::ui::PointerEventData& e) {
  if (!joyStickEnable) return;
  // Set before the cooling and touch-area tests, so the long-press clock starts for a press that
  // those tests turn away as well.
  isPointerDownState = true;
  lastIsDownTime = engine::Time::time();
  longPressTriggerState = false;
  dragLocked_ = false;
  if (raycastDownHandler) raycastDownHandler(ImageOf(JoyStickRaycastTargetImage));
  if (!IsDragEvent()) return;
  engine::Object* parent = object().parentObject();
  // Without a touch button the parent serves as touch area. With neither, the handle is empty,
  // Contains is false and the press arms no drag.
  engine::ObjectHandle area = SkilltouchTransform ? SkilltouchTransform : (parent ? parent->handle() : engine::ObjectHandle{});
  if (!Contains(area, e.position)) return;
  EventState_ = JoySitckEvent::JoySitck_Down;
  if (JoyStickMoveState) {
    engine::Object* a = area.Get();
    const engine::ui::Rect r = engine::ui::LocalRectOf(*a);
    // Measured from the area's minimum corner and not from its pivot.
    const glm::vec2 local = engine::ui::CanvasToLocal(*a, e.position) - r.min();
    const glm::vec3 here = object().transform().localPosition;
    if (glm::length(glm::vec2(here) - local) > radius) {
      // Moves the stick under the finger but keeps its circle inside the area: with width 500 and
      // radius 98, a press at x = 20 gives 98 and one at 450 gives 402. The inner max keeps the
      // upper bound from falling below the lower one in a narrow area, which std::clamp does not
      // allow.
      JoyStickLocalPosition = glm::vec3(std::clamp(local.x, radius, std::max(radius, r.width - radius)),
                                        std::clamp(local.y, radius, std::max(radius, r.height - radius)), 0.0f);
      object().transform().localPosition = JoyStickLocalPosition;
    }
  }
  RefreshJoyStickUI(true);
}

void JoyStick::OnBeginDrag(engine::ui::PointerEventData&) {
  if (!joyStickEnable || !IsDragEvent() || dragLocked_) return;
  if (EventState_ != JoySitckEvent::JoySitck_Down) return;  // the press was outside the touch area
  EventState_ = JoySitckEvent::JoySitck_BeginDrag;
  beginHandler.Call(&object(), Args());
}

// Call this after CallEndHandler: the end handlers are given the offset and strength that are
// cleared here.
void JoyStick::ResetDrag() {
  if (engine::Object* knob = pot.Get()) knob->transform().localPosition = glm::vec3(0.0f);
  offset = glm::vec3(0.0f);
  potScale = 0.0f;
  ResetJoyStickPostion();
  RefreshJoyStickUI(false);
  dragLocked_ = true;
}

void JoyStick::OnDrag(engine::ui::PointerEventData& e) {
  if (!IsDragEvent() || dragLocked_ || EventState_ != JoySitckEvent::JoySitck_BeginDrag) return;
  engine::Object* canvasObj = nullptr;
  // The walk does not stop at the first canvas, so the outermost one sets the bounds.
  for (engine::Object* o = &object(); o; o = o->parentObject())
    if (o->GetComponent<engine::ui::Canvas>()) canvasObj = o;
  if (canvasObj && !engine::ui::RectContainsCanvasPoint(*canvasObj, e.position)) {
    CallEndHandler(&object());
    ResetDrag();
    return;
  }
  if (BreakButtonTransform && Contains(BreakButtonTransform, e.position)) {
    // The null sender lets handlers tell a drag cancelled on the button from one that ended
    // normally.
    CallEndHandler(nullptr);
    ResetDrag();
    return;
  }
  engine::Object* vp = ViewportTransform.Get();
  if (!vp) return;
  glm::vec2 knob = engine::ui::CanvasToLocal(*vp, e.position);
  const float len = glm::length(knob);
  // Pulls the knob back to the rim along the same direction: with radius 98, (147, 196) has length
  // 245 and becomes (58.8, 78.4).
  if (len > radius && len > 0.0f) knob *= radius / len;
  if (engine::Object* k = pot.Get()) k->transform().localPosition = glm::vec3(knob, 0.0f);
  offset = glm::vec3(knob, 0.0f);
  // The dead zone changes the reported offset; the knob itself is already drawn at its exact
  // place.
  if (std::abs(offset.x) < 1.0f) offset.x = 0.0f;
  if (std::abs(offset.y) < 1.0f) offset.y = 0.0f;
  potScale = radius > 0.0f ? glm::length(offset) / radius : 0.0f;
}

void JoyStick::OnEndDrag(engine::ui::PointerEventData&) { CallEndHandler(&object()); }

void JoyStick::CallEndHandler(engine::Object* sender) {
  if (EventState_ == JoySitckEvent::JoySitck_EndDrag || !IsDragEvent()) return;
  // OnEndDrag passes this object as sender and is ignored unless a drag began; a null sender gets
  // past this test.
  if (EventState_ != JoySitckEvent::JoySitck_BeginDrag && sender == &object()) return;  // no drag began
  EventState_ = JoySitckEvent::JoySitck_EndDrag;
  endHandler.Call(sender, Args());
}

void JoyStick::OnPointerUp(engine::ui::PointerEventData&) {
  if (!joyStickEnable) return;
  Release();
}

void JoyStick::Release() {
  if (raycastUpHandler) raycastUpHandler(ImageOf(JoyStickRaycastTargetImage));
  isPointerDownState = false;
  // A press without a drag ends as Up. A running drag keeps its state, so OnEndDrag can still
  // report its end if it comes after the release.
  if (EventState_ == JoySitckEvent::JoySitck_Down) {
    EventState_ = JoySitckEvent::JoySitck_Up;
    upHandler.Call(&object(), Args());
  }
  // Offset and strength are left alone, so an end reported after the release still carries the
  // last direction.
  if (engine::Object* knob = pot.Get()) knob->transform().localPosition = glm::vec3(0.0f);
  ResetJoyStickPostion();
  RefreshJoyStickUI(false);
}

void JoyStick::Update() {
  // Sent every frame of the drag, also while the pointer rests. Clearing the press flag means a
  // drag cannot turn into a long press.
  if (EventState_ == JoySitckEvent::JoySitck_BeginDrag) {
    isPointerDownState = false;
    moveHandler.Call(&object(), Args());
  }
  if (longPressHandler.Empty() || !isPointerDownState || longPressTriggerState) return;
  if (EventState_ == JoySitckEvent::JoySitck_MoveDrag || EventState_ == JoySitckEvent::JoySitck_EndDrag) {
    isPointerDownState = false;
    return;
  }
  if (engine::Time::time() - lastIsDownTime > kLongPressSeconds) {
    longPressHandler.Call(&object(), JoyStickArgs());
    // One long press is reported for each press; OnPointerDown clears the flag.
    longPressTriggerState = true;
  }
}

void JoyStick::RefreshJoyStickUI(bool shown) {
  // A stick that moves to the finger keeps its look; the fixed one swaps the touch button for the
  // circle, knob and cancel button during a press.
  if (JoyStickMoveState || !ViewportTransform) return;
  if (auto* img = ImageOf(ViewportTransform)) img->SetEnabled(shown);
  if (auto* img = ImageOf(pot)) img->SetEnabled(shown);
  if (engine::Object* touch = SkilltouchTransform.Get()) touch->SetActive(!shown);
  if (engine::Object* cancel = BreakButtonTransform.Get()) cancel->SetActive(shown);
}

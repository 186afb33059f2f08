/*
 * Passes pointer events to the control's listener through Send, the one place that drops them for
 * a missing listener or an object on its way out. A press starts in OnPointerDown, is timed by
 * Update and ends on release or exit; the click handler then looks at whether the long press
 * fired. Clicks also drive the tab group, using a button pointer that is checked before each use.
 */
#include "ui/x_point_event.h"

#include "engine/log/log.h"
#include "engine/scene/object.h"
#include "engine/time/time.h"
#include "ui/x_button.h"

bool XPointEvent::ExcuteCallBackState = false;

namespace {
constexpr float kLongPressSeconds = 0.5f;

// The ancestors count too: a control under a panel being destroyed is treated as gone, even if its
// own flag is not set.
bool BeingDestroyed(const engine::Object& o) {
  for (const engine::Object* p = &o; p; p = p->parentObject())
    if (p->destroyed()) return true;
  return false;
}
}  // namespace

XPointEvent* XPointEvent::AutoGetPointEvent(engine::ObjectHandle obj) {
  engine::Object* o = obj.Get();
  if (!o) return nullptr;
  if (auto* e = o->GetComponent<XPointEvent>()) return e;
  return o->AddComponent<XPointEvent>();
}

void XPointEvent::AutoAddListener(engine::ObjectHandle obj, CallBack callback, std::any param) {
  if (auto* e = AutoGetPointEvent(obj)) {
    e->AddListener(std::move(callback), std::move(param));
  } else {
    engine::Log::Error("pointer listener for a missing control");
  }
}

void XPointEvent::AddListener(CallBack callback, std::any param) {
  funCallBack = std::move(callback);
  message = std::move(param);
  if (!Button()) myButton = object().GetComponent<XButton>();
}

XButton* XPointEvent::Button() const {
  // The cached button, while it is still on the object.
  if (!myButton) return nullptr;
  // Compares addresses only, so a cached button that has been removed from the object is never
  // dereferenced.
  for (auto* b : object().GetComponents<XButton>())
    if (b == myButton) return myButton;
  return nullptr;
}

void XPointEvent::SetSelect() {
  XButton* own = Button();
  if (!own) return;
  if (engine::Object* parent = object().parentObject()) {
    std::vector<XButton*> all;
    parent->GetComponentsInChildren(all);
    for (XButton* b : all)
      if (b->isActiveAndEnabled()) b->SetNormal();
  }
  // Comes after the loop, which may have set this button to normal along with its neighbours.
  own->SetHighlighted();
}

void XPointEvent::ExcuteCallBack(GameEventTriggerType type, engine::ui::PointerEventData* data) { Send(type, data); }

void XPointEvent::Send(GameEventTriggerType type, engine::ui::PointerEventData* data) {
  if (BeingDestroyed(object()) || !funCallBack) return;
  auto cb = funCallBack;  // the listener may replace itself
  // Copied for the same reason: AddListener overwrites the message together with the listener,
  // while the running callback still holds a reference to it.
  auto msg = message;
  cb(type, msg, data);
}

void XPointEvent::OnPress() {
  if (!cachePointDownEventData__) {
    engine::Log::Error("cacheEventIsNULL!");
    return;
  }
  auto data = *cachePointDownEventData__;
  Send(GameEventTriggerType::Press, &data);
}

void XPointEvent::Update() {
  if (!isPointerDown__ || longPressTriggered) return;
  // The limit itself does not count: a press begun at 10.0 s fires on the first frame after 10.5
  // s. The flag is set before OnPress, so it fires once per press.
  if (static_cast<float>(engine::Time::time()) - timePressStarted > kLongPressSeconds) {
    longPressTriggered = true;
    OnPress();
  }
}

void XPointEvent::OnPointerEnter(engine::ui::PointerEventData& e) { Send(GameEventTriggerType::PointerEnter, &e); }

void XPointEvent::OnPointerExit(engine::ui::PointerEventData& e) {
  isPointerDown__ = false;
  Send(GameEventTriggerType::PointerExit, &e);
}

void XPointEvent::OnPointerDown(engine::ui::PointerEventData& e) {
  Send(GameEventTriggerType::PointerDown, &e);
  cachePointDownEventData__ = e;
  isPointerDown__ = true;
  // Cleared by the next press and not by the release, so OnPointerClick can still tell that this
  // press was a long one.
  longPressTriggered = false;
  timePressStarted = static_cast<float>(engine::Time::time());
}

void XPointEvent::OnPointerUp(engine::ui::PointerEventData& e) {
  Send(GameEventTriggerType::PointerUp, &e);
  isPointerDown__ = false;
}

void XPointEvent::OnPointerClick(engine::ui::PointerEventData& e) {
  SetSelect();
  if (longPressTriggered) return;
  // Send would drop the event anyway; returning here also keeps ExcuteCallBackState from being set
  // for a control that is going away.
  if (BeingDestroyed(object())) return;
  Send(GameEventTriggerType::PointerClick, &e);
  ExcuteCallBackState = true;
}

void XPointEvent::OnDrag(engine::ui::PointerEventData& e) { Send(GameEventTriggerType::Drag, &e); }
void XPointEvent::OnDrop(engine::ui::PointerEventData& e) { Send(GameEventTriggerType::Drop, &e); }
void XPointEvent::OnScroll(engine::ui::PointerEventData& e) { Send(GameEventTriggerType::Scroll, &e); }
void XPointEvent::OnInitializePotentialDrag(engine::ui::PointerEventData& e) {
  Send(GameEventTriggerType::InitializePotentialDrag, &e);
}
void XPointEvent::OnBeginDrag(engine::ui::PointerEventData& e) { Send(GameEventTriggerType::BeginDrag, &e); }

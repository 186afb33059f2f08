// The pointer listener of every clickable control: forwards the pointer
// events of its object to one listener with a message, turns a press held
// longer than 0.5 s of scaled time into `Press`, and marks that a click was
// delivered (the tutorial waits on that mark).
//
//   XPointEvent::AutoAddListener(button, [this](GameEventTriggerType t, const std::any& msg,
//                                               engine::ui::PointerEventData*) {
//     if (t != GameEventTriggerType::PointerClick) return;
//     ...
//   }, std::any(1));
//
// Rules:
// - One listener and one message per control; adding replaces both.
// - A click first runs the tab-group step (XButton), then, unless a long
//   press fired during this press, reaches the listener and sets
//   `ExcuteCallBackState` (also without a listener).
// - Leaving the control ends the press (no long press after that).
// - Drags and scrolls reach the listener and then the enclosing scroll view.
// - Nothing reaches the listener once the object is being destroyed.
#pragma once

#include <any>
#include <functional>
#include <optional>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/event_handlers.h"
#include "ui/game_event_trigger_type.h"

class XButton;

class XPointEvent : public engine::Component,
                    public engine::ui::IPointerEnterHandler,
                    public engine::ui::IPointerExitHandler,
                    public engine::ui::IPointerDownHandler,
                    public engine::ui::IPointerUpHandler,
                    public engine::ui::IPointerClickHandler,
                    public engine::ui::IInitializePotentialDragHandler,
                    public engine::ui::IBeginDragHandler,
                    public engine::ui::IDragHandler,
                    public engine::ui::IDropHandler,
                    public engine::ui::IScrollHandler {
 public:
  using CallBack = std::function<void(GameEventTriggerType eventtype, const std::any& message,
                                      engine::ui::PointerEventData* eventData)>;

  std::any message;
  CallBack funCallBack;
  // A click reached a listener since the tutorial last cleared this.
  static bool ExcuteCallBackState;

  static XPointEvent* AutoGetPointEvent(engine::ObjectHandle obj);
  static void AutoAddListener(engine::ObjectHandle obj, CallBack callback, std::any param = {});

  void AddListener(CallBack callback, std::any param);
  void SetSelect();
  void ExcuteCallBack(GameEventTriggerType type, engine::ui::PointerEventData* data);
  virtual void OnPress();

  bool isPointerDown() const { return isPointerDown__; }
  bool longPressFired() const { return longPressTriggered; }

  void Update() override;
  void OnPointerEnter(engine::ui::PointerEventData& e) override;
  void OnPointerExit(engine::ui::PointerEventData& e) override;
  void OnDrag(engine::ui::PointerEventData& e) override;
  void OnDrop(engine::ui::PointerEventData& e) override;
  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;
  void OnPointerClick(engine::ui::PointerEventData& e) override;
  void OnScroll(engine::ui::PointerEventData& e) override;
  void OnInitializePotentialDrag(engine::ui::PointerEventData& e) override;
  void OnBeginDrag(engine::ui::PointerEventData& e) override;

 private:
  XButton* Button() const;
  void Send(GameEventTriggerType type, engine::ui::PointerEventData* data);

  XButton* myButton = nullptr;
  std::optional<engine::ui::PointerEventData> cachePointDownEventData__;
  bool isPointerDown__ = false;
  bool longPressTriggered = false;
  float timePressStarted = 0.0f;
};

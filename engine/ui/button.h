// engine/ui: a button: `onClick` runs on a click while the button is
// interactable.
//
//   auto token = button->onClick.AddListener([] { ... });
//   button->interactable = false;   // greyed; onClick stays quiet
//
// Rules: a click is a press and a release on the same control
// (engine/ui/event_system.h). `interactable` only gates `onClick` and the
// look; other pointer handlers on the object still get their events.
#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<> onClick;

  void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine::ui

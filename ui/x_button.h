// A button whose look is forced from code, and whose highlighted state
// makes it one tab of a group: clicking a control with an XButton
// highlights it and returns every other active XButton under the same
// parent to normal (XPointEvent::SetSelect).
//
//   tab->SetHighlighted();    // the chosen tab
//   tab->SetDisabled();       // pointers pass through it
//
// Rules: at most one of the four states is on. Once per frame the look is
// forced by the first that holds: normal (while `help`), highlighted,
// pressed, disabled. The button's own press and release looks are off. Its
// object gets group settings (a CanvasGroup) if it has none; highlighting
// turns their pointer blocking on, disabling turns it off.
#pragma once

#include "engine/ui/button.h"

namespace engine::ui {
class CanvasGroup;
}

class XButton : public engine::ui::Button {
 public:
  bool normal = true;
  bool highlighted = false;
  bool pressed = false;
  bool disabled = false;
  bool help = true;

  void SetNormal();
  void SetHighlighted();
  void SetPressed();
  void SetDisabled();
  engine::ui::CanvasGroup* group() const;

  void Awake() override;
  void Update() override;
  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;

 private:
  engine::ui::CanvasGroup* EnsureGroup();
};

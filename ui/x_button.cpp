/*
 * Holds one of four states as flags and replays the matching look every frame, so a look set by
 * code is not left to the base button. Pointer blocking on the object's CanvasGroup follows some
 * of these changes, and `help` decides whether the normal look is forced.
 */
#include "ui/x_button.h"

#include "engine/scene/object.h"
#include "engine/ui/canvas_group.h"

engine::ui::CanvasGroup* XButton::group() const { return object().GetComponent<engine::ui::CanvasGroup>(); }

// Adds the group on first need, so the setters also work before Awake has run.
engine::ui::CanvasGroup* XButton::EnsureGroup() {
  if (auto* g = group()) return g;
  return object().AddComponent<engine::ui::CanvasGroup>();
}

void XButton::Awake() { EnsureGroup(); }

void XButton::SetNormal() {
  normal = true;
  highlighted = pressed = disabled = false;
  // `help` returns only when the group blocks pointers: straight after SetDisabled this leaves it
  // false.
  if (EnsureGroup()->blocksRaycasts) help = true;
}

void XButton::SetHighlighted() {
  highlighted = true;
  normal = pressed = disabled = false;
  EnsureGroup()->blocksRaycasts = true;
  help = true;
}

void XButton::SetPressed() {
  pressed = true;
  normal = highlighted = disabled = false;
}

void XButton::SetDisabled() {
  disabled = true;
  normal = highlighted = pressed = false;
  EnsureGroup()->blocksRaycasts = false;
  help = false;
}

void XButton::Update() {
  using engine::ui::SelectionState;
  if (normal && help) DoStateTransition(SelectionState::Normal, true);
  else if (highlighted) DoStateTransition(SelectionState::Highlighted, true);
  else if (pressed) DoStateTransition(SelectionState::Pressed, true);
  else if (disabled) DoStateTransition(SelectionState::Disabled, true);
}

void XButton::OnPointerDown(engine::ui::PointerEventData&) {}
void XButton::OnPointerUp(engine::ui::PointerEventData&) {}

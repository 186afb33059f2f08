/*
 * Turns pointer events into a tint. The pointer handlers only record hover and press; Update then
 * picks one state per frame and passes it to DoStateTransition, which colours the graphic found by
 * TargetGraphic. IsInteractable is asked first and overrides both flags.
 */
#include "engine/ui/selectable.h"

#include "engine/properties/property_parse.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

void Selectable::Configure(const ComponentDesc& spec) { ConfigureSelectable(spec); }

// Kept apart from Configure so that a subclass with its own Configure can still read the shared
// properties.
void Selectable::ConfigureSelectable(const ComponentDesc& spec) {
  const auto& p = spec.properties;
  interactable = props::Bool(p, "interactable", interactable);
  targetGraphic = props::String(p, "targetGraphic", targetGraphic);
  colors.normalColor = props::Vec4(p, "normalColor", colors.normalColor);
  colors.highlightedColor = props::Vec4(p, "highlightedColor", colors.highlightedColor);
  colors.pressedColor = props::Vec4(p, "pressedColor", colors.pressedColor);
  colors.disabledColor = props::Vec4(p, "disabledColor", colors.disabledColor);
}

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  for (const Object* o = &object(); o; o = o->parentObject()) {
    auto* g = o->GetComponent<CanvasGroup>();
    // A disabled group is skipped entirely, its ignoreParentGroups included.
    if (!g || !g->enabled()) continue;
    if (!g->interactable) return false;
    // Tested after the group's own flag: such a group can still block the control, but nothing
    // above it can.
    if (g->ignoreParentGroups) break;
  }
  return true;
}

Graphic* Selectable::TargetGraphic() const {
  if (targetGraphic.empty()) return object().GetComponent<Graphic>();
  // The state is shown every frame: the path is walked once, not per frame.
  if (!targetObject_.IsValid() || targetPath_ != targetGraphic) {
    // The path is kept beside the handle so that changing targetGraphic at run time starts a new
    // search.
    targetObject_ = object().Find(targetGraphic);
    targetPath_ = targetGraphic;
  }
  Object* o = targetObject_.Get();
  return o ? o->GetComponent<Graphic>() : nullptr;
}

void Selectable::OnEnable() {
  // What the per-frame state asks (the groups above, the target graphic) is
  // looked up once now, in the frame that builds or shows the control, so
  // that a later frame finds it kept.
  IsInteractable();
  TargetGraphic();
}

void Selectable::Update() {
  // Disabled beats pressed, and pressed beats hovered. A control held down while the pointer moves
  // off it still shows Pressed, until OnPointerUp clears the flag.
  SelectionState s = SelectionState::Normal;
  if (!IsInteractable()) s = SelectionState::Disabled;
  else if (pressed_) s = SelectionState::Pressed;
  else if (hovered_) s = SelectionState::Highlighted;
  DoStateTransition(s, true);
}

void Selectable::DoStateTransition(SelectionState state, bool) {
  // state_ is private and set only here, so an override must call the base to keep
  // currentSelectionState current.
  state_ = state;
  glm::vec4 tint = colors.normalColor;
  switch (state) {
    case SelectionState::Normal: tint = colors.normalColor; break;
    case SelectionState::Highlighted: tint = colors.highlightedColor; break;
    case SelectionState::Pressed: tint = colors.pressedColor; break;
    case SelectionState::Selected: tint = colors.selectedColor; break;
    case SelectionState::Disabled: tint = colors.disabledColor; break;
  }
  // Replaces the whole fadeColor, alpha included, so a value other code writes to this graphic
  // lasts only until the next transition.
  if (auto* g = TargetGraphic()) g->fadeColor = tint;
}

void Selectable::OnPointerEnter(PointerEventData&) { hovered_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { hovered_ = false; }
void Selectable::OnPointerDown(PointerEventData&) { pressed_ = true; }
void Selectable::OnPointerUp(PointerEventData&) { pressed_ = false; }

}  // namespace engine::ui

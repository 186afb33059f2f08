// engine/ui: the base of the controls a player presses (button, toggle):
// `interactable` and the visual state (normal, highlighted, pressed,
// disabled) tinted onto the target graphic.
//
// Rules:
// - `interactable` decides whether the control acts and how it looks. It
//   does not filter pointer events: other handlers on the same object (the
//   game's pointer listeners) still get every event.
// - The visual state follows hover and press once per frame; a subclass can
//   replace that through `DoStateTransition`.
// - The target graphic is the Graphic on the same object unless
//   `targetGraphic` (a child path) names another.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/properties/configurable.h"
#include "engine/scene/component.h"
#include "engine/ui/event_handlers.h"

namespace engine::ui {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

struct ColorBlock {
  glm::vec4 normalColor{1.0f};
  glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component,
                   public Configurable,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
 public:
  bool interactable = true;
  ColorBlock colors;
  std::string targetGraphic;  // child path; empty for this object

  void Configure(const ComponentDesc& spec) override;
  void OnEnable() override;
  void Update() override;

  // `interactable` and every enclosing canvas group interactable.
  bool IsInteractable() const;
  SelectionState currentSelectionState() const { return state_; }
  Graphic* TargetGraphic() const;

  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

 protected:
  void ConfigureSelectable(const ComponentDesc& spec);
  // Shows a state; the base tints the target graphic.
  virtual void DoStateTransition(SelectionState state, bool instant);
  bool hovered_ = false;
  bool pressed_ = false;

 private:
  SelectionState state_ = SelectionState::Normal;
  mutable ObjectHandle targetObject_;
  mutable std::string targetPath_;
};

}  // namespace engine::ui

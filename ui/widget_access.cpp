/*
 * Each helper resolves the handle anew, fetches the component it needs and reads or writes one
 * property. No pointer is kept between calls, so a control may vanish at any point between two of
 * them.
 */
#include "ui/widget_access.h"

#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

void SetWidgetText(engine::ObjectHandle control, const std::string& text) {
  if (engine::Object* o = control.Get())
    if (auto* t = o->GetComponent<engine::ui::Text>()) t->text = text;
}

// Needs the object only, so it works on plain containers without any widget component.
void SetWidgetActive(engine::ObjectHandle control, bool active) {
  if (engine::Object* o = control.Get()) o->SetActive(active);
}

void SetWidgetSprite(engine::ObjectHandle control, const std::string& sprite) {
  if (engine::Object* o = control.Get())
    if (auto* image = o->GetComponent<engine::ui::Image>()) image->sprite = sprite;
}

void SetWidgetFill(engine::ObjectHandle control, float fillAmount) {
  if (engine::Object* o = control.Get())
    if (auto* image = o->GetComponent<engine::ui::Image>()) image->SetFillAmount(fillAmount);
}

void SetWidgetInteractable(engine::ObjectHandle control, bool interactable) {
  if (engine::Object* o = control.Get())
    if (auto* button = o->GetComponent<engine::ui::Selectable>()) button->interactable = interactable;
}

bool WidgetInteractable(engine::ObjectHandle control) {
  engine::Object* o = control.Get();
  auto* button = o ? o->GetComponent<engine::ui::Selectable>() : nullptr;
  // True also for a dead handle, so the answer doesn't prove that the control exists: disabling a
  // missing control and then asking here still gives true.
  return !button || button->interactable;
}

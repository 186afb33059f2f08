#include "ui/widget_access.h"

#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

void SetWidgetText(engine::ObjectHandle control, const std::string& text) {
  if (engine::Object* o = control.Get())
    if (auto* t = o->GetComponent<engine::ui::Text>()) t->text = text;
}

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

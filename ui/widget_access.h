// Small writes to a panel's controls by handle; each does nothing when the
// control (or the component it needs) is gone, as a listener that outlives
// its panel must.
#pragma once

#include <string>

#include "engine/scene/handle.h"

void SetWidgetText(engine::ObjectHandle control, const std::string& text);
void SetWidgetActive(engine::ObjectHandle control, bool active);
void SetWidgetSprite(engine::ObjectHandle control, const std::string& sprite);
void SetWidgetFill(engine::ObjectHandle control, float fillAmount);
// A button's interactable flag; a control without a button reads as usable.
void SetWidgetInteractable(engine::ObjectHandle control, bool interactable);
bool WidgetInteractable(engine::ObjectHandle control);

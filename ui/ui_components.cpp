/*
 * Binds component classes to the type strings templates use; changing a string here breaks the
 * templates that carry it.
 */
#include "ui/ui_components.h"

#include "engine/templates/component_registry.h"
#include "ui/joy_stick.h"
#include "ui/x_button.h"
#include "ui/x_point_event.h"

void RegisterUIComponents() {
  engine::ComponentRegistry::Register<XPointEvent>("XPointEvent");
  engine::ComponentRegistry::Register<XButton>("XButton");
  engine::ComponentRegistry::Register<JoyStick>("JoyStick");
}

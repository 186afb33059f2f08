/*
 * Registers a basic set of component types under the names templates use, and resets the engine's
 * screen state. The two functions are independent of each other.
 */
#include "engine/engine_builtins.h"

#include "engine/audio/audio_source.h"
#include "engine/camera/camera.h"
#include "engine/graphics/shape_renderer.h"
#include "engine/light/light.h"
#include "engine/physics/box_collider.h"
#include "engine/screen/screen.h"
#include "engine/templates/component_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

// Each name must match the type string in templates and scenes exactly, or the component cannot be
// found by it.
void RegisterBuiltinComponents() {
  ComponentRegistry::Register<ui::RectTransform>("RectTransform");
  ComponentRegistry::Register<ui::Image>("Image");
  ComponentRegistry::Register<ui::Text>("Text");
  ComponentRegistry::Register<ui::Canvas>("Canvas");
  ComponentRegistry::Register<Camera>("Camera");
  ComponentRegistry::Register<BoxCollider>("BoxCollider");
  ComponentRegistry::Register<AudioSource>("AudioSource");
  ComponentRegistry::Register<ShapeRenderer>("ShapeRenderer");
  ComponentRegistry::Register<Light>("Light");
}

// Only Screen is reset; component registrations are left in place.
void ResetBuiltinState() { Screen::Reset(); }

}  // namespace engine

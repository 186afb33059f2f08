/*
 * Turns an object or a world position into a point measured from the canvas centre. Objects under
 * a canvas are read from its layout matrix; others are projected through the main camera.
 */
#include "ui/canvas_point.h"

#include "core/game_function.h"
#include "core/game_main.h"
#include "engine/camera/camera.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "ui/base_ui.h"

glm::vec2 CanvasPointOfWorld(glm::vec3 world) {
  engine::Object* camObject = GameMain::MainCamera().Get();
  engine::Camera* camera = camObject ? camObject->GetComponent<engine::Camera>() : nullptr;
  engine::ui::Canvas* canvas = CBaseUI::UICanvas();
  // The centre is also a valid result, so a caller cannot tell a miss from it.
  if (!camera || !canvas) return glm::vec2(0.0f);
  return GameFunction::WorldToLocalPointInRectangle(world, *camera, *canvas, nullptr);
}

glm::vec2 CanvasPointOf(engine::ObjectHandle object) {
  engine::Object* o = object.Get();
  if (!o) return glm::vec2(0.0f);
  if (engine::ui::Canvas* canvas = engine::ui::Canvas::CanvasOf(*o)) {
    // A control of the canvas: its pivot, from the canvas layout.
    const glm::vec4 pivot = engine::ui::CanvasMatrixOf(*o) * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    // Moves the origin to the centre: with a 1080 x 1920 reference, a pivot at (540, 960) becomes
    // (0, 0).
    return glm::vec2(pivot) - canvas->referenceResolution.get() * 0.5f;
  }
  return CanvasPointOfWorld(o->position());
}

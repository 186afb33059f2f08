/*
 * Fills a shape component from its properties, passing each field's current value as the fallback.
 */
#include "engine/graphics/shape_renderer.h"

#include "engine/properties/property_parse.h"

namespace engine {

void ShapeRenderer::Configure(const ComponentDesc& spec) {
  const auto& p = spec.properties;
  const std::string kind = props::String(p, "shape", "Box");
  shape = kind == "Sprite" ? ShapeKind::Sprite : kind == "Billboard" ? ShapeKind::Billboard : ShapeKind::Box;
  center = props::Vec3(p, "center", center);
  size = props::Vec3(p, "size", size);
  color = props::Vec4(p, "color", color);
  // Copied after color is read, so the saved look is the configured colour.
  originalColor = color;
  sprite = props::String(p, "sprite", sprite);
}

}  // namespace engine

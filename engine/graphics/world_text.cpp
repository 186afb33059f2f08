/*
 * Fills a label component from its properties, with the values already in the fields as the
 * fallbacks.
 */
#include "engine/graphics/world_text.h"

#include "engine/properties/property_parse.h"

namespace engine {

void WorldText::Configure(const ComponentDesc& spec) {
  text = props::String(spec.properties, "text", text);
  fontSize = static_cast<int>(props::Int(spec.properties, "fontSize", fontSize));
  color = props::Vec4(spec.properties, "color", color);
}

}  // namespace engine

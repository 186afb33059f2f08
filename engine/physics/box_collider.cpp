/*
 * Reads a box's centre and size from its component description, passing the current values along.
 */
#include "engine/physics/box_collider.h"

#include "engine/properties/property_parse.h"

namespace engine {

void BoxCollider::Configure(const ComponentDesc& spec) {
  center = props::Vec3(spec.properties, "center", center);
  size = props::Vec3(spec.properties, "size", size);
}

}  // namespace engine

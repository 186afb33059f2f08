/*
 * Reads an obstacle box's center and size from component properties, passing in the current
 * values.
 */
#include "engine/navigation/nav_mesh_obstacle.h"

#include "engine/properties/property_parse.h"

namespace engine {

void NavMeshObstacle::Configure(const ComponentDesc& spec) {
  center = props::Vec3(spec.properties, "center", center);
  size = props::Vec3(spec.properties, "size", size);
}

}  // namespace engine

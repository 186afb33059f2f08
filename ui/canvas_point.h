// Where an object shows on the persistent canvas, in canvas units from the
// canvas centre: the frame of the reward fly-ins and of the widgets that
// the HUD places over the station.
//
//   glm::vec2 p = CanvasPointOf(counterText);          // a UI control: its pivot
//   glm::vec2 q = CanvasPointOf(buildingAnchor);       // a world object: through the main camera
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/handle.h"

// The canvas centre (0, 0) for a missing object.
glm::vec2 CanvasPointOf(engine::ObjectHandle object);
// A world position through the main camera; the centre without a camera.
glm::vec2 CanvasPointOfWorld(glm::vec3 world);

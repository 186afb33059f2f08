// engine/graphics: the visible part of a filled image, as a polygon in the
// image's unit square (0..1, origin bottom-left).
//
// Horizontal fills from the left, vertical from the bottom; radial 90 sweeps
// clockwise around the bottom-left corner from the left edge, radial 180
// around the bottom centre from the left, radial 360 around the centre from
// the top (12 o'clock). An amount of 0 is empty, 1 the whole square.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/image.h"

namespace engine {

// A convex fan for horizontal and vertical fills; for radial fills a fan
// from the centre (first point) along the square's edge.
std::vector<glm::vec2> FillPolygon(ui::FillMethod method, float amount);

}  // namespace engine

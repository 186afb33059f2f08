// World, screen and canvas conversions, segment tests and a few template
// and text helpers of the screens.
//
// The engine has no screen yet: conversions take the screen size in pixels
// and, when given none, use the canvas's reference resolution (750x1334).
// The world camera is orthographic (engine::Camera): it looks along its
// object's forward axis, its size is half the visible height. Canvas points
// are in canvas units relative to the canvas centre, for a canvas that
// covers the screen and is scaled to match its height.
//
// Not here, as the engine has no such facility yet: the pointer-over-UI
// test and skeletal animation.
#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "core/rect.h"
#include "engine/scene/handle.h"

namespace engine {
class AssetBundle;
class Camera;
class Object;
namespace ui {
class Canvas;
}
}  // namespace engine

class GameFunction {
 public:
  // Pixels, origin at the lower-left corner; z is the distance in front.
  static glm::vec3 WorldToScreenPoint(const engine::Camera& camera, glm::vec3 world, glm::vec2 screenSize = {});

  // The point of the canvas's own rectangle (canvas units, centre origin)
  // over which the world position shows; returned also when outside it.
  // The UI camera of a canvas that covers the screen adds nothing.
  static glm::vec2 WorldToLocalPointInRectangle(glm::vec3 world, const engine::Camera& worldCamera,
                                                const engine::ui::Canvas& canvas, const engine::Camera* uiCamera,
                                                glm::vec2 screenSize = {});
  static glm::vec2 WorldToLocalPointInRectangle(const engine::Object& worldObject, const engine::Camera& worldCamera,
                                                const engine::ui::Canvas& canvas, const engine::Camera* uiCamera,
                                                glm::vec2 screenSize = {});

  // The screen rectangle (pixels) of a UI element with a RectTransform.
  static Rect GetSpaceRect(const engine::ui::Canvas& canvas, const engine::Object& element,
                           const engine::Camera& camera, glm::vec2 screenSize = {});

  // 1 before a, 0 on the segment, 2 beyond b (for points on its line).
  static int PointOnWhichSideOfLineSegment(glm::vec3 linePoint1, glm::vec3 linePoint2, glm::vec3 point);
  static bool ClosestPointsOnTwoLines(glm::vec3& closestPointLine1, glm::vec3& closestPointLine2,
                                      glm::vec3 linePoint1, glm::vec3 lineVec1, glm::vec3 linePoint2,
                                      glm::vec3 lineVec2);
  static bool AreLineSegmentsCrossing(glm::vec3 pointA1, glm::vec3 pointA2, glm::vec3 pointB1, glm::vec3 pointB2);
  static bool IsLineCrossRectangle(glm::vec2 p1, glm::vec2 p2, const Rect& rect);

  // Instantiates the template once and destroys it at once (warms caches).
  static void PreloadPrefab(const engine::AssetBundle* bundle, const std::string& name);
  // Logs an error when the bundle or a named asset in it is missing.
  static void CheckPrefab(const engine::AssetBundle* bundle, const std::string& bundleName, const std::string& name,
                          const std::string& tableName);

  // "1.2万", "+1.2千", "-999".
  static std::string FormatCoinText(std::int64_t amount, bool showPlus, bool reduce);
  static void GetCurvePoint(glm::vec3& point, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, float t);
};

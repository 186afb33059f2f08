/*
 * Stateless helpers that place world objects on the screen and canvas, test line segments, check
 * bundle assets and format text. The canvas conversions settle the screen size first, then project
 * through the camera and rescale by the ratio of canvas height to screen height. The segment tests
 * build on one another: the rectangle test runs the crossing test per side, which finds the
 * closest points of two lines and asks whether each lies within its segment.
 */
#include "core/game_function.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/log/log.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/screen/screen.h"
#include "engine/templates/object_template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/assets/asset_bundle.h"

namespace {

// The size is replaced whole when either component is zero or negative, so a caller's zero height
// does not reach the divisions below.
glm::vec2 ScreenOr(glm::vec2 screen, glm::vec2 fallback) {
  return (screen.x > 0 && screen.y > 0) ? screen : fallback;
}

}  // namespace

glm::vec3 GameFunction::WorldToScreenPoint(const engine::Camera& camera, glm::vec3 world, glm::vec2 screenSize) {
  return camera.WorldToScreenPoint(world, ScreenOr(screenSize, engine::kReferenceCanvasSize));
}

glm::vec2 GameFunction::WorldToLocalPointInRectangle(glm::vec3 world, const engine::Camera& worldCamera,
                                                     const engine::ui::Canvas& canvas, const engine::Camera*,
                                                     glm::vec2 screenSize) {
  const glm::vec2 screen = ScreenOr(screenSize, canvas.referenceResolution);
  const glm::vec3 p = WorldToScreenPoint(worldCamera, world, screen);
  // Matched to height: canvas units per pixel.
  const float scale = canvas.referenceResolution->y / screen.y;
  // Moves the origin from the corner to the centre, then converts to canvas units. With a 750x1334
  // reference and a 1500x2668 screen, scale is 0.5 and pixel (1500, 1334) becomes (375, 0).
  return {(p.x - screen.x / 2) * scale, (p.y - screen.y / 2) * scale};
}

glm::vec2 GameFunction::WorldToLocalPointInRectangle(const engine::Object& worldObject,
                                                     const engine::Camera& worldCamera,
                                                     const engine::ui::Canvas& canvas, const engine::Camera* uiCamera,
                                                     glm::vec2 screenSize) {
  return WorldToLocalPointInRectangle(worldObject.position(), worldCamera, canvas, uiCamera, screenSize);
}

engine::Rect GameFunction::GetSpaceRect(const engine::ui::Canvas& canvas, const engine::Object& element,
                                const engine::Camera& camera, glm::vec2 screenSize) {
  const glm::vec2 screen = ScreenOr(screenSize, canvas.referenceResolution);
  const glm::vec3 p = WorldToScreenPoint(camera, element.position(), screen);
  const float s = screen.y / canvas.referenceResolution->y;  // the canvas's scale factor
  // Without a RectTransform the size stays zero, so the result is an empty rectangle at the
  // element's screen point.
  glm::vec2 size{0.0f}, pivot{0.5f};
  if (const auto* rt = element.GetComponent<engine::ui::RectTransform>()) {
    size = rt->sizeDelta;
    pivot = rt->pivot;
  }
  const engine::Rect r{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  const glm::vec3 scale = element.transform().localScale;
  // The pivot sits on the projected point: at (300, 400) with size 100x50, pivot 0.5, local scale
  // 1 and s of 2, the result is x 200, y 350, 200 wide and 100 high.
  return {p.x + r.x * scale.x * s, p.y + r.y * scale.y * s, r.width * scale.x * s, r.height * scale.y * s};
}

int GameFunction::PointOnWhichSideOfLineSegment(glm::vec3 a, glm::vec3 b, glm::vec3 p) {
  const glm::vec3 v = b - a, w = p - a;
  // A point equal to a already gives 1, while one equal to b still gives 0.
  if (glm::dot(w, v) <= 0) return 1;
  return glm::length(w) <= glm::length(v) ? 0 : 2;
}

bool GameFunction::ClosestPointsOnTwoLines(glm::vec3& q1, glm::vec3& q2, glm::vec3 p1, glm::vec3 u, glm::vec3 p2,
                                           glm::vec3 w) {
  q1 = glm::vec3(0.0f);
  q2 = glm::vec3(0.0f);
  const float a = glm::dot(u, u), b = glm::dot(u, w), e = glm::dot(w, w);
  const float den = a * e - b * b;
  // Parallel lines, or a zero direction, have no single closest pair; the outputs stay at the
  // origin.
  if (den == 0.0f) return false;
  const glm::vec3 r = p1 - p2;
  const float c = glm::dot(u, r), g = glm::dot(w, r);
  // s and t are multiples of u and w. For p1 (0,0,0), u (1,0,0), p2 (2,3,0), w (0,-1,0), den is 1,
  // s is 2 and t is 3, so both points are (2,0,0).
  const float s = (b * g - c * e) / den;
  const float t = (a * g - c * b) / den;
  q1 = p1 + u * s;
  q2 = p2 + w * t;
  return true;
}

bool GameFunction::AreLineSegmentsCrossing(glm::vec3 a1, glm::vec3 a2, glm::vec3 b1, glm::vec3 b2) {
  const glm::vec3 da = a2 - a1, db = b2 - b1;
  // Normalising a zero-length segment would divide by zero, so such a segment crosses nothing.
  if (glm::length(da) == 0.0f || glm::length(db) == 0.0f) return false;
  glm::vec3 q1, q2;
  if (!ClosestPointsOnTwoLines(q1, q2, a1, glm::normalize(da), b1, glm::normalize(db))) return false;
  return PointOnWhichSideOfLineSegment(a1, a2, q1) == 0 && PointOnWhichSideOfLineSegment(b1, b2, q2) == 0;
}

bool GameFunction::IsLineCrossRectangle(glm::vec2 p1, glm::vec2 p2, const engine::Rect& rect) {
  // Catches a segment that lies wholly inside and so crosses no side.
  if (rect.Contains(p1) || rect.Contains(p2)) return true;
  const glm::vec3 a{p1, 0.0f}, b{p2, 0.0f};
  const glm::vec3 c1{rect.xMin(), rect.yMin(), 0}, c2{rect.xMax(), rect.yMin(), 0}, c3{rect.xMax(), rect.yMax(), 0},
      c4{rect.xMin(), rect.yMax(), 0};
  bool crossed = false;
  for (auto [s, e] : {std::pair{c1, c2}, std::pair{c2, c3}, std::pair{c3, c4}, std::pair{c4, c1}})
    crossed = AreLineSegmentsCrossing(a, b, s, e) || crossed;
  return crossed;
}

void GameFunction::PreloadPrefab(const engine::AssetBundle* bundle, const std::string& name) {
  if (!bundle) return;
  auto tmpl = bundle->LoadTemplate(name);
  if (!tmpl) return;
  engine::ObjectHandle h = engine::Instantiate(*tmpl);
  if (h) engine::World::Get().DestroyImmediate(h);
}

void GameFunction::CheckPrefab(const engine::AssetBundle* bundle, const std::string& bundleName, const std::string& name,
                               const std::string& tableName) {
  if (!bundle) {
    engine::Log::Error("无效AB包 ：" + bundleName);
    return;
  }
  if (!name.empty() && !bundle->Contains(name))
    engine::Log::Error("无效资源名称 : " + name + "  AB包 :  " + bundle->name() + " CSV表：" + tableName);
}

// Reduced text is cut, not rounded, to one decimal, and a zero decimal is left out: 19999 gives
// "1.9万", 10500 gives "1万", 1234 gives "1.2千". Zero is "0" even with showPlus.
std::string GameFunction::FormatCoinText(std::int64_t amount, bool showPlus, bool reduce) {
  if (amount == 0) return "0";
  // The magnitude in unsigned arithmetic, so the most negative amount is fine.
  const std::uint64_t a = amount < 0 ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
  std::string body;
  if (!reduce) {
    body = std::to_string(a);
  } else {
    const std::uint64_t w = a / 10000, r = a % 10000, k = r / 1000, h = r % 1000 / 100;
    if (a >= 10000) body = r >= 1000 ? std::to_string(w) + "." + std::to_string(k) + "万" : std::to_string(w) + "万";
    else if (a >= 1000) body = r % 1000 >= 100 ? std::to_string(k) + "." + std::to_string(h) + "千" : std::to_string(k) + "千";
    else body = std::to_string(a);
  }
  if (amount < 0) return "-" + body;
  return showPlus ? "+" + body : body;
}

void GameFunction::GetCurvePoint(glm::vec3& point, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, float t) {
  // Outside 0 to 1 the curve stays at its end points; at t 0.5 the weights are 0.25, 0.5 and 0.25.
  t = std::clamp(t, 0.0f, 1.0f);
  const float u = 1.0f - t;
  point = u * u * p0 + 2.0f * t * u * p1 + t * t * p2;
}

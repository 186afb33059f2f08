/*
 * Computes UI rectangles on demand by walking up the object tree. Place is the core step: it takes
 * the parent's rect, which recurses up to a canvas or the root, then derives the object's own rect
 * and its matrix into parent space. LocalRectOf hands out the rect, CanvasMatrixOf multiplies the
 * matrices along the chain, and the corner, bounds and hit queries combine the two.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "engine/properties/property_parse.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"

namespace engine::ui {
namespace {

// The placement of an object inside its parent: the parent-space matrix of
// its pivot and its own rect.
struct Placement {
  glm::mat4 matrix{1.0f};
  Rect rect;
};

// Scaling the columns of the rotation gives R * S, so the scale acts along the object's own axes
// before it is rotated.
glm::mat4 RotScale(const Transform& t) {
  glm::mat4 m = glm::mat4_cast(t.localRotation);
  m[0] *= t.localScale.x;
  m[1] *= t.localScale.y;
  m[2] *= t.localScale.z;
  return m;
}

Placement Place(const Object& o) {
  Placement p;
  if (auto* canvas = o.GetComponent<Canvas>()) {
    // A canvas is the root of its UI tree: it covers the reference resolution.
    const glm::vec2 ref = canvas->referenceResolution;
    p.rect = {-ref.x * 0.5f, -ref.y * 0.5f, ref.x, ref.y};
    p.matrix = glm::mat4(1.0f);
    // A canvas's own space is centred, while canvas points start at the bottom left. For 750x1334
    // the shift is (375, 667), so local (-375, -667) lands on (0, 0). The canvas's own transform
    // plays no part.
    p.matrix[3] = glm::vec4(ref.x * 0.5f, ref.y * 0.5f, 0.0f, 1.0f);
    return p;
  }
  const Object* parent = o.parentObject();
  const Rect parentRect = parent ? LocalRectOf(*parent) : Rect{};
  const Transform& t = o.transform();
  glm::vec3 pivotPos = t.localPosition;
  if (auto* rt = o.GetComponent<RectTransform>()) {
    const glm::vec2 pivot = rt->pivot;
    const glm::vec2 amin = parentRect.min() + parentRect.size() * rt->anchorMin.get();
    const glm::vec2 amax = parentRect.min() + parentRect.size() * rt->anchorMax.get();
    const glm::vec2 size = (amax - amin) + rt->sizeDelta.get();
    // Example on x: a parent 750 wide has min -375. Anchors 0 and 1 with sizeDelta -50 give a
    // width of 700, and pivot 0.5 puts the anchor point at -375 + 750 * 0.5 = 0.
    const glm::vec2 anchorRef = amin + (amax - amin) * pivot;
    pivotPos += glm::vec3(anchorRef + rt->anchoredPosition.get(), 0.0f);
    p.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  } else {
    p.rect = parentRect;
  }
  p.matrix = RotScale(t);
  p.matrix[3] = glm::vec4(pivotPos, 1.0f);
  return p;
}

}  // namespace

void RectTransform::Configure(const ComponentDesc& spec) {
  const auto& p = spec.properties;
  anchorMin = props::Vec2(p, "anchorMin", anchorMin);
  anchorMax = props::Vec2(p, "anchorMax", anchorMax);
  pivot = props::Vec2(p, "pivot", pivot);
  anchoredPosition = props::Vec2(p, "anchoredPosition", anchoredPosition);
  sizeDelta = props::Vec2(p, "sizeDelta", sizeDelta);
}

Rect RectTransform::rect() const { return LocalRectOf(object()); }

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = static_cast<int>(axis);
  const Object* parent = object().parentObject();
  const Rect parentRect = parent ? LocalRectOf(*parent) : Rect{};
  glm::vec2 delta = sizeDelta;
  // Solves Place's size formula for sizeDelta: a width of 700 with anchors 0 and 1 in a parent 750
  // wide needs 700 - 750 = -50.
  delta[i] = size - parentRect.size()[i] * (anchorMax.get()[i] - anchorMin.get()[i]);
  sizeDelta = delta;
}

std::array<glm::vec2, 4> RectTransform::GetCanvasCorners() const {
  const Rect r = rect();
  const glm::mat4 m = CanvasMatrixOf(object());
  auto at = [&](float x, float y) { return glm::vec2(m * glm::vec4(x, y, 0.0f, 1.0f)); };
  return {at(r.xMin(), r.yMin()), at(r.xMin(), r.yMax()), at(r.xMax(), r.yMax()), at(r.xMax(), r.yMin())};
}

// A rotated rect gets a larger box: a 100x100 square turned by 45 degrees gives about 141x141.
Rect RectTransform::CanvasRect() const {
  const auto c = GetCanvasCorners();
  glm::vec2 lo = c[0], hi = c[0];
  for (auto& p : c) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::ContainsCanvasPoint(glm::vec2 canvasPoint) const {
  return RectContainsCanvasPoint(object(), canvasPoint);
}

Rect LocalRectOf(const Object& o) { return Place(o).rect; }

glm::mat4 CanvasMatrixOf(const Object& o) {
  const Placement p = Place(o);
  // Stops at the nearest canvas, so the result is in that canvas's coordinates even when it is
  // nested in another.
  if (o.GetComponent<Canvas>()) return p.matrix;
  const Object* parent = o.parentObject();
  return parent ? CanvasMatrixOf(*parent) * p.matrix : p.matrix;
}

// Needs an invertible matrix; RectContainsCanvasPoint rules out a collapsed x, y scale before it
// calls this.
glm::vec2 CanvasToLocal(const Object& o, glm::vec2 canvasPoint) {
  const glm::mat4 inv = glm::inverse(CanvasMatrixOf(o));
  return glm::vec2(inv * glm::vec4(canvasPoint, 0.0f, 1.0f));
}

bool RectContainsCanvasPoint(const Object& o, glm::vec2 canvasPoint) {
  const glm::mat4 m = CanvasMatrixOf(o);
  // A collapsed scale has no area to hit.
  if (std::abs(glm::determinant(glm::mat2(m))) < 1e-12f) return false;
  return LocalRectOf(o).Contains(CanvasToLocal(o, canvasPoint));
}

}  // namespace engine::ui

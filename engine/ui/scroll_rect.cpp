/*
 * Moves a content rect by writing its anchoredPosition. Drags, wheel steps and
 * SetNormalizedPosition each work out a wanted position and pass it to MoveContentTo, which drops
 * the disabled axes, clamps and raises onValueChanged. Bounds puts content and viewport into one
 * space, and both the clamping and the normalized position are worked out from it. OnBeginDrag
 * must have succeeded before OnDrag has any effect.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/properties/property_parse.h"
#include "engine/scene/object.h"

namespace engine::ui {

void ScrollRect::Configure(const ComponentDesc& spec) {
  const auto& p = spec.properties;
  content = props::String(p, "content", content);
  viewport = props::String(p, "viewport", viewport);
  horizontal = props::Bool(p, "horizontal", horizontal);
  vertical = props::Bool(p, "vertical", vertical);
  const std::string m = props::String(p, "movementType", "");
  // Text that names none of these types leaves movementType as it was.
  if (m == "Unrestricted") movementType = MovementType::Unrestricted;
  else if (m == "Clamped" || m == "Elastic") movementType = MovementType::Clamped;
  scrollSensitivity = props::Float(p, "scrollSensitivity", scrollSensitivity);
}

Object* ScrollRect::Content() const {
  if (content.empty()) return nullptr;
  return object().Find(content).Get();
}

Object* ScrollRect::Viewport() const {
  if (viewport.empty()) return &object();
  return object().Find(viewport).Get();
}

// Returns false, with both outputs untouched, when either object is missing.
bool ScrollRect::Bounds(Rect& contentBounds, Rect& viewBounds) const {
  Object* c = Content();
  Object* v = Viewport();
  if (!c || !v) return false;
  viewBounds = LocalRectOf(*v);
  const Rect r = LocalRectOf(*c);
  const glm::mat4 m = CanvasMatrixOf(*c);
  glm::vec2 lo(1e30f), hi(-1e30f);
  // All four corners go through the canvas into the viewport's space, since under rotation any of
  // them can be the extreme one.
  for (glm::vec2 corner : {r.min(), r.max(), glm::vec2(r.xMin(), r.yMax()), glm::vec2(r.xMax(), r.yMin())}) {
    const glm::vec2 local = CanvasToLocal(*v, glm::vec2(m * glm::vec4(corner, 0.0f, 1.0f)));
    lo = glm::min(lo, local);
    hi = glm::max(hi, local);
  }
  contentBounds = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  return true;
}

// The correction is measured in the viewport's space but added to anchoredPosition, so the two
// spaces should share scale and rotation.
glm::vec2 ScrollRect::ClampOffset() const {
  Rect cb, vb;
  if (!Bounds(cb, vb)) return glm::vec2(0.0f);
  glm::vec2 offset(0.0f);
  for (int i = 0; i < 2; ++i) {
    if (i == 0 ? !horizontal : !vertical) continue;
    float cmin = cb.min()[i], cmax = cb.max()[i];
    const float extra = vb.size()[i] - cb.size()[i];
    // A content smaller than the viewport stays at its top or left edge.
    if (extra > 0) {
      // The content is treated as if padded to the viewport's size. With a view of -50..50 and
      // content at -30..30, extra is 40 and cmin becomes -70; cmax 30 is then 20 short, so the
      // content moves up 20 to the top edge.
      if (i == 0) cmax += extra;
      else cmin -= extra;
    }
    if (cmax < vb.max()[i]) offset[i] = vb.max()[i] - cmax;
    else if (cmin > vb.min()[i]) offset[i] = vb.min()[i] - cmin;
  }
  return offset;
}

void ScrollRect::MoveContentTo(glm::vec2 anchored) {
  Object* c = Content();
  auto* rt = c ? c->GetComponent<RectTransform>() : nullptr;
  if (!rt) return;
  const glm::vec2 before = rt->anchoredPosition;
  if (!horizontal) anchored.x = before.x;
  if (!vertical) anchored.y = before.y;
  rt->anchoredPosition = anchored;
  // The position is written before clamping because ClampOffset reads the content's current
  // bounds.
  if (movementType == MovementType::Clamped) rt->anchoredPosition = rt->anchoredPosition.get() + ClampOffset();
  // Compared after clamping, so pushing against an edge raises no event.
  if (rt->anchoredPosition != before) onValueChanged.Invoke(normalizedPosition());
}

glm::vec2 ScrollRect::normalizedPosition() const {
  Rect cb, vb;
  if (!Bounds(cb, vb)) return glm::vec2(0.0f);
  glm::vec2 out(0.0f);
  for (int i = 0; i < 2; ++i) {
    const float range = cb.size()[i] - vb.size()[i];
    if (range <= 0.0f) {
      // Content that fits has no range to divide by, so the result is just one end or the other.
      out[i] = vb.min()[i] > cb.min()[i] ? 1.0f : 0.0f;
      continue;
    }
    out[i] = (vb.min()[i] - cb.min()[i]) / range;
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
  Object* c = Content();
  auto* rt = c ? c->GetComponent<RectTransform>() : nullptr;
  Rect cb, vb;
  if (!rt || !Bounds(cb, vb)) return;
  glm::vec2 anchored = rt->anchoredPosition;
  for (int i = 0; i < 2; ++i) {
    const float range = cb.size()[i] - vb.size()[i];
    if (range <= 0.0f) continue;
    // With a view of -50..50 and content 300 high, range is 200. Position 0.25 wants the content's
    // bottom at -50 - 50 = -100; if it is at -250 now, the content moves up 150.
    const float wantMin = vb.min()[i] - std::clamp(position[i], 0.0f, 1.0f) * range;
    anchored[i] += wantMin - cb.min()[i];
  }
  MoveContentTo(anchored);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  Object* v = Viewport();
  Object* c = Content();
  auto* rt = c ? c->GetComponent<RectTransform>() : nullptr;
  if (!v || !rt || !isActiveAndEnabled()) return;
  dragging_ = true;
  // From the press: the content follows the finger without losing the
  // distance it took to start dragging.
  pointerStart_ = CanvasToLocal(*v, e.pressPosition);
  contentStart_ = rt->anchoredPosition;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  Object* v = Viewport();
  if (!dragging_ || !v) return;
  // Measured from the drag's start, not added up per event, so movement past a clamped edge leaves
  // no drift when the pointer returns.
  MoveContentTo(contentStart_ + (CanvasToLocal(*v, e.position) - pointerStart_));
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
  Object* c = Content();
  auto* rt = c ? c->GetComponent<RectTransform>() : nullptr;
  if (!rt || !isActiveAndEnabled()) return;
  glm::vec2 delta = e.scrollDelta;
  // A vertical-only view scrolls with either wheel axis.
  if (vertical && !horizontal && std::abs(delta.x) > std::abs(delta.y)) delta = {0.0f, delta.x};
  // With sensitivity 20, a wheel step of +1 on y changes the content's y by -20.
  MoveContentTo(rt->anchoredPosition.get() + glm::vec2(delta.x, -delta.y) * scrollSensitivity);
}

}  // namespace engine::ui

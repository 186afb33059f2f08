/*
 * Turns the frame's pointer input into calls on the handler interfaces of UI objects. For each
 * event it finds the topmost graphic under the pointer, updates that pointer's stored record and
 * delivers enter, exit, press, drag, click, drop or scroll to the nearest object that handles it.
 * The records persist between frames, because a click or drag is judged against what the press
 * stored. Handlers may destroy objects, so targets are kept as handles and resolved again around
 * calls.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <map>

#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/raycast_filter.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace engine::ui {
namespace {

struct SystemState {
  // One record per pointer id. A std::map keeps references valid when entries are added, which
  // matters because Handle holds one while handlers run.
  std::map<int, PointerEventData> pointers;
  // Distance from the press position at which a held pointer starts a drag.
  float dragThreshold = 10.0f;
};

SystemState& S() {
  static SystemState s;
  return s;
}

// --- raycast -----------------------------------------------------------------

struct Walk {
  glm::vec2 point;
  std::vector<const Object*> clippers;
  std::vector<const Object*> viewports;  // of scroll views above
  // Next draw position; it ends up as the number of graphics visited.
  int depth = 0;
  std::vector<RaycastResult> hits;
};

// Every enabled raycast filter on the object accepts the point.
bool FiltersAccept(const Object& o, glm::vec2 p) {
  for (auto& c : o.components()) {
    auto* f = dynamic_cast<const ICanvasRaycastFilter*>(c.get());
    if (f && c->isActiveAndEnabled() && !f->IsRaycastLocationValid(p, nullptr)) return false;
  }
  return true;
}

bool InsideClippers(const Walk& w) {
  for (const Object* c : w.clippers)
    if (!RectContainsCanvasPoint(*c, w.point)) return false;
  return true;
}

// Visits parents before children and siblings in order, so a larger depth means drawn later.
// `blocked` is passed by value, so a group affects only its own subtree.
void Collect(Object& o, Walk& w, bool blocked) {
  if (!o.activeSelf() || o.destroyed()) return;
  if (auto* g = o.GetComponent<CanvasGroup>(); g && g->enabled()) {
    // A group that ignores its parents starts afresh, so its subtree can be hit even under a group
    // that lets pointers pass.
    if (g->ignoreParentGroups) blocked = !g->blocksRaycasts;
    else if (!g->blocksRaycasts) blocked = true;
  }
  // Registered before the lookup below and before the children are visited, so the viewport clips
  // when the walk reaches it.
  if (auto* sr = o.GetComponent<ScrollRect>(); sr && sr->enabled())
    if (Object* v = sr->Viewport()) w.viewports.push_back(v);
  std::size_t pushed = 0;
  const bool isViewport = std::find(w.viewports.begin(), w.viewports.end(), &o) != w.viewports.end();
  auto* mask = o.GetComponent<Mask>();
  const bool clips = (mask && mask->enabled()) || isViewport;
  // A mask clips its own graphic too.
  if (clips) {
    w.clippers.push_back(&o);
    ++pushed;
  }
  for (Graphic* gr : o.GetComponents<Graphic>()) {
    // Counted even for graphics that cannot be hit, so depths stay positions in the whole canvas
    // and the caller can stack canvases by them.
    const int depth = w.depth++;
    if (blocked || !gr->enabled() || !gr->raycastTarget) continue;
    if (!InsideClippers(w) || !RectContainsCanvasPoint(o, w.point)) continue;
    if (!FiltersAccept(o, w.point)) continue;
    w.hits.push_back({o.handle(), gr, depth});
  }
  for (auto h : o.children())
    if (Object* c = h.Get()) Collect(*c, w, blocked);
  // Removes this object's clip again, so that siblings visited later are not cut by it.
  w.clippers.resize(w.clippers.size() - pushed);
}

// --- delivery ------------------------------------------------------------------

bool Gone(const Object* o) {
  for (const Object* p = o; p; p = p->parentObject())
    if (p->destroyed()) return true;
  return false;
}

template <class I>
std::vector<I*> HandlersOn(const Object& o) {
  std::vector<I*> out;
  for (auto& c : o.components())
    if (auto* h = dynamic_cast<I*>(c.get()); h && c->isActiveAndEnabled()) out.push_back(h);
  return out;
}

// Finds the nearest object at or above `start` with an active handler. If that one is being
// destroyed the result is null; the search does not go on to a higher handler.
template <class I>
Object* GetEventHandler(Object* start) {
  for (Object* p = start; p; p = p->parentObject())
    if (!HandlersOn<I>(*p).empty()) return Gone(p) ? nullptr : p;
  return nullptr;
}

// Returns whether the object had handlers, not whether all of them ran.
template <class I, class F>
bool Execute(ObjectHandle target, F&& f) {
  Object* o = target.Get();
  if (!o || Gone(o)) return false;
  const auto handlers = HandlersOn<I>(*o);
  for (std::size_t i = 0; i < handlers.size(); ++i) {
    // The previous handler may have destroyed the object, so it is checked again before the next
    // one is called.
    if (i > 0 && (!target.Get() || Gone(target.Get()))) break;
    f(*handlers[i]);
  }
  return !handlers.empty();
}

// Only the nearest handling object gets the event; its handle is returned so the caller can
// remember who took it.
template <class I, class F>
ObjectHandle ExecuteHierarchy(ObjectHandle start, F&& f) {
  Object* t = GetEventHandler<I>(start.Get());
  if (!t) return {};
  const ObjectHandle h = t->handle();
  Execute<I>(h, f);
  return h;
}

// Drag kinds and scrolls taken by a control also reach its scroll view.
template <class I, class F>
void ForwardToScrollView(ObjectHandle handler, F&& f) {
  Object* o = handler.Get();
  // A handler object with its own scroll view is not forwarded from, so the view does not get the
  // event twice and an outer one does not move with it.
  if (!o || Gone(o) || o->GetComponent<ScrollRect>()) return;
  for (Object* p = o->parentObject(); p; p = p->parentObject()) {
    auto* sr = p->GetComponent<ScrollRect>();
    if (sr && sr->isActiveAndEnabled()) {
      f(*static_cast<I*>(sr));
      return;
    }
  }
}

template <class I, class F>
void ExecuteDrag(ObjectHandle handler, F&& f) {
  Execute<I>(handler, f);
  ForwardToScrollView<I>(handler, f);
}

Object* CommonRoot(Object* a, Object* b) {
  for (Object* x = a; x; x = x->parentObject())
    for (Object* y = b; y; y = y->parentObject())
      if (x == y) return x;
  return nullptr;
}

// Sends exits and enters only for the part of the tree that changed. Moving from one child of a
// row to another exits the first and enters the second, while the row itself hears nothing.
void HandleEnterExit(PointerEventData& d, ObjectHandle newEnter) {
  Object* old = d.pointerEnter.Get();
  if (!newEnter.Get() || !old) {
    // With no new object, or when the old one no longer resolves, the hovered list is the only
    // record of who was entered. It is emptied first, so exit handlers see a pointer that hovers
    // nothing.
    auto hovered = std::move(d.hovered);
    d.hovered.clear();
    for (auto h : hovered) Execute<IPointerExitHandler>(h, [&](auto& x) { x.OnPointerExit(d); });
    d.pointerEnter = {};
    if (!newEnter.Get()) return;
    old = nullptr;
  }
  if (old == newEnter.Get()) return;
  Object* common = CommonRoot(old, newEnter.Get());
  const ObjectHandle commonH = common ? common->handle() : ObjectHandle{};
  if (old) {
    // Handles are gathered before any call, because a handler may destroy or move objects and
    // break a walk up the parents.
    std::vector<ObjectHandle> leaving;
    for (Object* t = old; t && t != common; t = t->parentObject()) leaving.push_back(t->handle());
    for (auto h : leaving) {
      std::erase(d.hovered, h);
      Execute<IPointerExitHandler>(h, [&](auto& x) { x.OnPointerExit(d); });
    }
  }
  d.pointerEnter = newEnter;
  std::vector<ObjectHandle> entering;
  for (Object* t = newEnter.Get(); t && t->handle() != commonH; t = t->parentObject()) entering.push_back(t->handle());
  for (auto h : entering) {
    d.hovered.push_back(h);
    Execute<IPointerEnterHandler>(h, [&](auto& x) { x.OnPointerEnter(d); });
  }
}

RaycastResult TopHit(glm::vec2 p) {
  auto hits = EventSystem::RaycastAll(p);
  return hits.empty() ? RaycastResult{} : hits.front();
}

// The order is up, then click or drop, then end of drag, with the state cleared only afterwards so
// handlers can still read it. With `click` false, up and end of drag are still sent, but no click
// or drop.
void Release(PointerEventData& d, bool click) {
  const ObjectHandle cur = d.pointerCurrentRaycast.gameObject;
  Execute<IPointerUpHandler>(d.pointerPress, [&](auto& x) { x.OnPointerUp(d); });
  Object* clickHandler = GetEventHandler<IPointerClickHandler>(cur.Get());
  Object* press = d.pointerPress.Get();
  // A click needs the release to resolve to the same object that took the press. If the click is
  // delivered, no drop is sent.
  if (click && press && press == clickHandler && d.eligibleForClick) {
    Execute<IPointerClickHandler>(d.pointerPress, [&](auto& x) { x.OnPointerClick(d); });
  } else if (click && d.dragging && d.pointerDrag.Get()) {
    ExecuteHierarchy<IDropHandler>(cur, [&](auto& x) { x.OnDrop(d); });
  }
  if (d.dragging) ExecuteDrag<IEndDragHandler>(d.pointerDrag, [&](auto& x) { x.OnEndDrag(d); });
  d.pressed = false;
  d.eligibleForClick = false;
  d.dragging = false;
  d.pointerPress = {};
  d.rawPointerPress = {};
  d.pointerDrag = {};
  // A lifted finger hovers nothing.
  HandleEnterExit(d, {});
}

void Press(PointerEventData& d) {
  const ObjectHandle cur = d.pointerCurrentRaycast.gameObject;
  d.pressPosition = d.position;
  d.pointerPressRaycast = d.pointerCurrentRaycast;
  d.pressed = true;
  d.eligibleForClick = true;
  d.dragging = false;
  // Comes before the press, so a finger that lands without moving first still enters the control
  // before pressing it.
  HandleEnterExit(d, cur);
  ObjectHandle press = ExecuteHierarchy<IPointerDownHandler>(cur, [&](auto& x) { x.OnPointerDown(d); });
  // With no down handler, the nearest click handler is remembered as pressed. A child that handles
  // only down therefore keeps the press, and a button above it gets no click.
  if (!press.Get()) {
    Object* c = GetEventHandler<IPointerClickHandler>(cur.Get());
    press = c ? c->handle() : ObjectHandle{};
  }
  d.pointerPress = press;
  d.rawPointerPress = cur;
  Object* drag = GetEventHandler<IDragHandler>(cur.Get());
  d.pointerDrag = drag ? drag->handle() : ObjectHandle{};
  ExecuteDrag<IInitializePotentialDragHandler>(d.pointerDrag, [&](auto& x) { x.OnInitializePotentialDrag(d); });
}

void Move(PointerEventData& d) {
  HandleEnterExit(d, d.pointerCurrentRaycast.gameObject);
  if (!d.pressed || !d.pointerDrag.Get()) return;
  // With a threshold of 10, a move of (6, 8) has length 10 and starts the drag. The same event
  // then also delivers the first OnDrag.
  if (!d.dragging && glm::length(d.position - d.pressPosition) >= S().dragThreshold) {
    ExecuteDrag<IBeginDragHandler>(d.pointerDrag, [&](auto& x) { x.OnBeginDrag(d); });
    d.dragging = true;
    // When something other than the pressed object takes the drag, the press is ended early and
    // loses its click. This is how dragging a list by one of its buttons scrolls without clicking
    // the button.
    if (d.pointerPress != d.pointerDrag) {
      Execute<IPointerUpHandler>(d.pointerPress, [&](auto& x) { x.OnPointerUp(d); });
      d.eligibleForClick = false;
      d.pointerPress = {};
      d.rawPointerPress = {};
    }
  }
  if (d.dragging) ExecuteDrag<IDragHandler>(d.pointerDrag, [&](auto& x) { x.OnDrag(d); });
}

void Handle(const PointerInputEvent& ev) {
  PointerEventData& d = S().pointers[ev.pointerId];
  d.pointerId = ev.pointerId;
  // A cancel keeps the last position and hit instead of taking new ones from the event.
  if (ev.kind != PointerEventKind::Cancel) {
    d.delta = ev.position - d.position;
    d.position = ev.position;
    d.pointerCurrentRaycast = TopHit(ev.position);
  }
  switch (ev.kind) {
    case PointerEventKind::Down:
      // A press without the release of the last one: that one is cancelled.
      if (d.pressed) Release(d, false);
      // The jump from the pointer's last position to a new press is not movement.
      d.delta = glm::vec2(0.0f);
      Press(d);
      break;
    case PointerEventKind::Move:
      Move(d);
      break;
    case PointerEventKind::Up:
      if (d.pressed) Release(d, true);
      break;
    case PointerEventKind::Cancel:
      if (d.pressed) Release(d, false);
      break;
    case PointerEventKind::Scroll: {
      d.scrollDelta = ev.scrollDelta;
      const ObjectHandle h = ExecuteHierarchy<IScrollHandler>(d.pointerCurrentRaycast.gameObject,
                                                              [&](auto& x) { x.OnScroll(d); });
      ForwardToScrollView<IScrollHandler>(h, [&](auto& x) { x.OnScroll(d); });
      // Cleared after delivery, so later events of this pointer do not carry an old scroll amount.
      d.scrollDelta = glm::vec2(0.0f);
      break;
    }
  }
}

}  // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 canvasPoint) {
  std::vector<RaycastResult> all;
  int base = 0;
  for (Canvas* c : Canvas::RootCanvases()) {
    if (!c->isActiveAndEnabled()) continue;
    Walk w;
    w.point = canvasPoint;
    // Groups above the canvas object are never visited by Collect, so their effect is passed in as
    // the starting value.
    Collect(c->object(), w, !CanvasGroup::AllowsRaycasts(c->object()));
    for (auto& h : w.hits) {
      // Lifts each canvas above the ones before it: if the first visited 5 graphics, the second
      // starts at depth 5 and wins every overlap.
      h.depth += base;
      all.push_back(h);
    }
    base += w.depth;
  }
  std::stable_sort(all.begin(), all.end(), [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
  return all;
}

float EventSystem::dragThreshold() { return S().dragThreshold; }
void EventSystem::SetDragThreshold(float units) { S().dragThreshold = units; }

// Returns null for a pointer that has had no event yet. The pointer leads into the stored map, so
// do not keep it across Reset.
const PointerEventData* EventSystem::GetPointerData(int pointerId) {
  auto it = S().pointers.find(pointerId);
  return it == S().pointers.end() ? nullptr : &it->second;
}

void EventSystem::ProcessFrame() {
  const auto& events = Input::pointerEvents();
  if (events.empty()) return;
  // Hit tests depend on rectangles, so pending layout is brought up to date before the first
  // event.
  LayoutRebuilder::RebuildAll();
  // Handlers run inside the loop; iterating a copy keeps it independent of changes to the input
  // list.
  const auto copy = events;
  for (const auto& ev : copy) Handle(ev);
}

// Forgets every pointer without sending up, exit or end of drag, and puts the drag threshold back
// to its default.
void EventSystem::Reset() { S() = SystemState{}; }

}  // namespace engine::ui

/*
 * Keeps a registry of live canvases in the shared UI state and answers which canvas an object
 * belongs to and in what order the root ones draw. Awake and OnDestroy keep the registry in step
 * with the components.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/properties/property_parse.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_state.h"

namespace engine::ui {

void Canvas::Configure(const ComponentDesc& spec) {
  referenceResolution = props::Vec2(spec.properties, "referenceResolution", referenceResolution);
  sortingOrder = static_cast<int>(props::Int(spec.properties, "sortingOrder", sortingOrder));
}

void Canvas::Awake() {
  auto& s = detail::UIState();
  // The counter only moves forward here, so canvases with equal `sortingOrder` keep a stable order
  // of creation.
  order_ = s.nextCanvasOrder++;
  s.canvases.push_back(this);
  MarkLayoutOf(*this);
}

void Canvas::OnDestroy() {
  std::erase(detail::UIState().canvases, this);
  // What it held now belongs to the tree above, if any.
  MarkLayoutOf(*this);
}

Canvas* Canvas::CanvasOf(const Object& o) {
  for (const Object* p = &o; p; p = p->parentObject())
    if (auto* c = p->GetComponent<Canvas>()) return c;
  return nullptr;
}

std::vector<Canvas*> Canvas::RootCanvases() {
  std::vector<Canvas*> out;
  for (Canvas* c : detail::UIState().canvases) {
    const Object* parent = c->object().parentObject();
    // The search starts at the parent, since from the object itself it would find this very
    // canvas. Inactive canvases are included, so callers filter them.
    if (parent && CanvasOf(*parent)) continue;
    out.push_back(c);
  }
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->order_ < b->order_;
  });
  return out;
}

}  // namespace engine::ui

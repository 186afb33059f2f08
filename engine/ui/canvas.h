// engine/ui: the root of a UI tree, laid out on the 750x1334 reference
// resolution (portrait) and drawn over the world.
//
//   auto h = world.CreateObject("Canvas_AlwaysUI");
//   h->AddComponent<engine::ui::Canvas>();
//   for (auto* c : engine::ui::Canvas::RootCanvases()) ...   // draw order
//
// Rules: canvas space has its origin at the bottom left, y up, and spans the
// reference resolution whatever the window size (the window maps its pixels
// onto it). The canvas object's own transform is not part of the UI layout.
// A canvas under another canvas is an ordinary part of the outer tree. Root
// canvases draw by `sortingOrder`, then in the order they were made; later
// ones are on top.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/properties/configurable.h"
#include "engine/scene/component.h"
#include "engine/screen/screen.h"
#include "engine/ui/layout_value.h"

namespace engine::ui {

class Canvas : public Component, public Configurable {
 public:
  using CachedAs = Canvas;
  static constexpr ComponentSlot kCacheSlot = ComponentSlot::Canvas;
  ComponentSlot cacheSlot() const override { return kCacheSlot; }

  LayoutValue<glm::vec2> referenceResolution{*this, kReferenceCanvasSize};
  int sortingOrder = 0;

  void Configure(const ComponentDesc& spec) override;
  void Awake() override;
  void OnDestroy() override;

  // Live canvases that have no canvas above them, bottom-most first.
  static std::vector<Canvas*> RootCanvases();
  // The nearest canvas of an object's tree (itself included), or nullptr.
  static Canvas* CanvasOf(const Object& o);

 private:
  std::uint64_t order_ = 0;
};

}  // namespace engine::ui

// engine/scene, internal: what the engine's own folders use of an object
// beyond what callers see in object.h: adding a component made elsewhere
// (templates), the kept component slots and the layout marks (the UI's
// layout pass). Only engine sources include this.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine::detail {

class ObjectInternals {
 public:
  // Awake runs now.
  static Component* AddComponentInstance(Object& o, std::unique_ptr<Component> c) {
    Component* raw = c.get();
    o.AttachComponent(std::move(c));
    return raw;
  }
  static Component* SlotComponent(const Object& o, ComponentSlot slot) {
    return o.slots_[static_cast<std::size_t>(slot)];
  }
  // Marks the outermost object carrying a canvas above o (o included).
  static void MarkLayoutDirty(Object& o) { o.MarkLayoutDirty(); }
  static bool LayoutDirty(const Object& o) { return o.layoutDirty_; }
  static void ClearLayoutDirty(Object& o) { o.layoutDirty_ = false; }
};

}  // namespace engine::detail

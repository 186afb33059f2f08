/*
 * Passes a change in a component's value on to the scene's layout marks, which the frame pass
 * reads.
 */
#include "engine/ui/layout_value.h"

#include "engine/scene/object.h"
#include "engine/scene/object_internal.h"

namespace engine::ui {

void MarkLayoutOf(const Component& owner) {
  // Index 0 means the component is not on an object yet.
  if (owner.objectHandle().index != 0) engine::detail::ObjectInternals::MarkLayoutDirty(owner.object());
}

void MarkPlacementOf(const Component& owner) {
  if (owner.objectHandle().index == 0) return;
  // Without a parent holding a layout group, nothing is marked.
  const Object* parent = owner.object().parentObject();
  if (parent && engine::detail::ObjectInternals::SlotComponent(*parent, ComponentSlot::LayoutGroup))
    engine::detail::ObjectInternals::MarkLayoutDirty(owner.object());
}

}  // namespace engine::ui

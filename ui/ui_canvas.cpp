/*
 * Looks the canvas up by name on each call and keeps no handle, so no stale one can be returned.
 */
#include "ui/ui_canvas.h"

#include "engine/log/log.h"
#include "engine/scene/world.h"

engine::ObjectHandle FindAlwaysUICanvas() {
  engine::ObjectHandle root = engine::World::Get().Find("AlwaysGameObject");
  if (!root) return {};
  return root.Find("Canvas_AlwaysUI");
}

engine::ObjectHandle FindUIRootPoint(const std::string& rootName) {
  engine::ObjectHandle canvas = FindAlwaysUICanvas();
  if (!canvas || rootName.empty()) return canvas;
  return canvas.Find(rootName);
}

bool AttachInFront(engine::ObjectHandle obj, engine::ObjectHandle parent, const std::string& what) {
  engine::Object* o = obj.Get();
  // A dead object fails silently; only a missing parent is logged.
  if (!o) return false;
  if (!parent) {
    engine::Log::Error("UI root point missing for " + what + " (AlwaysGameObject/Canvas_AlwaysUI)");
    return false;
  }
  // Parent first: the sibling order set next applies among the new parent's children.
  o->SetParent(parent, false);
  o->SetAsLastSibling();
  return true;
}

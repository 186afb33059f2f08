// What a player sees of a control under a panel's root, for tests that
// read screens: its text, and whether it shows.
#pragma once

#include <string>

#include "engine/geometry/rect.h"
#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

inline std::string TextOf(engine::ObjectHandle root, const std::string& path) {
  engine::ObjectHandle h = root ? root.Find(path) : engine::ObjectHandle{};
  auto* t = h ? h.GetComponent<engine::ui::Text>() : nullptr;
  return t ? t->text.get() : "<missing " + path + ">";
}

inline bool Shown(engine::ObjectHandle root, const std::string& path) {
  engine::ObjectHandle h = root ? root.Find(path) : engine::ObjectHandle{};
  return h && h.Get()->activeInHierarchy();
}

// Whether `root` or anything below it shows exactly `text`.
inline bool AnyTextIs(engine::ObjectHandle root, const std::string& text) {
  if (!root) return false;
  if (auto* t = root.GetComponent<engine::ui::Text>(); t && t->text == text) return true;
  for (auto c : root.Get()->children())
    if (AnyTextIs(c, text)) return true;
  return false;
}

// Where a control stands on the canvas, and whether two such places meet.
inline engine::Rect CanvasRectOf(engine::ObjectHandle control) {
  auto* rect = control ? control.GetComponent<engine::ui::RectTransform>() : nullptr;
  return rect ? rect->CanvasRect() : engine::Rect{};
}
inline bool RectsOverlap(const engine::Rect& a, const engine::Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}
inline bool RectCovers(const engine::Rect& outer, const engine::Rect& inner) {
  return outer.xMin() <= inner.xMin() && outer.yMin() <= inner.yMin() && outer.xMax() >= inner.xMax() &&
         outer.yMax() >= inner.yMax();
}

// A finger on the canvas, for tests that play by touch: a click at a
// control found by child path, and a drag. The caller says how a frame is
// stepped, so the booted game and a bare UI world share one gesture.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"

// A press and release at a canvas point, then one frame.
inline void TapAt(glm::vec2 point, const std::function<void()>& frame) {
  engine::Input::QueuePointerDown(point);
  engine::Input::QueuePointerUp(point);
  frame();
}

// A tap at the centre of `root`'s child `path` (the root itself for an
// empty path).
inline void ClickByPath(engine::ObjectHandle root, const std::string& path, const std::function<void()>& frame) {
  auto target = path.empty() ? root : root.Find(path);
  ASSERT_TRUE(target) << "no child " << path;
  auto* rect = target.GetComponent<engine::ui::RectTransform>();
  ASSERT_NE(rect, nullptr) << path << " has no rect";
  TapAt(rect->CanvasRect().center(), frame);
}

// One finger down at `from`, `moves` moves of `step` a frame apart, then up;
// a frame after each.
inline void DragFinger(glm::vec2 from, glm::vec2 step, int moves, const std::function<void()>& frame) {
  glm::vec2 p = from;
  engine::Input::QueuePointerDown(p);
  frame();
  for (int i = 0; i < moves; ++i) {
    p += step;
    engine::Input::QueuePointerMove(p);
    frame();
  }
  engine::Input::QueuePointerUp(p);
  frame();
}

// A fresh world with one canvas for the engine's UI tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace enginetest {

// `canvas` is set in SetUp, so a derived fixture that overrides SetUp must call this one before
// using it.
class CanvasWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Reset();
    canvas = engine::World::Get().CreateObject("Canvas");
    canvas.Get()->AddComponent<engine::ui::Canvas>();
  }
  void TearDown() override { engine::World::Reset(); }

  // A child with a rect of `size` at `pos` (centre anchors and pivot).
  static engine::ObjectHandle Box(const std::string& name, engine::ObjectHandle parent, glm::vec2 pos,
                                   glm::vec2 size) {
    // Only position and size are set; with the centre anchors and pivot a 40 by 20 box at (100, 0)
    // spans x 80 to 120 and y -10 to 10 around its parent's centre.
    auto h = engine::World::Get().CreateObject(name, parent);
    auto* rt = h.Get()->AddComponent<engine::ui::RectTransform>();
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return h;
  }
  static engine::ObjectHandle Graphic(const std::string& name, engine::ObjectHandle parent, glm::vec2 pos,
                                      glm::vec2 size, bool raycast = true) {
    auto h = Box(name, parent, pos, size);
    h.Get()->AddComponent<engine::ui::Image>()->raycastTarget = raycast;
    return h;
  }
  // 0.125 is exact in binary floating point, so the default steps add up without rounding: 8
  // frames are exactly 1 second.
  static void Step(float dt = 0.125f, int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::World::Get().Step(dt);
  }

  engine::ObjectHandle canvas;
};

}  // namespace enginetest

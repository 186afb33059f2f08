#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace {

using enginetest::CanvasWorld;
using engine::ui::Rect;
using engine::ui::RectTransform;

TEST_F(CanvasWorld, CanvasRectsFromAnchorsPivotAndPosition) {
  struct Row {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    glm::vec3 localPosition;
    Rect expected;  // on the 750x1334 canvas, origin bottom left
  };
  const Row rows[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {}, {325, 642, 100, 50}},
      {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {}, {0, 0, 750, 1334}},
      {"stretch, inset 20", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {}, {20, 20, 710, 1294}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {200, 100}, {}, {10, 1224, 200, 100}},
      {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 120}, {}, {0, 30, 750, 120}},
      {"moved by the local position too", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 0}, {100, 100},
       {0, -100, 0}, {335, 517, 100, 100}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    auto h = engine::World::Get().CreateObject("R", canvas);
    auto* rt = h.Get()->AddComponent<RectTransform>();
    rt->anchorMin = r.anchorMin;
    rt->anchorMax = r.anchorMax;
    rt->pivot = r.pivot;
    rt->anchoredPosition = r.anchoredPosition;
    rt->sizeDelta = r.sizeDelta;
    h.Get()->transform().localPosition = r.localPosition;
    const Rect c = rt->CanvasRect();
    EXPECT_FLOAT_EQ(c.x, r.expected.x);
    EXPECT_FLOAT_EQ(c.y, r.expected.y);
    EXPECT_FLOAT_EQ(c.width, r.expected.width);
    EXPECT_FLOAT_EQ(c.height, r.expected.height);
  }
}

TEST_F(CanvasWorld, NestedRectsScaleAroundTheirPivot) {
  auto panel = Box("Panel", canvas, {0, 0}, {400, 400});
  auto button = Box("Button", panel, {100, 100}, {100, 100});
  panel.Get()->transform().localScale = {0.5f, 0.5f, 1.0f};
  const Rect c = button.GetComponent<RectTransform>()->CanvasRect();
  EXPECT_FLOAT_EQ(c.x, 375 + 50 - 25);
  EXPECT_FLOAT_EQ(c.width, 50);
  EXPECT_TRUE(button.GetComponent<RectTransform>()->ContainsCanvasPoint({425, 717}));
  EXPECT_FALSE(button.GetComponent<RectTransform>()->ContainsCanvasPoint({455, 717}));
  // Rotated a quarter turn about its pivot, it is hit where it is drawn.
  button.Get()->transform().localRotation = engine::EulerDegrees({0, 0, 90});
  button.GetComponent<RectTransform>()->sizeDelta = {100, 20};
  EXPECT_TRUE(button.GetComponent<RectTransform>()->ContainsCanvasPoint({425, 737}));
  EXPECT_FALSE(button.GetComponent<RectTransform>()->ContainsCanvasPoint({445, 717}));
  // A plain object in between spans its parent.
  auto plain = engine::World::Get().CreateObject("Plain", panel);
  auto inner = Box("Inner", plain, {0, 0}, {0, 0});
  auto* irt = inner.GetComponent<RectTransform>();
  irt->anchorMin = {0, 0};
  irt->anchorMax = {1, 1};
  EXPECT_FLOAT_EQ(irt->CanvasRect().width, 200);
  irt->SetSizeWithCurrentAnchors(engine::ui::Axis::Horizontal, 300);
  EXPECT_FLOAT_EQ(irt->rect().width, 300);
}

}  // namespace

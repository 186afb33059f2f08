/*
 * Checks the pure geometry behind drawing: fitting a fixed canvas into a window, and the polygon
 * that covers a partly filled image. Neither needs a window or a graphics device.
 */
#include <gtest/gtest.h>

#include "engine/graphics/fill_geometry.h"
#include "engine/graphics/letterbox.h"

// The scale is the smaller of the width and height ratios, and the spare space is split evenly.
// For a 1000 wide window the ratios are 1.33 and 1, so the scale is 1 and each side bar is (1000 -
// 750) / 2 = 125.
TEST(Letterbox, FitsTheCanvasAndMapsPointsBothWays) {
  struct Case {
    glm::vec2 window;
    float scale;
    glm::vec2 offset;
  } cases[] = {
      {{750, 1334}, 1.0f, {0, 0}},       // exact
      {{375, 667}, 0.5f, {0, 0}},        // half
      {{1000, 1334}, 1.0f, {125, 0}},    // bars left and right
      {{750, 2000}, 1.0f, {0, 333}},     // bars above and below
  };
  for (auto& c : cases) {
    auto fit = engine::FitCanvas({750, 1334}, c.window);
    EXPECT_FLOAT_EQ(fit.scale, c.scale);
    EXPECT_FLOAT_EQ(fit.offset.x, c.offset.x);
    EXPECT_FLOAT_EQ(fit.offset.y, c.offset.y);
    // The canvas's bottom-left corner is the window's lower-left of the fit.
    const glm::vec2 bl = fit.CanvasToWindow({0, 0});
    EXPECT_FLOAT_EQ(bl.x, c.offset.x);
    // Canvas y grows upwards and window y downwards, so canvas y 0 lands at the lower edge: 333 +
    // 1334 = 1667 in the tall window.
    EXPECT_FLOAT_EQ(bl.y, c.offset.y + 1334 * c.scale);
    const glm::vec2 back = fit.WindowToCanvas(fit.CanvasToWindow({100, 200}));
    EXPECT_NEAR(back.x, 100, 1e-3f);
    EXPECT_NEAR(back.y, 200, 1e-3f);
  }
  auto bars = engine::FitCanvas({750, 1334}, {1000, 1334});
  EXPECT_FALSE(bars.Contains({10, 500}));
  EXPECT_TRUE(bars.Contains({500, 500}));
}

TEST(FillGeometry, RadialFillWalksClockwiseFromTheTop) {
  using engine::ui::FillMethod;
  EXPECT_TRUE(engine::FillPolygon(FillMethod::Radial360, 0).empty());
  auto quarter = engine::FillPolygon(FillMethod::Radial360, 0.25f);
  ASSERT_EQ(quarter.size(), 4u);  // centre, top, top-right corner, right
  EXPECT_NEAR(quarter[1].x, 0.5f, 1e-5f);
  EXPECT_NEAR(quarter[1].y, 1.0f, 1e-5f);
  EXPECT_NEAR(quarter[2].x, 1.0f, 1e-5f);
  EXPECT_NEAR(quarter[2].y, 1.0f, 1e-5f);
  EXPECT_NEAR(quarter[3].x, 1.0f, 1e-5f);
  EXPECT_NEAR(quarter[3].y, 0.5f, 1e-5f);
  auto full = engine::FillPolygon(FillMethod::Radial360, 1.0f);
  EXPECT_EQ(full.size(), 7u);  // centre, top, four corners, back to top
  EXPECT_NEAR(full.back().x, 0.5f, 1e-4f);
  EXPECT_NEAR(full.back().y, 1.0f, 1e-4f);
  auto h = engine::FillPolygon(FillMethod::Horizontal, 0.3f);
  EXPECT_FLOAT_EQ(h[1].x, 0.3f);
  // Amounts above 1 are clamped, so the polygon stays inside the unit square.
  auto over = engine::FillPolygon(FillMethod::Vertical, 5.0f);
  EXPECT_FLOAT_EQ(over[2].y, 1.0f);
}

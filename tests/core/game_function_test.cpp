/*
 * Pins the results of the helpers for coin text, segment and curve geometry, and the mapping from
 * world to canvas. The text and geometry helpers are checked through their arguments and results
 * alone. The mapping test builds a camera, a canvas and an element in the process-wide World, and
 * resets that world at both ends so that no objects leak between tests.
 */
#include <gtest/gtest.h>

#include "core/game_function.h"
#include "engine/camera/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace {

TEST(GameFunction, CoinTextWithChineseUnits) {
  struct Case {
    std::int64_t amount;
    bool plus, reduce;
    const char* text;
  };
  // The plus sign goes only to positive amounts, so 0 and -999 come without it. 10,500 is 1.05
  // units and shows as 1, not 1.1. The smallest int64 has no positive counterpart, so a formatter
  // that negates first would overflow.
  for (const Case c : {Case{0, true, true, "0"}, Case{12'345, false, true, "1.2万"}, Case{12'345, true, true, "+1.2万"},
                       Case{10'500, false, true, "1万"}, Case{1'234, false, true, "1.2千"},
                       Case{1'050, false, true, "1千"}, Case{-999, true, true, "-999"},
                       Case{12'345, true, false, "+12345"},
                       Case{std::numeric_limits<std::int64_t>::min(), false, false, "-9223372036854775808"}})
    EXPECT_EQ(GameFunction::FormatCoinText(c.amount, c.plus, c.reduce), c.text) << c.amount;
}

TEST(GameFunction, SegmentsAndRectangles) {
  // Both points start away from zero, which shows that they are overwritten with zeros when the
  // lines are parallel.
  glm::vec3 q1{1}, q2{1};
  EXPECT_FALSE(GameFunction::ClosestPointsOnTwoLines(q1, q2, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0}));
  EXPECT_EQ(q1, glm::vec3(0));
  EXPECT_EQ(q2, glm::vec3(0));
  // The arguments are a point and a direction for each line. One step along the second line from
  // (2, -1, 1) gives (2, 0, 1), which lies straight above (2, 0, 0) on the first.
  EXPECT_TRUE(GameFunction::ClosestPointsOnTwoLines(q1, q2, {0, 0, 0}, {1, 0, 0}, {2, -1, 1}, {0, 1, 0}));
  EXPECT_EQ(q1, glm::vec3(2, 0, 0));
  EXPECT_EQ(q2, glm::vec3(2, 0, 1));

  // The answer is 1 before the first end, 0 between the ends and 2 beyond the second.
  EXPECT_EQ(GameFunction::PointOnWhichSideOfLineSegment({0, 0, 0}, {2, 0, 0}, {-1, 0, 0}), 1);
  EXPECT_EQ(GameFunction::PointOnWhichSideOfLineSegment({0, 0, 0}, {2, 0, 0}, {1, 0, 0}), 0);
  EXPECT_EQ(GameFunction::PointOnWhichSideOfLineSegment({0, 0, 0}, {2, 0, 0}, {3, 0, 0}), 2);

  EXPECT_TRUE(GameFunction::AreLineSegmentsCrossing({0, 0, 0}, {2, 2, 0}, {0, 2, 0}, {2, 0, 0}));
  // The endless lines would meet at (1.5, 1.5), but that point lies on neither segment.
  EXPECT_FALSE(GameFunction::AreLineSegmentsCrossing({0, 0, 0}, {1, 1, 0}, {3, 0, 0}, {4, -1, 0}));

  const engine::Rect r{0, 0, 10, 10};
  // One end inside is enough; the next case has both ends outside and passes through.
  EXPECT_TRUE(GameFunction::IsLineCrossRectangle({5, 5}, {20, 20}, r));
  EXPECT_TRUE(GameFunction::IsLineCrossRectangle({-5, 5}, {15, 5}, r));
  EXPECT_FALSE(GameFunction::IsLineCrossRectangle({-5, -5}, {-1, 20}, r));

  glm::vec3 p;
  // At 0.5 the weights are 1/4, 1/2 and 1/4, which gives x = 0.5 + 0.5 = 1 and y = 1. A parameter
  // above 1 is held at the end point, as the next call shows.
  GameFunction::GetCurvePoint(p, {0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 0.5f);
  EXPECT_EQ(p, glm::vec3(1, 1, 0));
  GameFunction::GetCurvePoint(p, {0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 3.0f);
  EXPECT_EQ(p, glm::vec3(2, 0, 0));
}

TEST(GameFunction, WorldToCanvasThroughTheOrthographicCamera) {
  engine::World::Reset();
  auto& world = engine::World::Get();
  auto camObj = world.CreateObject("Camera_Main");
  camObj.Get()->SetPosition({10, 0, -10});
  auto* cam = camObj.Get()->AddComponent<engine::Camera>();
  // Five units are half the visible height and match 667 canvas units, so ten units down gives
  // -1334.
  cam->orthographicSize = 5;
  auto canvasObj = world.CreateObject("Canvas_AlwaysUI");
  auto* canvas = canvasObj.Get()->AddComponent<engine::ui::Canvas>();

  // The camera's centre is the canvas centre; half the visible height is
  // half the canvas height.
  EXPECT_EQ(GameFunction::WorldToLocalPointInRectangle(glm::vec3(10, 0, 0), *cam, *canvas, nullptr), glm::vec2(0, 0));
  const glm::vec2 top = GameFunction::WorldToLocalPointInRectangle(glm::vec3(10, 5, 0), *cam, *canvas, nullptr);
  EXPECT_FLOAT_EQ(top.x, 0);
  EXPECT_FLOAT_EQ(top.y, 667);
  // Outside the rectangle is still answered.
  const glm::vec2 far = GameFunction::WorldToLocalPointInRectangle(glm::vec3(10, -10, 0), *cam, *canvas, nullptr);
  EXPECT_FLOAT_EQ(far.y, -1334);
  // A wider screen shows more world sideways; the canvas height stays 1334.
  const glm::vec2 side =
      GameFunction::WorldToLocalPointInRectangle(glm::vec3(15, 0, 0), *cam, *canvas, nullptr, {1000, 1000});
  EXPECT_FLOAT_EQ(side.x, 667);

  auto element = world.CreateObject("Element", canvasObj);
  auto* rt = element.Get()->AddComponent<engine::ui::RectTransform>();
  rt->sizeDelta = {100, 50};
  element.Get()->SetPosition({10, 0, 0});
  // A 375 by 667 screen is half the canvas size, so the 100 by 50 element becomes 50 by 25. Its
  // left edge is the screen centre 187.5 less half the width.
  const engine::Rect rect = GameFunction::GetSpaceRect(*canvas, *element.Get(), *cam, {375, 667});
  EXPECT_FLOAT_EQ(rect.x, 187.5f - 25);
  EXPECT_FLOAT_EQ(rect.width, 50);
  EXPECT_FLOAT_EQ(rect.height, 25);
  engine::World::Reset();
}

}  // namespace

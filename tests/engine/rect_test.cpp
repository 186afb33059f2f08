#include <gtest/gtest.h>

#include "engine/geometry/rect.h"

// The one rectangle's edge rule: lower and left edges in, upper and right
// out, so neighbours sharing an edge never both hold a point on it.
TEST(Rect, IsHalfOpen) {
  const engine::Rect r{10, 20, 100, 50};
  const engine::Rect right{110, 20, 100, 50};
  struct {
    glm::vec2 p;
    bool inR, inRight;
  } cases[] = {
      {{10, 20}, true, false},    // lower-left corner
      {{109.99f, 69.99f}, true, false},
      {{110, 40}, false, true},   // the shared edge belongs to the right one
      {{50, 70}, false, false},   // the upper edge
      {{9.99f, 40}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
    EXPECT_EQ(r.Contains(c.p), c.inR);
    EXPECT_EQ(right.Contains(c.p), c.inRight);
  }
  EXPECT_FALSE((engine::Rect{5, 5, 0, 10}.Contains({5, 6})));
  EXPECT_EQ(r.center(), glm::vec2(60, 45));
}

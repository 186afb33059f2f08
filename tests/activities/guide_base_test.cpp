// The tutorial holes on a bare canvas: glide, shrink and the click filter.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activities/guide_base.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/material.h"
#include "engine/ui/rect_transform.h"

namespace {

// Builds a canvas with a full-size box, a button over it and a full-size overlay on top, whose
// material the guides write to. The tests read the hole back from that material and click through
// EventSystem's raycast.
class GuideHole : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Reset();
    canvasObject = engine::World::Get().CreateObject("Canvas");
    canvas = canvasObject.Get()->AddComponent<engine::ui::Canvas>();
    // Creation order matters: later siblings lie on top, so a raycast meets Overlay first, then
    // Button, then Below.
    below = Box("Below", {0, 0}, {750, 1334});
    button = Box("Button", {100, 200}, {200, 80});
    overlay = Box("Overlay", {0, 0}, {750, 1334});
    image = overlay.GetComponent<engine::ui::Image>();
    image->material = material;
  }
  void TearDown() override { engine::World::Reset(); }

  engine::ObjectHandle Box(const std::string& name, glm::vec2 pos, glm::vec2 size) {
    auto h = engine::World::Get().CreateObject(name, canvasObject);
    auto* rt = h.Get()->AddComponent<engine::ui::RectTransform>();
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    h.Get()->AddComponent<engine::ui::Image>();
    return h;
  }
  engine::ui::RectTransform* Rect(engine::ObjectHandle h) { return h.GetComponent<engine::ui::RectTransform>(); }
  static void Step(float dt, int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::World::Get().Step(dt);
  }
  std::string TopHit(glm::vec2 p) {
    auto hits = engine::ui::EventSystem::RaycastAll(p);
    return hits.empty() ? "" : hits.front().gameObject.Get()->name();
  }
  glm::vec2 Centre() const { return glm::vec2(material->GetVector("_Center")); }

  engine::ObjectHandle canvasObject, below, button, overlay;
  engine::ui::Canvas* canvas = nullptr;
  engine::ui::Image* image = nullptr;
  std::shared_ptr<engine::ui::Material> material = std::make_shared<engine::ui::Material>("UI_RectGuide");
};

// Direct puts the hole on the target within the call, while Slow starts at the old centre and
// needs frames to move.
TEST_F(GuideHole, ADirectGuideJumpsAndASlowOneGlidesFromThePreviousCentre) {
  auto* guide = overlay.Get()->AddComponent<RectGuide>();
  guide->Guide(*canvas, Rect(button), TranslateType::Direct, 0, 0, 0, nullptr);
  EXPECT_EQ(Centre(), glm::vec2(100, 200));
  // The sliders hold half the target's size: 200 x 80 gives 100 and 40.
  EXPECT_FLOAT_EQ(material->GetFloat("_SliderX"), 100);
  EXPECT_FLOAT_EQ(material->GetFloat("_SliderY"), 40);

  auto other = Box("Other", {-100, -200}, {50, 50});
  guide->Guide(*canvas, Rect(other), TranslateType::Slow, 0.5f, 0, 0, nullptr);
  EXPECT_EQ(Centre(), glm::vec2(100, 200));
  Step(0.25f);
  // Half of the 0.5 s glide is over, so the centre is midway between (100, 200) and (-100, -200).
  EXPECT_NEAR(Centre().x, 0, 1e-3);
  EXPECT_NEAR(Centre().y, 0, 1e-3);
  Step(0.25f);
  EXPECT_EQ(Centre(), glm::vec2(-100, -200));
  EXPECT_FALSE(guide->isMoving);

  // A glide of no time lands at the first frame.
  guide->Guide(*canvas, Rect(button), TranslateType::Slow, 0.0f, 0, 0, nullptr);
  Step(0.01f);
  EXPECT_EQ(Centre(), glm::vec2(100, 200));
  EXPECT_EQ(guide->Center(), glm::vec3(100, 200, 0));
}

TEST_F(GuideHole, ACircleShrinksFromTwiceItsRadiusOnlyWithAScaleOfAtLeastOne) {
  auto* guide = overlay.Get()->AddComponent<CircleGuide>();
  // Half the button's diagonal, about 107.7: the radius of the circle that just encloses it.
  const float r = std::sqrt(100.0f * 100.0f + 40.0f * 40.0f);
  guide->Guide(*canvas, Rect(button), TranslateType::Direct, 0, 1.0f, 0.5f, nullptr);
  EXPECT_FLOAT_EQ(material->GetFloat("_Slider"), 2 * r);
  Step(0.25f);
  // Halfway through the 0.5 s the radius has lost half of the extra r: 2r is down to 1.5r.
  EXPECT_NEAR(material->GetFloat("_Slider"), 1.5f * r, 1e-3);
  Step(0.25f, 2);
  EXPECT_NEAR(material->GetFloat("_Slider"), r, 1e-3);

  // Below a scale of 1 the circle takes its final radius at once, though a shrink time is given.
  guide->Guide(*canvas, Rect(button), TranslateType::Direct, 0, 0.5f, 0.5f, nullptr);
  EXPECT_FLOAT_EQ(material->GetFloat("_Slider"), r);
  Step(0.1f);
  EXPECT_FLOAT_EQ(material->GetFloat("_Slider"), r);
}

TEST_F(GuideHole, ARectangleShrinksWithAnyScaleAndKeepsItsSizeWithoutAScaleTime) {
  auto* guide = overlay.Get()->AddComponent<RectGuide>();
  guide->Guide(*canvas, Rect(button), TranslateType::Direct, 0, 0.5f, 0.5f, nullptr);
  // A tiny step shows the size at the start of the shrink: a scale of 0.5 adds half, so 100
  // becomes 150 and 40 becomes 60.
  Step(1e-4f);
  EXPECT_NEAR(material->GetFloat("_SliderX"), 150, 0.1);
  EXPECT_NEAR(material->GetFloat("_SliderY"), 60, 0.1);
  Step(0.25f, 3);
  EXPECT_FLOAT_EQ(material->GetFloat("_SliderX"), 100);

  // A later step with a scale but no shrink time: the hole is the button's size.
  guide->Guide(*canvas, Rect(button), TranslateType::Direct, 0, 2.0f, 0.0f, nullptr);
  Step(0.1f);
  EXPECT_FLOAT_EQ(material->GetFloat("_SliderX"), 100);
  EXPECT_FLOAT_EQ(material->GetFloat("_SliderY"), 40);
}

TEST_F(GuideHole, WithoutATargetTheHoleCoversEverythingAndTakesEveryClick) {
  auto* guide = overlay.Get()->AddComponent<CircleGuide>();
  guide->Guide(*canvas, Rect(button), TranslateType::Direct, 0, 0, 0, nullptr);
  guide->Guide(*canvas, nullptr, TranslateType::Direct, 0, 0, 0, nullptr);
  EXPECT_NEAR(material->GetFloat("_Slider"), 2828.43f, 0.01);
  EXPECT_EQ(Centre(), glm::vec2(100, 200));  // left where it was
  guide->bRaycastEnable = false;
  // This point is inside the button, so hitting Overlay proves the old target no longer lets
  // clicks through, even with bRaycastEnable false.
  EXPECT_EQ(TopHit({375 + 100, 667 + 200}), "Overlay");
}

TEST_F(GuideHole, TheClickFilterLetsClicksThroughOnlyInsideTheTargetsRect) {
  auto* guide = overlay.Get()->AddComponent<RectGuide>();
  guide->Guide(*canvas, Rect(button), TranslateType::Direct, 0, 0, 0, nullptr);
  // Screen points count from the canvas's corner: its centre is (375, 667), and the button's
  // centre lies (100, 200) from there.
  const glm::vec2 inside{375 + 100, 667 + 200};
  // The button is 200 wide, so 101 from its centre is 1 past its edge.
  const glm::vec2 justOutside{375 + 100 + 101, 667 + 200};
  EXPECT_EQ(TopHit(inside), "Overlay");  // blocking while the step is not clickable
  guide->bRaycastEnable = false;
  EXPECT_EQ(TopHit(inside), "Button");
  EXPECT_EQ(TopHit(justOutside), "Overlay");
  guide->SetEnabled(false);  // the tutorial switches the unused shape off
  // A disabled guide filters nothing, so the full-size image takes the click again.
  EXPECT_EQ(TopHit(inside), "Overlay");
}

}  // namespace

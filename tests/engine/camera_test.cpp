#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"
#include "engine/screen/screen.h"

namespace {

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Reset();
    engine::Screen::SetSize(750, 1334);
    auto h = engine::World::Get().CreateObject("Camera_Main");
    // 45 degrees down onto the ground, like the station's camera.
    h.Get()->transform().localPosition = {0, 40, -40};
    h.Get()->transform().localRotation = engine::EulerDegrees({45, 0, 0});
    cam_ = h.Get()->AddComponent<engine::Camera>();
    cam_->orthographicSize = 10;
  }
  void TearDown() override { engine::World::Reset(); }
  engine::Camera* cam_ = nullptr;
};

}  // namespace

TEST_F(CameraTest, TheCameraLooksAtTheScreenCentreAndConversionsRoundTrip) {
  // The ground point straight ahead of the camera is the screen centre.
  const glm::vec3 s = cam_->WorldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(s.x, 375.0f, 1e-3f);
  EXPECT_NEAR(s.y, 667.0f, 1e-3f);
  EXPECT_NEAR(s.z, std::sqrt(40.0f * 40.0f * 2.0f), 1e-3f);
  // Orthographic: half the screen height is orthographicSize world units.
  const glm::vec3 top = cam_->ViewportToWorldPoint({0.5f, 1.0f, s.z});
  const glm::vec3 centre = cam_->ViewportToWorldPoint({0.5f, 0.5f, s.z});
  EXPECT_NEAR(glm::length(top - centre), 10.0f, 1e-3f);
  for (glm::vec3 p : {glm::vec3(3, 0, 5), glm::vec3(-7, 2, 1)}) {
    const glm::vec3 back = cam_->ScreenToWorldPoint(cam_->WorldToScreenPoint(p));
    EXPECT_NEAR(glm::length(back - p), 0.0f, 1e-3f);
  }
}

TEST_F(CameraTest, RaysHitTheNearestBoxFirstAndSkipInactiveOnes) {
  auto& world = engine::World::Get();
  auto make = [&](const char* name, glm::vec3 pos) {
    auto h = world.CreateObject(name);
    h.Get()->transform().localPosition = pos;
    h.Get()->AddComponent<engine::BoxCollider>()->size = {4, 4, 4};
    return h;
  };
  auto ground = make("Ground", {0, -2, 0});
  ground.GetComponent<engine::BoxCollider>()->size = {100, 4, 100};
  auto building = make("Building", {0, 2, 0});
  auto hidden = make("Hidden", {0, 6, -4});
  hidden.SetActive(false);
  auto far = make("Far", {200, 2, 0});

  const engine::Ray ray = cam_->ScreenPointToRay({375, 667});
  auto hits = engine::Physics::RaycastAll(ray, 600.0f);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].object, building);
  EXPECT_EQ(hits[1].object, ground);
  EXPECT_LT(hits[0].distance, hits[1].distance);
  // A short ray reaches nothing.
  EXPECT_TRUE(engine::Physics::RaycastAll(ray, 10.0f).empty());
  (void)far;
}

// A camera that fills a texture shown in a wide strip sees as wide as the
// strip, not as the portrait screen; the screen camera keeps the screen's.
TEST_F(CameraTest, ATextureCameraSeesTheWidthOfWhatShowsIt) {
  struct Case {
    const char* target;
    float targetAspect;
    float halfWidth;  // world units from the centre to the edge
  };
  const Case cases[] = {
      {"", 2.5f, 10.0f * 750.0f / 1334.0f},  // no texture: the setting does not apply
      {"Stage", 0.0f, 10.0f * 750.0f / 1334.0f},
      {"Stage", 2.5f, 25.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.target << " " << c.targetAspect);
    cam_->targetTexture = c.target;
    cam_->targetAspect = c.targetAspect;
    EXPECT_NEAR(cam_->WorldToViewportPoint({c.halfWidth, 0, 0}).x, 1.0f, 1e-4f);
    EXPECT_NEAR(cam_->WorldToScreenPoint({c.halfWidth, 0, 0}).x, 750.0f, 1e-2f);
    const glm::vec3 s = cam_->WorldToScreenPoint({c.halfWidth * 0.5f, 0, 3});
    EXPECT_NEAR(glm::length(cam_->ScreenToWorldPoint(s) - glm::vec3(c.halfWidth * 0.5f, 0, 3)), 0.0f, 1e-3f);
  }
}

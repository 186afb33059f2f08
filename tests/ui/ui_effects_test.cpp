// The UI effects: the gradient's colour table on a real mesh, and the 3D
// effect's camera, texture and clean-up.
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/camera/render_targets.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "support/game_fixture.h"
#include "ui/my_ui_gradient.h"
#include "ui/ui_3d_effect.h"

namespace {

// Tests two UI effects: the gradient is given a bare vertex list and its colours are read back,
// while the 3D effect is switched on and off through its holder object in a booted game. Column
// makes white, opaque vertices at x 0, so any other colour in the result comes from the gradient.
std::vector<engine::ui::UIVertex> Column(std::initializer_list<float> ys) {
  std::vector<engine::ui::UIVertex> v;
  for (float y : ys) v.push_back({{0.0f, y}, glm::vec4(1.0f)});
  return v;
}

TEST(MyUIGradientTest, ColourTable) {
  engine::World::Reset();
  auto obj = engine::World::Get().CreateObject("G");
  auto* g = obj.Get()->AddComponent<MyUIGradient>();
  g->GradientStartColor({255, 100, 0, 255});
  g->GradientEndColor({0, 0, 200, 255});
  struct Case {
    float offset;
    float y;
    MyUIGradient::Color32 expected;
  };
  // y from -10 to 30: y = 10 is halfway; each channel truncated.
  for (const Case& c : {Case{0.0f, -10, {0, 0, 200, 255}}, Case{0.0f, 30, {255, 100, 0, 255}},
                        Case{0.0f, 10, {127, 50, 100, 255}}, Case{0.5f, 10, {0, 0, 200, 255}},
                        Case{0.5f, 30, {127, 50, 100, 255}}}) {
    // The rows fit a blend of (y + 10) / 40 minus Offset, from end colour to start colour. At y 30
    // with Offset 0.5 that is 0.5, and red 127.5 is cut to 127.
    g->Offset = c.offset;
    // The outer vertices keep the span at 40 whatever the case's y is; the middle one is measured.
    auto mesh = Column({-10, c.y, 30});
    g->ModifyMesh(mesh);
    const glm::vec4 got = mesh[1].color;
    const MyUIGradient::Color32 want = c.expected;
    EXPECT_NEAR(got.r * 255.0f, want.r, 0.01f) << c.offset << " " << c.y;
    EXPECT_NEAR(got.g * 255.0f, want.g, 0.01f) << c.offset << " " << c.y;
    EXPECT_NEAR(got.b * 255.0f, want.b, 0.01f) << c.offset << " " << c.y;
  }
  // Horizontal uses x; a zero span never divides; a fade keeps its alpha.
  g->GradientType = MyUIGradient::Type::Horizontal;
  g->Offset = 0;
  // Both x are 5, so the horizontal span is zero, while the differing y must have no influence.
  // The result is the start colour.
  std::vector<engine::ui::UIVertex> flat = {{{5, 0}, glm::vec4(1, 1, 1, 0.5f)}, {{5, 9}, glm::vec4(1, 1, 1, 0.5f)}};
  g->ModifyMesh(flat);
  EXPECT_NEAR(flat[0].color.r, 1.0f, 1e-4f);
  EXPECT_NEAR(flat[0].color.a, 0.5f, 1e-4f);
  // Disabled: nothing changes.
  g->SetEnabled(false);
  auto untouched = Column({0, 1});
  g->ModifyMesh(untouched);
  EXPECT_EQ(untouched[0].color, glm::vec4(1.0f));
  engine::World::Reset();
}

class UI3DEffectTest : public GameFixture {};

TEST_F(UI3DEffectTest, CameraTextureAndCleanUp) {
  ASSERT_TRUE(Boot());
  auto& world = engine::World::Get();
  auto holder = world.CreateObject("Preview");
  auto* rt = holder.Get()->AddComponent<engine::ui::RectTransform>();
  rt->sizeDelta = {120.5f, 80.0f};
  // Kept inactive while the component is added and filled in, because activation is what builds
  // the effect from these fields.
  holder.SetActive(false);
  auto* fx = holder.Get()->AddComponent<UI3DEffect>();
  fx->effectPrefab = "EffectLevelUp";
  fx->cameraPos = {0, 0, -10};
  holder.SetActive(true);
  ASSERT_TRUE(fx->effectGO);
  ASSERT_TRUE(fx->rtCamera);
  EXPECT_EQ(fx->rtCamera.Get()->name(), "UIEffectCamera");
  EXPECT_EQ(fx->effectGO.Get()->parentObject(), fx->rtCamera.Get());
  // The width of 120.5 is cut to whole pixels.
  EXPECT_EQ(fx->RenderTexture().width, 120);
  EXPECT_EQ(fx->RenderTexture().height, 80);
  auto* cam = fx->rtCamera.GetComponent<engine::Camera>();
  // A single bit, so this camera draws one layer only.
  EXPECT_EQ(cam->cullingMask, 1 << 14);
  EXPECT_EQ(cam->backgroundColor, glm::vec4(0.0f));
  EXPECT_EQ(holder.GetComponent<engine::ui::RawImage>()->texture, cam->targetTexture);
  Step();  // the window would draw the effect camera into the raw image's texture
  EXPECT_GT(engine::RenderTargets::DrawCount(cam->targetTexture), 0u);
  // Copied first, so the checks below follow the objects themselves and not whatever the
  // component's fields hold after it is switched off.
  engine::ObjectHandle effect = fx->effectGO, camera = fx->rtCamera;
  holder.SetActive(false);
  Step();
  EXPECT_FALSE(effect);
  EXPECT_FALSE(camera);
  EXPECT_FALSE(fx->HasRenderTexture());
  EXPECT_FALSE(holder.GetComponent<engine::ui::RawImage>()->enabled());

  // Without a template: the error, and nothing shown.
  fx->effectPrefab = "NoSuchEffect";
  // The same component is used again: its prefab name is read at each activation, and no texture
  // may remain from the first run.
  holder.SetActive(true);
  EXPECT_FALSE(fx->effectGO);
  EXPECT_TRUE(Logged("EffectPrefab can't be null"));
  EXPECT_TRUE(holder.GetComponent<engine::ui::RawImage>()->texture.empty());
}

}  // namespace

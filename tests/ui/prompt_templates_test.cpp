#include <gtest/gtest.h>

#include "engine/assets/asset_bundle.h"
#include "engine/scene/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"

namespace {

// The shipped prompt templates, as the packer put them into "ui.resource":
// every child path the code looks up exists, what the code writes is a
// text, what it clicks is a raycast target, and the rest never stops a tap.
TEST(PromptTemplates, PackedTemplatesHoldTheLookedUpChildren) {
  engine::World::Reset();
  auto bundle = engine::AssetBundle::LoadFromFile(std::string(FIRESTATION_PACKAGE_DIR) + "/bundles/ui.resource");
  ASSERT_NE(bundle, nullptr);
  struct Row {
    const char* templateName;
    std::vector<const char*> texts;
    std::vector<const char*> clicked;
    bool backdrop;  // a full-screen raycast root
  };
  const Row rows[] = {
      {"Tips_Dialog", {"ImageBG/TextTop", "ImageBG/ImageBG_01/TextContent"}, {"ImageBG/ButtonOk", "ImageBG/ButtonCancel"}, true},
      {"Tips_Confirm", {"ImageBG/TextTop", "ImageBG/ImageBG_01/TextContent", "ImageBG/ButtonOk/Text"}, {"ImageBG/ButtonOk"}, true},
      {"Tips_Waiting", {"Text"}, {}, true},
      {"Tips_Text", {"Text"}, {}, false},
      {"Tips_Marquee", {"ImageMask/Text"}, {}, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.templateName);
    auto tmpl = bundle->LoadTemplate(r.templateName);
    ASSERT_NE(tmpl, nullptr);
    engine::ObjectHandle root = engine::Instantiate(*tmpl);
    std::vector<engine::ObjectHandle> targets;
    for (const char* p : r.texts) {
      auto h = root.Find(p);
      ASSERT_TRUE(h) << p;
      EXPECT_NE(h.GetComponent<engine::ui::Text>(), nullptr) << p;
    }
    for (const char* p : r.clicked) {
      auto h = root.Find(p);
      ASSERT_TRUE(h) << p;
      auto* g = h.GetComponent<engine::ui::Graphic>();
      ASSERT_NE(g, nullptr) << p;
      EXPECT_TRUE(g->raycastTarget) << p;
      targets.push_back(h);
    }
    if (r.backdrop) targets.push_back(root);
    std::vector<engine::ui::Graphic*> all;
    root.Get()->GetComponentsInChildren(all);
    for (auto* g : all) {
      const bool wanted = std::find(targets.begin(), targets.end(), g->objectHandle()) != targets.end();
      EXPECT_EQ(g->raycastTarget, wanted) << g->object().path();
    }
  }
  // The marquee's mask clips its moving text.
  auto marquee = engine::Instantiate(*bundle->LoadTemplate("Tips_Marquee"));
  EXPECT_NE(marquee.Find("ImageMask").GetComponent<engine::ui::Mask>(), nullptr);
  engine::World::Reset();
}

TEST(PromptTemplates, MarqueeTextsAreShipped) {
  auto csv = engine::AssetBundle::LoadFromFile(std::string(FIRESTATION_PACKAGE_DIR) + "/bundles/csv.resource");
  ASSERT_NE(csv, nullptr);
  auto text = csv->LoadText("RollText");
  ASSERT_TRUE(text.has_value());
  EXPECT_NE(text->find("消防"), std::string::npos);
}

}  // namespace

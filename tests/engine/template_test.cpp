/*
 * Checks XML text on its way to live objects: a string is parsed into a template or a scene, the
 * template is instantiated in the world, and the objects found there are compared with the text.
 * Parse failures come back as an empty result plus a message in `error`, while an unknown
 * component type gets through parsing and is dropped when the object is built. The last test
 * follows an asynchronous scene load frame by frame. World is global, so each test resets it first
 * and last; the first reset matters when a failed ASSERT has returned early.
 */
#include <gtest/gtest.h>

#include "engine/assets/asset_bundle.h"
#include "engine/scene/world.h"
#include "engine/scene_loader/scene_manager.h"
#include "engine/templates/component_registry.h"
#include "engine/templates/object_template.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

const char* kPanel = R"(<object name="Panel" layer="5">
  <transform position="1 2 3" scale="2 2 2"/>
  <component type="Image" fillAmount="0.25" raycastTarget="false"/>
  <object name="Hidden" active="false">
    <object name="Label"><component type="Text" text="你好"/></object>
  </object>
  <component type="ChildFinder"/>
</object>)";

const char* kUnknown = R"(<object name="Odd"><component type="NoSuchComponent"/></object>)";

// Sees its child in Awake: the tree is built before components wake.
class ChildFinder : public engine::Component {
 public:
  void Awake() override { sawChild = static_cast<bool>(object().Find("Hidden/Label")); }
  bool sawChild = false;
};

}  // namespace

TEST(Templates, InstantiateBuildsTheTreeThenWakesComponents) {
  engine::World::Reset();
  // Must precede Instantiate: an unregistered ChildFinder would be skipped like the unknown type
  // in the next test, leaving nothing for the sawChild check.
  engine::ComponentRegistry::Register<ChildFinder>("ChildFinder");
  std::string error;
  auto tmpl = engine::ObjectTemplate::Parse(kPanel, &error);
  ASSERT_TRUE(tmpl) << error;
  auto parent = engine::World::Get().CreateObject("Parent");
  auto h = engine::Instantiate(*tmpl, parent);
  ASSERT_TRUE(h);
  EXPECT_EQ(h.Get()->parent(), parent);
  EXPECT_EQ(h.Get()->layer(), 5);
  EXPECT_FLOAT_EQ(h.Get()->transform().localPosition.z, 3.0f);
  EXPECT_FLOAT_EQ(h.GetComponent<engine::ui::Image>()->fillAmount, 0.25f);
  EXPECT_FALSE(h.GetComponent<engine::ui::Image>()->raycastTarget);
  auto label = h.Find("Hidden/Label");
  ASSERT_TRUE(label);
  EXPECT_EQ(label.GetComponent<engine::ui::Text>()->text, "你好");
  // Label has no active attribute of its own; it is inactive because its parent Hidden is.
  EXPECT_FALSE(label.Get()->activeInHierarchy());
  EXPECT_TRUE(h.GetComponent<ChildFinder>()->sawChild);
  engine::World::Reset();
}

TEST(Templates, BadXmlAndUnknownComponentsAreReportedNotFatal) {
  engine::World::Reset();
  std::string error;
  EXPECT_FALSE(engine::ObjectTemplate::Parse("<object name=", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(engine::ObjectTemplate::Parse("<object/>", &error));  // no name
  auto tmpl = engine::ObjectTemplate::Parse(kUnknown, &error);
  ASSERT_TRUE(tmpl);
  auto h = engine::Instantiate(*tmpl);  // the unknown type is skipped
  ASSERT_TRUE(h);
  EXPECT_TRUE(h.Get()->components().empty());
  engine::World::Reset();
}

namespace {
// Nested(2, "scene") gives a scene element around two objects, one inside the other; an empty root
// leaves the objects bare. The root does not count as a level, and it must not be null because its
// first character is read.
std::string Nested(int levels, const char* root) {
  std::string xml = root[0] ? std::string("<") + root + ">" : std::string();
  for (int i = 0; i < levels; ++i) xml += "<object name=\"o\">";
  for (int i = 0; i < levels; ++i) xml += "</object>";
  if (root[0]) xml += std::string("</") + root + ">";
  return xml;
}
}  // namespace

// Deep nesting used to overflow the stack in the parser, the builder and the
// destructor; the limit holds for templates and scenes alike.
TEST(Templates, NestingDeeperThanTheLimitIsRefused) {
  engine::World::Reset();
  std::string error;
  auto ok = engine::ObjectTemplate::Parse(Nested(engine::kMaxObjectDepth, ""), &error);
  ASSERT_TRUE(ok) << error;
  engine::Instantiate(*ok);
  // One level past the limit pins the boundary, after the exact limit was accepted above.
  for (int levels : {engine::kMaxObjectDepth + 1, 200000}) {
    error.clear();
    EXPECT_FALSE(engine::ObjectTemplate::Parse(Nested(levels, ""), &error)) << levels;
    EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(engine::SceneAsset::Parse(Nested(levels, "scene"), &error)) << levels;
    EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
  }
  engine::World::Reset();
}

TEST(SceneLoading, ActivationIsHeldUntilAllowed) {
  engine::World::Reset();
  auto& world = engine::World::Get();
  auto bundle = engine::AssetBundle::FromEntries(
      "scene.resource", {{"Map.scene", "<scene name=\"Map\"><object name=\"CamPosition\"/></scene>"}});
  // The steps are what progress() reports in turn: 0.4 on the request, 0.9 after one frame. The
  // last step then holds for as long as activation is not allowed.
  engine::SceneManager::Get().SetLoadProgressSteps({0.4f, 0.9f});
  EXPECT_EQ(engine::SceneManager::Get().LoadSceneAsync("Nope"), nullptr);
  auto op = engine::SceneManager::Get().LoadSceneAsync("Map");
  ASSERT_TRUE(op);
  op->allowSceneActivation = false;
  EXPECT_FLOAT_EQ(op->progress(), 0.4f);  // reported at once
  world.Step(0.1f);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  for (int i = 0; i < 5; ++i) world.Step(0.1f);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_FALSE(world.Find("CamPosition"));
  op->allowSceneActivation = true;
  world.Step(0.1f);
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(world.Find("CamPosition"));
  engine::World::Reset();
}

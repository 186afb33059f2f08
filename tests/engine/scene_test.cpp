#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "engine/scene_loader/scene_manager.h"
#include "engine/templates/object_template.h"

#include <algorithm>

namespace {

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::World::Reset(); }
  void TearDown() override { engine::World::Reset(); }
  engine::World& world() { return engine::World::Get(); }
  // Outlives the world: probes still write to it when TearDown destroys them.
  std::vector<std::string> log_;
};

// Records the hooks it sees, in order, into a shared log.
class Probe : public engine::Component {
 public:
  explicit Probe(std::vector<std::string>* log, std::string name = "p") : log_(log), name_(std::move(name)) {}
  void Awake() override { log_->push_back(name_ + ":awake"); }
  void OnEnable() override { log_->push_back(name_ + ":enable"); }
  void OnDisable() override { log_->push_back(name_ + ":disable"); }
  void Start() override { log_->push_back(name_ + ":start"); }
  void Update() override { log_->push_back(name_ + ":update"); }
  void LateUpdate() override { log_->push_back(name_ + ":late"); }
  void OnDestroy() override { log_->push_back(name_ + ":destroy"); }

 private:
  std::vector<std::string>* log_;
  std::string name_;
};

}  // namespace

TEST_F(SceneTest, ChildPathFindsInactiveChildrenAndFirstOfAName) {
  auto root = world().CreateObject("Root");
  auto a = world().CreateObject("A", root);
  auto b = world().CreateObject("B", a);
  auto c = world().CreateObject("C", b);
  auto a2 = world().CreateObject("A", root);  // a second "A": the first one wins
  world().CreateObject("Other", a2);
  b.SetActive(false);

  EXPECT_EQ(root.Find("A/B/C"), c);
  EXPECT_EQ(root.Find("A"), a);
  EXPECT_FALSE(root.Find("A/Other"));  // only the first "A" is walked
  EXPECT_FALSE(root.Find("A/B/X"));
  EXPECT_FALSE(root.Find(""));
  EXPECT_FALSE(c.Get()->activeInHierarchy());
  EXPECT_TRUE(c.Get()->activeSelf());
  // The world-level find skips inactive objects.
  EXPECT_EQ(world().Find("Root/A/B/C"), c);
  EXPECT_FALSE(world().Find("C"));
  b.SetActive(true);
  EXPECT_EQ(world().Find("C"), c);
  // A plain name: depth first from the roots, in child order, roots included.
  auto late = world().CreateObject("C", a2);
  EXPECT_EQ(world().Find("C"), c) << "the deeper one under the first child comes first";
  EXPECT_EQ(world().Find("Root"), root);
  b.SetActive(false);
  EXPECT_EQ(world().Find("C"), late);
  world().Destroy(late);
  EXPECT_FALSE(world().Find("C")) << "one being destroyed is skipped";
}

TEST_F(SceneTest, SiblingOrderIsDrawOrder) {
  auto root = world().CreateObject("Root");
  auto x = world().CreateObject("X", root);
  auto y = world().CreateObject("Y", root);
  auto z = world().CreateObject("Z", root);
  x.SetAsLastSibling();
  EXPECT_EQ(root.Get()->children(), (std::vector<engine::ObjectHandle>{y, z, x}));
  z.Get()->SetSiblingIndex(0);
  EXPECT_EQ(root.Get()->children(), (std::vector<engine::ObjectHandle>{z, y, x}));
  EXPECT_EQ(y.Get()->GetSiblingIndex(), 1);
}

TEST_F(SceneTest, DestroyIsDeferredAndOldHandlesReadAsMissing) {
  auto& log = log_;
  auto parent = world().CreateObject("Parent");
  auto child = world().CreateObject("Child", parent);
  child.Get()->AddComponent<Probe>(&log, "child");
  world().Destroy(parent);
  ASSERT_TRUE(parent);  // still there until the end of the frame
  ASSERT_TRUE(child);
  world().Step(0.1f);
  EXPECT_FALSE(parent);
  EXPECT_FALSE(child);
  EXPECT_EQ(parent.Get(), nullptr);
  EXPECT_NE(std::find(log.begin(), log.end(), "child:destroy"), log.end());

  // The freed slot is reused with a new generation: the old handle stays stale.
  auto fresh = world().CreateObject("Fresh");
  EXPECT_TRUE(fresh);
  EXPECT_FALSE(parent);
  EXPECT_FALSE(child);
  EXPECT_FALSE(engine::ObjectHandle{});
}

// A handle is checked where it is used: a destroyed object's handle and a
// zero-initialised one answer null and change nothing, and a live object
// reached the same way is changed.
TEST_F(SceneTest, CallsOnAStaleOrNullHandleAnswerNullAndDoNothing) {
  auto parent = world().CreateObject("Parent");
  auto child = world().CreateObject("Child", parent);
  auto grandchild = world().CreateObject("Leaf", child);
  child.Get()->AddComponent<Probe>(&log_, "child");
  auto sibling = world().CreateObject("Sibling", parent);

  // Live: the calls reach the object.
  EXPECT_EQ(parent.Find("Child/Leaf"), grandchild);
  EXPECT_NE(parent.Find("Child").GetComponent<Probe>(), nullptr);
  child.SetActive(false);
  EXPECT_FALSE(grandchild.Get()->activeInHierarchy());
  child.SetActive(true);
  child.SetAsLastSibling();
  EXPECT_EQ(parent.Get()->children().back(), child);

  world().Destroy(child);
  world().Step(0.1f);
  auto fresh = world().CreateObject("Fresh");  // may take the freed slot
  for (const engine::ObjectHandle stale : {child, grandchild, engine::ObjectHandle{}}) {
    SCOPED_TRACE(stale.index);
    EXPECT_EQ(stale.Get(), nullptr);
    EXPECT_FALSE(stale.Find("Leaf"));
    EXPECT_FALSE(stale.Find(""));
    EXPECT_EQ(stale.GetComponent<Probe>(), nullptr);
    stale.SetActive(false);
    stale.SetAsLastSibling();
    stale.Find("Leaf").SetActive(false);
  }
  // Nothing else was touched by the calls on the stale handles.
  EXPECT_TRUE(fresh.Get()->activeSelf());
  EXPECT_TRUE(sibling.Get()->activeSelf());
  EXPECT_EQ(parent.Get()->children(), (std::vector<engine::ObjectHandle>{sibling}));
  EXPECT_FALSE(parent.Find("Child"));
}

TEST_F(SceneTest, FrameOrderOfHooks) {
  auto& log = log_;
  auto o = world().CreateObject("O");
  o.Get()->AddComponent<Probe>(&log, "a");
  o.Get()->AddComponent<Probe>(&log, "b");
  world().Step(0.1f);
  world().Step(0.1f);
  const std::vector<std::string> expected = {
      "a:awake", "a:enable", "b:awake", "b:enable",                     // on add
      "a:start", "a:update", "b:start", "b:update", "a:late", "b:late",  // frame 1
      "a:update", "b:update", "a:late", "b:late",                        // frame 2
  };
  EXPECT_EQ(log, expected);
  log.clear();
  o.SetActive(false);
  world().Step(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"a:disable", "b:disable"}));
}

// Runs its action in its own Update: made first, it ticks before the others.
class Trigger : public engine::Component {
 public:
  std::function<void()> action;
  void Update() override {
    if (action) action();
  }
};

TEST_F(SceneTest, TheFrameTicksWhatIsActiveAndEnabledAsThatChanges) {
  auto& log = log_;
  auto* trigger = world().CreateObject("T").Get()->AddComponent<Trigger>();
  auto root = world().CreateObject("R");
  auto mid = world().CreateObject("M", root);
  auto leafObject = world().CreateObject("L", mid);
  auto* leaf = leafObject.Get()->AddComponent<Probe>(&log, "leaf");
  auto other = world().CreateObject("Other");
  other.Get()->AddComponent<Probe>(&log, "other");
  auto off = world().CreateObject("Off");
  off.SetActive(false);
  struct Case {
    const char* what;
    std::function<void()> before;  // between frames
    std::function<void()> during;  // in the frame, before the probes tick
    std::vector<std::string> ticked;
  };
  const Case cases[] = {
      {"as made", nullptr, nullptr, {"leaf", "other"}},
      {"component disabled", [&] { leaf->SetEnabled(false); }, nullptr, {"other"}},
      {"component enabled", [&] { leaf->SetEnabled(true); }, nullptr, {"leaf", "other"}},
      {"parent switched off", [&] { mid.SetActive(false); }, nullptr, {"other"}},
      {"moved out from under it", [&] { leafObject.Get()->SetParent(root); }, nullptr, {"leaf", "other"}},
      {"moved under a switched-off one", [&] { leafObject.Get()->SetParent(off); }, nullptr, {"other"}},
      {"that one switched on", [&] { off.SetActive(true); }, nullptr, {"leaf", "other"}},
      {"switched off during the frame", nullptr, [&] { other.SetActive(false); }, {"leaf"}},
      {"switched on during the frame", nullptr, [&] { other.SetActive(true); }, {"leaf", "other"}},
      {"disabled and enabled again", [&] {
         leaf->SetEnabled(false);
         leaf->SetEnabled(true);
       }, nullptr, {"leaf", "other"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.before) c.before();
    trigger->action = c.during;
    log.clear();
    world().Step(0.1f);
    std::vector<std::string> updated, late;
    for (const std::string& e : log) {
      const auto colon = e.find(':');
      if (e.substr(colon) == ":update") updated.push_back(e.substr(0, colon));
      if (e.substr(colon) == ":late") late.push_back(e.substr(0, colon));
    }
    EXPECT_EQ(updated, c.ticked);
    EXPECT_EQ(late, c.ticked);
    EXPECT_EQ(leaf->isActiveAndEnabled(), std::find(c.ticked.begin(), c.ticked.end(), "leaf") != c.ticked.end());
  }
}

TEST_F(SceneTest, ObjectsKeptAcrossLoadsSurviveASceneReplace) {
  auto kept = world().CreateObject("Kept");
  kept.Get()->KeepAcrossLoads();
  auto dropped = world().CreateObject("Dropped");
  engine::SceneAsset scene;
  scene.name = "Next";
  engine::ObjectSpec spec;
  spec.name = "FromScene";
  scene.roots.push_back(spec);
  engine::SceneManager::Get().LoadScene(scene);
  EXPECT_TRUE(kept);
  EXPECT_FALSE(dropped);
  EXPECT_TRUE(world().Find("FromScene"));
  EXPECT_EQ(engine::SceneManager::Get().activeSceneName(), "Next");
}

TEST_F(SceneTest, WorldPlacementFollowsParents) {
  auto parent = world().CreateObject("P");
  parent.Get()->transform().localPosition = {10, 0, 0};
  parent.Get()->transform().localScale = {2, 2, 2};
  auto child = world().CreateObject("C", parent);
  child.Get()->transform().localPosition = {1, 0, 0};
  EXPECT_FLOAT_EQ(child.Get()->position().x, 12.0f);
  child.Get()->SetPosition({0, 0, 0});
  EXPECT_FLOAT_EQ(child.Get()->transform().localPosition.x, -5.0f);
  // Re-parenting keeps the world placement by default.
  child.Get()->SetParent({});
  EXPECT_NEAR(child.Get()->position().x, 0.0f, 1e-5f);
}

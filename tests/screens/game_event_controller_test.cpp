#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/game_constant.h"
#include "core/state_storage.h"
#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "engine/camera/camera.h"
#include "engine/physics/box_collider.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/image.h"
#include "screens/build_confirm.h"
#include "screens/building_ui.h"
#include "screens/x_house_ui.h"
#include "screens/game_event_controller.h"
#include "ui/base_ui.h"
#include "ui/ui_test_world.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;
const glm::vec2 kCentre{375.0f, 667.0f};

void Step(float dt) { engine::World::Get().Step(dt); }

// A station in miniature: the HUD's full-screen surface with the world
// input on it, the world camera of the map (height 40, looking 45° down at
// the origin), the map's "CamBox" 80 × 80 and the tuning values.
class WorldInput : public uitest::UIWorld {
 protected:
  void SetUp() override {
    UIWorld::SetUp();
    engine::Preferences::DeleteAll();
    CPlayerController::ResetInstance();
    CGameDataMgr::ResetInstance();
    uitest::AddContentBundles();
    CGameDataMgr::Instance().LoadAllCsv();
    auto& world = engine::World::Get();
    tuning = always.Get()->AddComponent<GameConstant>();
    camera = world.CreateObject("Camera_Main");
    camera.Get()->transform().localPosition = {0, 40, -40};
    camera.Get()->SetRotation(glm::quat(glm::radians(glm::vec3(45, 0, 0))));
    camera.Get()->AddComponent<engine::Camera>()->orthographicSize = 45;
    auto box = world.CreateObject(GameEventController::CamBoxName);
    box.Get()->AddComponent<engine::BoxCollider>()->size = {80, 1, 80};
    hud = uitest::StretchChild("MainUI", ui);
    hud.Get()->AddComponent<engine::ui::Image>();
    input = hud.Get()->AddComponent<GameEventController>();
    input->MainCamera = camera;
    CPlayerController::GetInstance().PlayerData().ReadPlayerLocalData();
  }
  void TearDown() override {
    CPlayerController::ResetInstance();
    CGameDataMgr::ResetInstance();
    engine::Preferences::DeleteAll();
    UIWorld::TearDown();
  }

  static void Frame(int n = 1) { Step(kFrame, n); }
  void FinishTutorial() {
    StateStorage::SaveData<std::int32_t>(CPlayerController::GetInstance().PlayerData().GuideKey(), 1);
  }
  engine::Camera* Cam() const { return camera.GetComponent<engine::Camera>(); }
  // The point of the ground the camera looks at.
  glm::vec3 GroundPoint() const {
    const glm::vec3 p = camera.Get()->position();
    const glm::vec3 f = camera.Get()->rotation() * glm::vec3(0, 0, 1);
    return p + f * (p.y / -f.y);
  }
  // A point `distance` units along the ray of the screen centre.
  glm::vec3 AlongCentreRay(float distance) const {
    const engine::Ray ray = Cam()->ScreenPointToRay(kCentre);
    return ray.origin + ray.direction * distance;
  }
  // A model with a tap collider under a node named `parentName` (or at the
  // root when the name is empty).
  engine::ObjectHandle Model(const std::string& parentName, const std::string& tag, float distance) {
    auto& world = engine::World::Get();
    engine::ObjectHandle parent;
    if (!parentName.empty()) parent = world.CreateObject(parentName);
    auto model = world.CreateObject("Model", parent);
    model.Get()->SetTag(tag);
    model.Get()->SetPosition(AlongCentreRay(distance));
    model.Get()->AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
    return model;
  }
  static void Tap(glm::vec2 p) { TapAt(p, [] { Frame(); }); }
  static CBaseUI* Opened(GameUIEnum which) {
    auto& panels = CGameUIManager::GetInstance();
    return panels.IsGameUIObject(which) ? panels.GetGameUIObject(which) : nullptr;
  }

  GameConstant* tuning = nullptr;
  engine::ObjectHandle camera, hud;
  GameEventController* input = nullptr;
};

TEST_F(WorldInput, TheCamBoxGivesTheMapRectangle) {
  const MapRect& r = input->MapSizeRect();
  EXPECT_FLOAT_EQ(r.x, -40);
  EXPECT_FLOAT_EQ(r.y, -40);
  EXPECT_FLOAT_EQ(r.width, 80);
  EXPECT_FLOAT_EQ(r.height, 80);
}

// What a tap at the screen centre opens, by what lies along its ray (nearer
// objects first).
TEST_F(WorldInput, TapResolution) {
  struct Thing {
    const char* parent;
    const char* tag;
    float distance;
  };
  enum class Opens { Nothing, Building, Confirm, Dog, House };
  struct Row {
    const char* what;
    std::vector<Thing> things;
    Opens opens;
    int id;
  };
  const Row rows[] = {
      {"a room", {{"104", "Building", 56}}, Opens::Building, 104},
      {"a lock in front of a room", {{"200", "BuildLockIcon", 40}, {"104", "Building", 56}}, Opens::Confirm, 200},
      {"a lock behind a room", {{"104", "Building", 40}, {"200", "BuildLockIcon", 70}}, Opens::Confirm, 200},
      {"the dog zone before a room", {{"104", "Building", 40}, {"Zone", "ZoneLock", 70}}, Opens::Dog, 0},
      {"a lock before the dog zone", {{"Zone", "ZoneLock", 40}, {"108", "BuildLockIcon", 70}}, Opens::Confirm, 108},
      {"a visitor house", {{"108", "XBuilding", 56}}, Opens::House, 108},
      {"the nearest of two rooms", {{"105", "Building", 40}, {"104", "Building", 70}}, Opens::Building, 105},
      {"an untagged box before a room", {{"Box", "Untagged", 40}, {"106", "Building", 70}}, Opens::Building, 106},
      {"a room whose node is not a number", {{"12a", "Building", 56}}, Opens::Nothing, 0},
      {"a room model without a parent", {{"", "Building", 56}}, Opens::Nothing, 0},
      {"a room beyond the ray's reach", {{"104", "Building", 650}}, Opens::Nothing, 0},
      {"nothing tagged", {{"Box", "Untagged", 56}}, Opens::Nothing, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    std::vector<engine::ObjectHandle> made;
    for (const Thing& t : r.things) made.push_back(Model(t.parent, t.tag, t.distance));
    XPointEvent::ExcuteCallBackState = false;
    Tap(kCentre);
    auto* building = dynamic_cast<CBuildingUI*>(Opened(GameUIEnum::BuildingUI));
    auto* confirm = dynamic_cast<CBuildConfirm*>(Opened(GameUIEnum::BuildConfirmUI));
    auto* house = dynamic_cast<CXHouseUI*>(Opened(GameUIEnum::XHouseUI));
    const bool dog = Opened(GameUIEnum::DogUI) != nullptr;
    EXPECT_EQ(building != nullptr, r.opens == Opens::Building);
    EXPECT_EQ(confirm != nullptr, r.opens == Opens::Confirm);
    EXPECT_EQ(house != nullptr, r.opens == Opens::House);
    EXPECT_EQ(dog, r.opens == Opens::Dog);
    if (building) {
      ASSERT_NE(building->GetCurBuildingData(), nullptr);
      EXPECT_EQ(building->GetCurBuildingData()->ID, r.id);
      EXPECT_EQ(building->GetCurTaskData(), nullptr);
      EXPECT_TRUE(building->IsActiveState());
    }
    if (confirm) {
      EXPECT_EQ(confirm->GetCurSelectBuildingID(), r.id);
    }
    if (house) {
      EXPECT_EQ(house->BuildingID(), r.id);
    }
    // The tutorial waits on this mark for taps that open a panel by id.
    const bool marked = r.opens == Opens::Building || r.opens == Opens::Confirm || r.opens == Opens::House;
    EXPECT_EQ(XPointEvent::ExcuteCallBackState, marked);
    // Clear the stage for the next row.
    for (auto h : made) engine::World::Get().Destroy(h.Get()->parent() ? h.Get()->parent() : h);
    CGameUIManager::GetInstance().CloseAllActiveGameUI();
    CGameUIManager::GetInstance().DestoryGameUIManager();
    Frame();
  }
}

TEST_F(WorldInput, OnlyAStillFingerOverTheHudSurfaceTaps) {
  Model("104", "Building", 56);
  // Moved by one point between press and release: a drag, not a tap.
  engine::Input::QueuePointerDown(kCentre);
  Frame();
  engine::Input::QueuePointerUp(kCentre + glm::vec2(1, 0));
  Frame();
  EXPECT_EQ(Opened(GameUIEnum::BuildingUI), nullptr);
  // A control over the surface (two UI hits) keeps the tap from the world.
  auto button = engine::World::Get().CreateObject("Button", hud);
  button.Get()->AddComponent<engine::ui::RectTransform>()->anchoredPosition = {0, 0};
  button.Get()->AddComponent<engine::ui::Image>();
  Tap(kCentre);
  EXPECT_EQ(Opened(GameUIEnum::BuildingUI), nullptr);
  // Beside the control the same room opens.
  engine::World::Get().DestroyImmediate(button);
  Tap(kCentre);
  EXPECT_NE(Opened(GameUIEnum::BuildingUI), nullptr);
}

TEST_F(WorldInput, TapsWorkBeforeTheTutorialIsDone) {
  Model("104", "Building", 56);
  Tap(kCentre);
  EXPECT_NE(Opened(GameUIEnum::BuildingUI), nullptr);
}

TEST_F(WorldInput, TheTaskGoToOpensTheRoomWithItsTaskAndAction) {
  int ran = 0;
  input->OnBuildingClickEvent(105, 1001, [&ran] { ++ran; });
  auto* panel = dynamic_cast<CBuildingUI*>(Opened(GameUIEnum::BuildingUI));
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->GetCurBuildingData(), nullptr);
  EXPECT_EQ(panel->GetCurBuildingData()->ID, 105);
  ASSERT_NE(panel->GetCurTaskData(), nullptr);
  EXPECT_EQ(panel->GetCurTaskData()->ID, 1001);
  ASSERT_TRUE(panel->GetCurTaskAction());
  panel->GetCurTaskAction()();
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(XPointEvent::ExcuteCallBackState);
}

TEST_F(WorldInput, TheSceneFollowsTheFinger) {
  FinishTutorial();
  const glm::vec3 before = GroundPoint();
  engine::Input::QueuePointerDown(kCentre);
  Frame();
  engine::Input::QueuePointerMove(kCentre + glm::vec2(50, 0));
  Frame();
  // 50 points of a 1334-point-high view of 90 world units.
  const float expected = 50.0f * 90.0f / 1334.0f;
  EXPECT_NEAR(GroundPoint().x, before.x - expected, 1e-3f);
  EXPECT_NEAR(GroundPoint().z, before.z, 1e-3f);
  EXPECT_NEAR(camera.Get()->position().y, 40.0f, 1e-4f);
  // Up the screen moves the ground point back (toward -z).
  engine::Input::QueuePointerMove(kCentre + glm::vec2(50, 40));
  Frame();
  EXPECT_LT(GroundPoint().z, before.z - 1.0f);
  engine::Input::QueuePointerUp(kCentre + glm::vec2(50, 40));
  Frame();
}

TEST_F(WorldInput, PanningStaysInsideTheCamBox) {
  FinishTutorial();
  struct Row {
    glm::vec2 step;  // finger movement per frame
    char axis;       // the ground axis pushed against its edge
    float edge;
  };
  const Row rows[] = {
      {{60, 0}, 'x', -40}, {{-60, 0}, 'x', 40}, {{0, 60}, 'z', -40}, {{0, -60}, 'z', 40}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.step.x << " " << r.step.y);
    for (int i = 0; i < 3; ++i) Drag(kCentre - r.step * 5.0f, r.step, 10, kFrame);
    Frame(60);  // the glide ends against the edge
    const glm::vec3 g = GroundPoint();
    EXPECT_NEAR(r.axis == 'x' ? g.x : g.z, r.edge, 1e-3f);
    EXPECT_GE(g.x, -40.0f - 1e-3f);
    EXPECT_LE(g.x, 40.0f + 1e-3f);
    EXPECT_GE(g.z, -40.0f - 1e-3f);
    EXPECT_LE(g.z, 40.0f + 1e-3f);
    EXPECT_NEAR(camera.Get()->position().y, 40.0f, 1e-4f);
  }
}

TEST_F(WorldInput, AGlideSlowsByTheRateAndEndsBelowOneUnitPerSecond) {
  FinishTutorial();
  input->Speed = {50, 0, 0};
  int frames = 0;
  while (glm::length(input->Speed) > 0 && frames < 100) {
    const float before = input->Speed.x;
    Frame();
    ++frames;
    if (input->Speed.x > 0) {
      EXPECT_NEAR(input->Speed.x, before * std::pow(0.01f, kFrame), 1e-3f);
    }
  }
  // 50 × 0.01^t falls below 1 after about 0.85 s.
  EXPECT_EQ(frames, 26);
  // A frame of no time moves nothing.
  input->Speed = {50, 0, 0};
  const glm::vec3 at = camera.Get()->position();
  Step(0.0f);
  EXPECT_EQ(camera.Get()->position(), at);
  EXPECT_EQ(input->Speed, glm::vec3(50, 0, 0));
}

// Two fingers: down together, then moved apart or together by `step` per
// frame each; the orthographic size after `frames` frames.
float Pinch(engine::Camera* cam, float step, int frames) {
  glm::vec2 a = kCentre - glm::vec2(100, 0), b = kCentre + glm::vec2(100, 0);
  engine::Input::QueuePointerDown(a, 0);
  engine::Input::QueuePointerDown(b, 1);
  Step(kFrame);
  for (int i = 0; i < frames; ++i) {
    a.x -= step;
    b.x += step;
    engine::Input::QueuePointerMove(a, 0);
    engine::Input::QueuePointerMove(b, 1);
    Step(kFrame);
  }
  engine::Input::QueuePointerUp(a, 0);
  engine::Input::QueuePointerUp(b, 1);
  Step(kFrame);
  return cam->orthographicSize;
}

TEST_F(WorldInput, PinchingMovesTheSizeTowardItsLimitWithoutPassingIt) {
  FinishTutorial();
  // Opening fingers zoom in at FovSpeed per second.
  EXPECT_NEAR(Pinch(Cam(), 5, 3), 45.0f - 3 * 10.0f * kFrame, 1e-4f);
  EXPECT_FLOAT_EQ(Pinch(Cam(), 5, 200), tuning->FovMinValue);
  // Closing fingers zoom out and stop exactly at the farthest size.
  EXPECT_FLOAT_EQ(Pinch(Cam(), -0.5f, 200), tuning->FovMaxValue);
  // Two fingers moving together keep their distance: no change.
  Cam()->orthographicSize = 45;
  glm::vec2 a = kCentre - glm::vec2(100, 0), b = kCentre + glm::vec2(100, 0);
  engine::Input::QueuePointerDown(a, 0);
  engine::Input::QueuePointerDown(b, 1);
  Frame();
  for (int i = 0; i < 5; ++i) {
    a.y += 10;
    b.y += 10;
    engine::Input::QueuePointerMove(a, 0);
    engine::Input::QueuePointerMove(b, 1);
    Frame();
  }
  EXPECT_FLOAT_EQ(Cam()->orthographicSize, 45.0f);
}

TEST_F(WorldInput, TheWheelZoomsOverTheWorldOnly) {
  FinishTutorial();
  engine::Input::QueueScroll(kCentre, {0, 1});
  Frame();
  EXPECT_FLOAT_EQ(Cam()->orthographicSize, 45.0f - tuning->FovSpeed * 0.25f);
  engine::Input::QueueScroll(kCentre, {0, -2});
  Frame();
  EXPECT_FLOAT_EQ(Cam()->orthographicSize, 45.0f + tuning->FovSpeed * 0.25f);
  // Over a control the wheel is the control's.
  auto button = engine::World::Get().CreateObject("Button", hud);
  button.Get()->AddComponent<engine::ui::RectTransform>();
  button.Get()->AddComponent<engine::ui::Image>();
  engine::Input::QueueScroll(kCentre, {0, 1});
  Frame();
  EXPECT_FLOAT_EQ(Cam()->orthographicSize, 45.0f + tuning->FovSpeed * 0.25f);
}

TEST_F(WorldInput, ASecondFingerEndsTheGlide) {
  FinishTutorial();
  input->Speed = {30, 0, 0};
  // Both fingers on a control: the glide still stops, the size stays.
  auto button = engine::World::Get().CreateObject("Button", hud);
  button.Get()->AddComponent<engine::ui::RectTransform>()->sizeDelta = {600, 100};
  button.Get()->AddComponent<engine::ui::Image>();
  engine::Input::QueuePointerDown(kCentre - glm::vec2(100, 0), 0);
  engine::Input::QueuePointerDown(kCentre + glm::vec2(100, 0), 1);
  Frame();
  EXPECT_EQ(input->Speed, glm::vec3(0.0f));
  EXPECT_FLOAT_EQ(Cam()->orthographicSize, 45.0f);
}

TEST_F(WorldInput, BeforeTheTutorialNothingPansOrZooms) {
  const glm::vec3 at = camera.Get()->position();
  Drag(kCentre, {40, 0}, 5, kFrame);
  EXPECT_FLOAT_EQ(Pinch(Cam(), 5, 10), 45.0f);
  engine::Input::QueueScroll(kCentre, {0, 1});
  input->Speed = {50, 0, 0};
  Frame(10);
  EXPECT_EQ(camera.Get()->position(), at);
  EXPECT_FLOAT_EQ(Cam()->orthographicSize, 45.0f);
}

}  // namespace

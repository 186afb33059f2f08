// What a new player sees and touches in the running game: a tap that hits
// any UI never reaches the station behind it, the camera keeps the station
// in view at every zoom, and a screen not shipped yet is no error.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/game_constant.h"
#include "core/state_storage.h"
#include "core/game_main.h"
#include "engine/camera/camera.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider.h"
#include "engine/time/time.h"
#include "engine/ui/event_system.h"
#include "screens/building_ui.h"
#include "screens/game_event_controller.h"
#include "support/booted_station_fixture.h"
#include "support/log_capture.h"
#include "ui/main_ui.h"

namespace {

class NewPlayerView : public StationFixture {
 protected:
  static engine::Camera* Cam() { return GameMain::MainCamera().GetComponent<engine::Camera>(); }
  static glm::vec2 CentreOf(engine::ObjectHandle root, const std::string& path) {
    auto target = path.empty() ? root : root.Find(path);
    EXPECT_TRUE(target) << path;
    if (!target) return {};
    return target.GetComponent<engine::ui::RectTransform>()->CanvasRect().center();
  }
  static glm::vec3 GroundPoint() {
    engine::Object* camera = GameMain::MainCamera().Get();
    const glm::vec3 p = camera->position();
    const glm::vec3 f = camera->rotation() * glm::vec3(0, 0, 1);
    return p + f * (p.y / -f.y);
  }
};

// A locked dog zone stands right behind each tapped point: only a tap on
// the HUD's bare surface may open its panel.
TEST_F(NewPlayerView, ATapThatHitsAnyUiNeverReachesTheWorld) {
  BootIntoGame();
  StepSeconds(0.5f);
  auto& reg = CGameUIManager::GetInstance();
  engine::ObjectHandle hud = PanelOf<CMainUI>(GameUIEnum::MainUI)->GetRootMainUI();
  engine::ObjectHandle bar = reg.GetGameUIObject(GameUIEnum::InformationUI)->GetRootMainUI();
  ASSERT_TRUE(hud && bar);
  auto zone = engine::World::Get().CreateObject("TestZoneParent");
  auto lock = engine::World::Get().CreateObject("TestZone", zone);
  lock.Get()->SetTag("ZoneLock");
  lock.Get()->AddComponent<engine::BoxCollider>()->size = {3, 3, 3};

  struct Row {
    const char* what;
    std::function<glm::vec2()> point;
    bool reachesWorld;
  };
  const Row rows[] = {
      {"the coin counter of the currency bar", [&] { return CentreOf(bar, "Panel/Money"); }, false},
      {"the revenue counter of the currency bar", [&] { return CentreOf(bar, "Panel/Statistics"); }, false},
      {"a HUD button", [&] { return CentreOf(hud, "Right/Btn_Raid"); }, false},
      {"a HUD button's label", [&] { return CentreOf(hud, "Top/Right/Map/Label"); }, false},
      {"the bare HUD surface", [] { return glm::vec2(375, 560); }, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    reg.DestoryGameUIOjbect(GameUIEnum::DogUI);
    // The raid button opens a real screen, which covers the HUD.
    reg.DestoryGameUIOjbect(GameUIEnum::FireRaidUI);
    reg.DestoryGameUIOjbect(GameUIEnum::SceneUpgradeUI);  // the map button's label opens the map screen
    Step();
    const glm::vec2 p = r.point();
    const engine::Ray ray = Cam()->ScreenPointToRay(p);
    lock.Get()->SetPosition(ray.origin + ray.direction * 10.0f);
    if (r.reachesWorld) {
      ASSERT_EQ(engine::ui::EventSystem::RaycastAll(p).size(), 1u) << "not bare";
    }
    engine::Input::QueuePointerDown(p);
    engine::Input::QueuePointerUp(p);
    Step();
    EXPECT_EQ(reg.IsGameUIObject(GameUIEnum::DogUI), r.reachesWorld);
  }

  // An open panel covers the world as well.
  CBaseUI::CurGameEventController->OnBuildingClickEvent(104, 0, {});
  StepSeconds(0.5f);
  reg.DestoryGameUIOjbect(GameUIEnum::DogUI);
  Step();
  const glm::vec2 p = CentreOf(reg.GetGameUIObject(GameUIEnum::BuildingUI)->GetRootMainUI(), "Bg");
  const engine::Ray ray = Cam()->ScreenPointToRay(p);
  lock.Get()->SetPosition(ray.origin + ray.direction * 10.0f);
  engine::Input::QueuePointerDown(p);
  engine::Input::QueuePointerUp(p);
  Step();
  EXPECT_FALSE(reg.IsGameUIObject(GameUIEnum::DogUI)) << "a tap on the building panel";
}

// Panned as far as it goes each way, at the closest and the farthest zoom,
// the camera still shows rooms of the station.
TEST_F(NewPlayerView, TheCameraBoxKeepsTheStationInViewAtEveryZoom) {
  BootIntoGame();
  FinishTutorial();
  StepSeconds(0.5f);
  const GameConstant* tuning = GameConstant::GetInstance();
  ASSERT_NE(tuning, nullptr);
  const glm::vec2 pushes[] = {{80, 0}, {-80, 0}, {0, 80}, {0, -80}, {80, 80}, {-80, -80}};
  for (const float size : {tuning->FovMinValue, tuning->FovMaxValue}) {
    for (const glm::vec2 push : pushes) {
      SCOPED_TRACE(testing::Message() << "size " << size << ", push " << push.x << " " << push.y);
      Cam()->orthographicSize = size;
      for (int i = 0; i < 4; ++i) Drag(glm::vec2(375, 600) - push * 2.0f, push, 4);
      StepSeconds(2.0f);  // the glide ends against the box
      int shown = 0;
      for (const auto& [id, room] : Map().BuildingDictionary) {
        engine::Object* model = room->GetBuindingObject().Get();
        if (!model) continue;
        const glm::vec3 v = Cam()->WorldToViewportPoint(model->position());
        if (v.x > 0.05f && v.x < 0.95f && v.y > 0.05f && v.y < 0.95f) ++shown;
      }
      EXPECT_GE(shown, 2) << "ground point " << GroundPoint().x << " " << GroundPoint().z;
    }
  }
}

// Every screen ships its template: one missing from the pack is damage,
// reported as an error that names it, and the panel stays unbuilt.
class PanelWithoutTemplate : public CBaseUI {
 public:
  PanelWithoutTemplate() : CBaseUI(GameUIEnum::DogUI) {}
  void InitUI() override { BuildFromTemplate("NoSuchPop", "UI"); }
};

TEST_F(NewPlayerView, AMissingScreenTemplateIsAnErrorThatNamesIt) {
  BootIntoGame();
  LogCapture log;
  auto& reg = CGameUIManager::GetInstance();
  reg.DestoryGameUIOjbect(GameUIEnum::DogUI);
  Step();
  CBaseUI* panel = reg.AddGameUIOjbect(GameUIEnum::DogUI, std::make_unique<PanelWithoutTemplate>());
  ASSERT_NE(panel, nullptr);
  panel->ShowUI(true);
  Step();
  EXPECT_FALSE(panel->IsRootMainUI());
  EXPECT_TRUE(log.Has(engine::LogType::Error, "NoSuchPop: no such template"));
}

}  // namespace

namespace {

// The currency bar counts a change up in steps; what a purchase writes to
// the run log is written once, not once per step.
TEST_F(NewPlayerView, APurchaseWritesItsLogLinesOnce) {
  BootIntoGame();
  CBaseUI::CurGameEventController->OnBuildingClickEvent(104, 0, {});
  StepSeconds(0.5f);
  auto& reg = CGameUIManager::GetInstance();
  auto* panel = dynamic_cast<CBuildingUI*>(reg.GetGameUIObject(GameUIEnum::BuildingUI));
  ASSERT_NE(panel, nullptr);
  for (const bool tutorialDone : {false, true}) {
    SCOPED_TRACE(tutorialDone ? "after the tutorial" : "during the tutorial");
    // Then the pool table's level 1 with the star track open: one star
    // flies in and the counters count up.
    if (tutorialDone) {
      FinishTutorial();
      StateStorage::SaveData<bool>(fmt::format("StarLockState==={0}", Player().PlayerID()), true);
      Click(panel->TileOf(4200), "");
    }
    const std::int64_t stars = Player().PlayerStar();
    LogCapture log;
    Click(panel->GetRootMainUI(), "Bg/BuildingContent/ObjInfo/btn_build/Button_build");
    StepSeconds(2.0f);
    EXPECT_EQ(Player().PlayerStar(), stars + (tutorialDone ? 1 : 0));
    std::map<std::string, int> counts;
    for (const auto& e : log.entries) ++counts[e.message];
    for (const auto& [line, n] : counts) EXPECT_EQ(n, 1) << line;
  }
}

}  // namespace

// The world input in the running game: the HUD hosts it and publishes it,
// and the finger pans the station only once the first tutorial is done and
// while no scripted camera move runs.
#include <gtest/gtest.h>

#include "core/game_main.h"
#include "simulation/player_controller.h"
#include "engine/camera/camera.h"
#include "engine/time/time.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"
#include "screens/game_event_controller.h"
#include "support/booted_station_fixture.h"
#include "ui/main_ui.h"

namespace {

class WorldInputInGame : public StationFixture {
 protected:
  // One finger from the centre of the screen, `moves` moves of `step`.
  void Drag(glm::vec2 step, int moves) { GameFixture::Drag({375, 667}, step, moves); }
  static glm::vec3 CameraAt() { return GameMain::MainCamera().Get()->position(); }
};

TEST_F(WorldInputInGame, TheFingerPansOnlyAfterTheTutorialAndBetweenScriptedMoves) {
  BootIntoGame();
  auto* input = dynamic_cast<GameEventController*>(CBaseUI::CurGameEventController);
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(&input->object(), PanelOf<CMainUI>(GameUIEnum::MainUI)->GetRootMainUI().Get());
  // The map's extent came from the scene's "CamBox".
  EXPECT_GT(input->MapSizeRect().width, 0.0f);
  EXPECT_EQ(GameMain::Instance()->MapSizeRect.width, input->MapSizeRect().width);

  const glm::vec3 start = CameraAt();
  Drag({-20, 0}, 5);
  EXPECT_EQ(CameraAt(), start);

  FinishTutorial();
  auto& progress = CPlayerController::GetInstance();
  progress.RefreshCameraPostion(glm::vec3(0.0f), 1.0f, true);
  ASSERT_TRUE(progress.CameraMoveMark());
  Drag({-20, 0}, 5);
  EXPECT_EQ(input->Speed, glm::vec3(0.0f));
  ASSERT_TRUE(StepUntil([&] { return !progress.CameraMoveMark(); }));
  const glm::vec3 placed = CameraAt();
  Drag({-20, 0}, 5);
  EXPECT_GT(CameraAt().x, placed.x);
  EXPECT_FLOAT_EQ(CameraAt().y, placed.y);
}

TEST_F(WorldInputInGame, ATapOnTheFountainCollectsItsCoins) {
  BootIntoGame();
  StepSeconds(1.0f);
  engine::Object* coin = Map().FountainMoneyTransform().Get();
  ASSERT_NE(coin, nullptr);
  Map().SetFountainMoney(50);
  // The fountain takes one tap per 0.3 s of the wall clock.
  struct ClockBack {
    ~ClockBack() { engine::Clock::ResetSource(); }
  } clockBack;
  const auto later = engine::Clock::Now() + std::chrono::seconds(1);
  engine::Clock::SetSource([later] { return later; });
  auto* cam = GameMain::MainCamera().GetComponent<engine::Camera>();
  const glm::vec3 s = cam->WorldToScreenPoint(coin->position());
  const glm::vec2 p(s.x, s.y);
  ASSERT_EQ(engine::ui::EventSystem::RaycastAll(p).size(), 1u) << "a control covers the fountain";
  Tap(p);
  EXPECT_EQ(Map().FountainMoney(), 0u);
  EXPECT_FALSE(CGameUIManager::GetInstance().IsGameUIObject(GameUIEnum::BuildingUI));
}

}  // namespace

// The map has its dog's corner: a tap on it opens the dog popup.
TEST_F(WorldInputInGame, ATapOnTheDogZoneOpensTheDogPopup) {
  BootIntoGame();
  FinishTutorial();
  StepSeconds(1.0f);
  const std::vector<engine::ObjectHandle> zones = engine::World::Get().FindWithTag(GameEventController::ZoneLockTag);
  ASSERT_EQ(zones.size(), 1u) << "the map has no dog zone";
  engine::ObjectHandle zone = zones.front();
  auto* cam = GameMain::MainCamera().GetComponent<engine::Camera>();
  // The camera frames the zone, as a player panning to it would.
  CPlayerController::GetInstance().RefreshCameraPostion(zone.Get()->position(), 0.0f, false);
  StepSeconds(0.5f);
  const glm::vec3 s = cam->WorldToScreenPoint(zone.Get()->position() + glm::vec3(0, 1, 0));
  const glm::vec2 p(s.x, s.y);
  ASSERT_EQ(engine::ui::EventSystem::RaycastAll(p).size(), 1u) << "a control covers the dog zone";
  engine::Input::QueuePointerDown(p);
  engine::Input::QueuePointerUp(p);
  Step();
  EXPECT_TRUE(CGameUIManager::GetInstance().IsGameUIObject(GameUIEnum::DogUI));
}

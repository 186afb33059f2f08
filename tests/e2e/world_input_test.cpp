// The world input in the running game: the HUD hosts it and publishes it,
// and the finger pans the station only once the first tutorial is done and
// while no scripted camera move runs.
#include <gtest/gtest.h>

#include "core/game_main.h"
#include "data/player_controller.h"
#include "simulation/game_event_controller.h"
#include "simulation/station_fixture.h"
#include "ui/main_ui.h"

namespace {

class WorldInputInGame : public StationFixture {
 protected:
  // One finger from the centre of the screen, `frames` moves of `step`.
  void Drag(glm::vec2 step, int frames) {
    glm::vec2 p{375, 667};
    engine::Input::QueuePointerDown(p);
    Step();
    for (int i = 0; i < frames; ++i) {
      p += step;
      engine::Input::QueuePointerMove(p);
      Step();
    }
    engine::Input::QueuePointerUp(p);
    Step();
  }
  static glm::vec3 CameraAt() { return GameMain::MainCamera()->position(); }
};

TEST_F(WorldInputInGame, TheFingerPansOnlyAfterTheTutorialAndBetweenScriptedMoves) {
  BootIntoGame();
  GameEventController* input = CBaseUI::CurGameEventController;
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

}  // namespace

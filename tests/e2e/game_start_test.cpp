/*
 * Boots the whole game through the shared fixture and checks how start-up, scene loading, delayed
 * calls, pausing and quitting behave frame by frame. Many tests call Boot, then StepUntil with
 * InGame, and only then act, because the controller is still in the login state right after Boot.
 * The singletons for scenes, UI and the controller are read directly, and log lines serve as
 * evidence for paths that leave no other trace. Load progress steps, stored keys and bundle files
 * have to be set before the boot or load that reads them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "core/game_main.h"
#include "core/game_time_manger.h"
#include "core/state_storage.h"
#include "engine/scene_loader/scene_manager.h"
#include "simulation/game_map_manager.h"
#include "simulation/player_controller.h"
#include "support/game_fixture.h"
#include "support/zip_writer.h"
#include "ui/custom_dialog.h"
#include "ui/game_ui_manager.h"
#include "wiring/game_scene_manger.h"

#include <iterator>
#include <map>

namespace {

class GameStart : public GameFixture {};

// Records when a delayed call made during an Update runs.
class DelayProbe : public engine::Component {
 public:
  explicit DelayProbe(float delay) : delay_(delay) {}
  // Asks once, on the first Update, and notes the frame it asked in. The callback captures this,
  // so the component has to live until the call has run.
  void Update() override {
    if (asked_) return;
    asked_ = true;
    askedFrame = engine::Time::frameCount();
    GameMain::WaitForCall(delay_, [this] { calledFrame = engine::Time::frameCount(); });
    // calledFrame starts at 0, so a nonzero value here means the callback ran inside WaitForCall
    // itself instead of being deferred.
    calledDuringAsk = calledFrame != 0;
  }
  std::uint64_t askedFrame = 0;
  std::uint64_t calledFrame = 0;
  bool calledDuringAsk = false;

 private:
  float delay_;
  bool asked_ = false;
};

// Counts before it first suspends, so starting the routine already adds one and each resumed frame
// adds another. It never ends by itself, and the int behind n must outlive it.
engine::Routine CountFrames(int* n) {
  for (;;) {
    ++*n;
    co_await engine::NextFrame();
  }
}

}  // namespace

TEST_F(GameStart, ReachesTheGameStateOnMap101) {
  ASSERT_TRUE(Boot());
  EXPECT_EQ(CGameController::GetInstance().GetGameState(), GameState_Enum::GameState_Login);
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  EXPECT_EQ(engine::SceneManager::Get().activeSceneName(), "Map101");
  EXPECT_EQ(CGameMapManager::GetInstance().CurMapId(), 101);
  // The world camera sits where the map's CamPosition is.
  auto cam = GameMain::MainCamera();
  auto pos = engine::World::Get().Find("CamPosition");
  // Both handles are checked before the Get() calls below dereference them.
  ASSERT_TRUE(cam && pos);
  EXPECT_FLOAT_EQ(cam.Get()->position().y, pos.Get()->position().y);
  // The loading panel is gone and the run log was written.
  EXPECT_FALSE(CGameSceneManger::GetInstance().LoadingProgressUI);
  EXPECT_TRUE(std::filesystem::exists(data_.str() + "TessalyLog.data"));
  // The launcher writes first; the hand-over's line follows.
  std::ifstream logFile(data_.str() + "TessalyLog.data");
  std::string line;
  bool found = false;
  // Stops at the first matching line, so the bracket check covers the lines up to the hand-over
  // and not the rest of the log.
  while (std::getline(logFile, line) && !found) {
    EXPECT_EQ(line.front(), '[') << line;
    found = line.find("] GameMain InitApplication") != std::string::npos;
  }
  EXPECT_TRUE(found);
}

TEST_F(GameStart, WaitForCallEndOfFrameAndLater) {
  ASSERT_TRUE(Boot());
  auto host = engine::World::Get().CreateObject("Probe");
  // A delay of -1 runs at the end of the asking frame, while 0 waits for the next one: asked in
  // frame 10, they run in frames 10 and 11.
  auto* endOfFrame = host.Get()->AddComponent<DelayProbe>(-1.0f);
  auto* zero = host.Get()->AddComponent<DelayProbe>(0.0f);
  Step(3);
  EXPECT_FALSE(endOfFrame->calledDuringAsk);
  EXPECT_EQ(endOfFrame->calledFrame, endOfFrame->askedFrame);
  EXPECT_FALSE(zero->calledDuringAsk);
  EXPECT_EQ(zero->calledFrame, zero->askedFrame + 1);
}

TEST_F(GameStart, PausingStoresOfflineTimeOnlyInTheGameState) {
  ASSERT_TRUE(Boot());
  const std::string key = fmt::format("{0}OfflineTime", CGameController::GetInstance().GetPlayerID());
  engine::World::Get().SetApplicationPaused(true);
  engine::World::Get().SetApplicationPaused(false);
  EXPECT_FALSE(StateStorage::HasKey(key));
  EXPECT_TRUE(Logged("OnApplicationPause: True"));
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  engine::World::Get().SetApplicationPaused(true);
  EXPECT_TRUE(StateStorage::HasKey(key));
}

TEST_F(GameStart, FirstLoadReportingReadyAtOnceActivatesOnTheTwentiethFrame) {
  // Set before Boot, since the first load begins during start-up and would otherwise use other
  // steps.
  engine::SceneManager::Get().SetLoadProgressSteps({0.9f});
  ASSERT_TRUE(Boot());
  auto& scenes = CGameSceneManger::GetInstance();
  ASSERT_TRUE(StepUntil([&] {
    return scenes.AsyncLoadSceneOperation && scenes.AsyncLoadSceneOperation->progress() >= 0.9f;
  }));
  int frames = 0;
  // The cap of 100 turns a load that never activates into a failed count instead of an endless
  // loop. At 0.05 a frame, 20 frames fill the bar, and activation needs the fill to be past 1.0.
  while (!scenes.AsyncLoadSceneOperation->isDone() && frames < 100) {
    Step();
    ++frames;
  }
  EXPECT_EQ(frames, 20);
  EXPECT_GT(scenes.fAsyncLoadProgress, 1.0f);
}

TEST_F(GameStart, BarFollowsTheLoadThenGrowsByAFrameStep) {
  engine::SceneManager::Get().SetLoadProgressSteps({0.3f, 0.6f, 0.89f, 0.9f});
  ASSERT_TRUE(Boot());
  auto& scenes = CGameSceneManger::GetInstance();
  std::vector<float> fills;
  ASSERT_TRUE(StepUntil([&] {
    // Samples while the load runs, and also until the last sample has passed 1.0, so the final
    // growth step is recorded even if the loading flag drops first.
    if (scenes.bAsyncLoadingScene || fills.empty() || fills.back() <= 1.0f) fills.push_back(scenes.fAsyncLoadProgress);
    return InGame();
  }));
  // The real steps, then +0.05 a frame from the last one once the load says 0.9.
  // The launcher hands over inside a frame, whose scene phase already takes
  // the load's first step (0.3) before the bar reads it.
  std::vector<float> expected = {0.0f, 0.6f, 0.89f, 0.94f, 0.99f, 1.04f};
  // Guards the indexing below. After the real step 0.89 the bar adds 0.05 three times, giving
  // 0.94, 0.99 and 1.04; the tolerance absorbs float rounding.
  ASSERT_GE(fills.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(fills[i], expected[i], 1e-5f) << i;

  // A later load starts from the old fill above 1.0: ready at once activates at once.
  engine::SceneManager::Get().SetLoadProgressSteps({0.9f});
  CGameController::GetInstance().LoadGameMap();
  ASSERT_TRUE(StepUntil([&] { return scenes.AsyncLoadSceneOperation->progress() >= 0.9f; }));
  Step();
  EXPECT_TRUE(scenes.AsyncLoadSceneOperation->isDone());
}

TEST_F(GameStart, AMissingMapRowChangesNothing) {
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  // Map 101 itself exists; it is the level of 99 that leaves the lookup without a row. The switch
  // must fail before it touches the running scene.
  CPlayerController::GetInstance().SetMapLevel(99);
  EXPECT_FALSE(CGameSceneManger::GetInstance().SwitchScene(101, CGameSceneManger::FinishAction{}));
  EXPECT_TRUE(Logged("加载场景 ID=101失败!!!"));
  EXPECT_TRUE(InGame());
  EXPECT_EQ(engine::SceneManager::Get().activeSceneName(), "Map101");
}

TEST_F(GameStart, AMissingCamPositionIsLoggedAndStopsTheEntry) {
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  // Removed immediately, not at the end of the frame, because the callback on the next line looks
  // for it in the same frame.
  engine::World::Get().DestroyImmediate(engine::World::Get().Find("CamPosition"));
  CGameController::GetInstance().LoadSceneFinishCallBack(GameState_Enum::GameState_Game);
  EXPECT_TRUE(Logged("has no CamPosition"));
  Step(5);
}

TEST_F(GameStart, TeardownStopsTheRootsRoutines) {
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  int frames = 0;
  GameMain::SC(CountFrames(&frames));
  Step(2);
  // One count from the start of the routine plus one for each of the two frames.
  ASSERT_EQ(frames, 3);
  CGameController::GetInstance().DeatoryGameData();
  Step(3);
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(CGameMapManager::GetInstance().CurMapId(), 0);
}

TEST_F(GameStart, RoutinesAndDeletionsWithoutARootAreDropped) {
  int frames = 0;
  // Without Boot there is no root to run on, so the routine is refused before its first increment.
  EXPECT_FALSE(GameMain::SC(CountFrames(&frames)));
  EXPECT_EQ(frames, 0);
  GameMain::WaitForCall(-1, [&] { ++frames; });
  // Gives the end-of-frame call a frame in which it could have run, so the zero below shows it was
  // dropped and not merely pending.
  engine::World::Get().Step(kFrame);
  EXPECT_EQ(frames, 0);
  EXPECT_FALSE(GameMain::safeDeleteObj(engine::World::Get().CreateObject("X")));
}

// The table error is named, the start does not go on with partial data, and
// the shipped archive, unpacked again, mends the bundle.
TEST_F(GameStart, ABrokenTableIsNamedAndMendedFromTheShippedArchive) {
  namespace fs = std::filesystem;
  // The shipped bundles, but a tables bundle whose sound table repeats a key.
  const fs::path bundles = data_.path() / "AssetBundle";
  fs::create_directories(bundles);
  for (auto& e : fs::directory_iterator(fs::path(FIRESTATION_PACKAGE_DIR) / "bundles"))
    fs::copy_file(e.path(), bundles / e.path().filename());
  std::map<std::string, std::string> tables;
  for (auto& e : fs::directory_iterator(fs::path(FIRESTATION_SOURCE_DIR) / "content" / "csv")) {
    std::ifstream in(e.path(), std::ios::binary);
    tables[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  tables["AudioCsv.txt"] += "1000,snd_again\n";
  // Has to come after the copy loop: copy_file without an overwrite option throws when the target
  // exists, and a later copy could not replace this archive anyway.
  ASSERT_TRUE(WriteTestZip((bundles / "csv.resource").string(), tables));
  // Already unpacked and agreed to, so the launcher keeps these bundles.
  std::ofstream(data_.path() / "LocalResVersion.data")
      << "[AppConfig]\nLocalResVer=1000\nUnzipVer=1000\nAppFirstRun=0\nAgreePrivacy=1\n";

  // EXPECT and not ASSERT, so the log checks below still report which stage was reached if the
  // boot fails.
  EXPECT_TRUE(Boot());
  EXPECT_TRUE(Logged("AudioCsv.txt row"));
  EXPECT_TRUE(Logged("start-up stopped by a table error"));
  EXPECT_TRUE(Logged("the shipped archive is unpacked again"));
  EXPECT_TRUE(StepUntil([&] { return InGame(); }));
}

TEST_F(GameStart, TheBackKeyAsksToQuitOnlyOnceTheTutorialIsDone) {
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  PressBack();
  // The dialog object may not exist before the first request, hence the handle test before Get().
  EXPECT_FALSE(CCustomDialog::CustomDialogObj() && CCustomDialog::CustomDialogObj().Get()->activeInHierarchy());

  // As at the end of the tutorial: the key is written and its overlay gone.
  StateStorage::SaveData<bool>(CPlayerController::GetInstance().PlayerData().GuideKey(), true);
  CGameUIManager::GetInstance().DestoryGameUIOjbect(GameUIEnum::GuideUI);
  PressBack();
  auto dialog = CCustomDialog::CustomDialogObj();
  ASSERT_TRUE(dialog && dialog.Get()->activeInHierarchy());
  Click(dialog, "ImageBG/ButtonCancel");
  EXPECT_FALSE(dialog.Get()->activeInHierarchy());
  EXPECT_FALSE(engine::World::Get().quitRequested());
  Step(3);  // the per-frame step goes on
  EXPECT_TRUE(InGame());

  PressBack();
  // Clicks through the handle taken at the first request, so the second back key must show the
  // same dialog object again.
  Click(dialog, "ImageBG/ButtonOk");
  EXPECT_TRUE(engine::World::Get().quitRequested());
  EXPECT_TRUE(StateStorage::HasKey(CGameTimeManger::GameTimeKey));
}

TEST_F(GameStart, SwitchesToASceneByNameOrBuildIndexThenFinishesInTheGivenState) {
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  auto& scenes = CGameSceneManger::GetInstance();
  auto mainShown = [] {
    CBaseUI* main = CGameUIManager::GetInstance().GetGameUIObject(GameUIEnum::MainUI);
    return main && main->IsActiveState();
  };
  ASSERT_TRUE(mainShown());

  // The scene bundle's scenes in name order: Map101, Map102, TestExample.
  ASSERT_TRUE(scenes.SwitchScene("Map102", GameState_Enum::GameState_Luancher));
  ASSERT_TRUE(StepUntil([] { return engine::SceneManager::Get().activeSceneName() == "Map102"; }));
  // The active scene name can change before the finish callback has run; these frames let it close
  // the panels.
  Step(2);
  EXPECT_FALSE(mainShown());  // the finish callback closed every panel

  // Build indices count from 0, so 2 is the third scene, TestExample.
  ASSERT_TRUE(scenes.SwitchScene(2, GameState_Enum::GameState_Luancher));
  ASSERT_TRUE(StepUntil([] { return engine::SceneManager::Get().activeSceneName() == "TestExample"; }));

  // An unknown name, the index just past the last scene and a negative index. Each lambda has its
  // own type, so std::function gives the list a common one.
  for (auto bad : {std::function<bool()>([&] { return scenes.SwitchScene("NoSuchScene", GameState_Enum::GameState_Luancher); }),
                   std::function<bool()>([&] { return scenes.SwitchScene(3, GameState_Enum::GameState_Luancher); }),
                   std::function<bool()>([&] { return scenes.SwitchScene(-1, GameState_Enum::GameState_Luancher); })})
    EXPECT_FALSE(bad());
  // Frames in which a wrongly queued load would show up as a changed scene.
  Step(5);
  EXPECT_EQ(engine::SceneManager::Get().activeSceneName(), "TestExample");
  EXPECT_TRUE(Logged("加载场景 index=3失败!!!"));
}

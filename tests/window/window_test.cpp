// The real program in a window under a virtual X display: what a player
// sees, and a click that reaches a control's listener.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/state_storage.h"
#include "engine/graphics/letterbox.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/templates/object_template.h"
#include "engine/ui/rect_transform.h"
#include "support/temp_dir.h"

namespace {

bool HaveDisplayTools() {
  return std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") == 0;
}

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// Runs a shell line under a fresh virtual display (1024x1280). Tests run in
// parallel processes: each starts its search for a free display number at
// its own place, so two never race for the same one.
int UnderXvfb(const std::string& line) {
  const std::string first = std::to_string(200 + ::getpid() % 700);
  // The display libraries SDL loads leak at exit and are unloaded before a
  // sanitizer build's leak check, past any suppression; the game's own
  // memory is checked by the in-process tests.
  const std::string cmd = "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" xvfb-run -a -n " + first +
                          " -s '-screen 0 1024x1280x24' sh -c " + Quoted(line) +
                          " >/dev/null 2>&1";
  return std::system(cmd.c_str());
}

struct Pixel {
  int r = 0, g = 0, b = 0;
};

Pixel At(SDL_Surface* s, int x, int y) {
  Uint32 v = 0;
  const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
  std::memcpy(&v, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
  Pixel p;
  Uint8 r, g, b;
  SDL_GetRGB(v, s->format, &r, &g, &b);
  p.r = r;
  p.g = g;
  p.b = b;
  return p;
}

// The centre of a launcher-screen control in window pixels of a 540x960
// window, from the shipped launcher scene.
glm::vec2 LauncherControlCentre(const std::string& path) {
  std::ifstream in(std::string(FIRESTATION_PACKAGE_DIR) + "/Launcher.scene");
  std::stringstream ss;
  ss << in.rdbuf();
  std::string error;
  auto scene = engine::SceneAsset::Parse(ss.str(), &error);
  EXPECT_TRUE(scene) << error;
  engine::World::Reset();
  engine::World::Get().scenes().LoadScene(*scene);
  auto control = engine::World::Get().Find("Canvas/ResCheck/" + path);
  EXPECT_TRUE(control) << path;
  const glm::vec2 canvas = control->GetComponent<engine::ui::RectTransform>()->CanvasRect().center();
  engine::World::Reset();
  return engine::FitCanvas({750, 1334}, {540, 960}).CanvasToWindow(canvas);
}

// The centre of a HUD control (a child of the "MainUI" template under the
// persistent canvas's "UI" point) in window pixels of a 540x960 window.
glm::vec2 HudControlCentre(const std::string& path) {
  std::ifstream in(std::string(FIRESTATION_SOURCE_DIR) + "/content/ui/MainUI.prefab");
  std::stringstream ss;
  ss << in.rdbuf();
  std::string error;
  auto hud = engine::ObjectTemplate::Parse(ss.str(), &error);
  EXPECT_TRUE(hud) << error;
  LauncherControlCentre("PolicyPop/ButtonOK");  // checks the scene parses
  std::ifstream sceneIn(std::string(FIRESTATION_PACKAGE_DIR) + "/Launcher.scene");
  std::stringstream scene;
  scene << sceneIn.rdbuf();
  engine::World::Reset();
  engine::World::Get().scenes().LoadScene(*engine::SceneAsset::Parse(scene.str(), &error));
  auto ui = engine::World::Get().Find("AlwaysGameObject/Canvas_AlwaysUI/UI");
  auto root = engine::Instantiate(*hud, ui);
  auto control = root->Find(path);
  EXPECT_TRUE(control) << path;
  const glm::vec2 canvas = control->GetComponent<engine::ui::RectTransform>()->CanvasRect().center();
  engine::World::Reset();
  return engine::FitCanvas({750, 1334}, {540, 960}).CanvasToWindow(canvas);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

TEST(Window, ShowsTheLauncherScreenAtTheWindowSize) {
  if (!HaveDisplayTools()) GTEST_SKIP() << "xvfb-run or xdotool missing";
  TempDir dir;
  const std::string shot = dir.str() + "shot.png";
  ASSERT_EQ(UnderXvfb(std::string(FIRESTATION_BINARY) + " --data-dir " + dir.str() + "data --screenshot " + shot +
                      " --after 1.5"),
            0);
  SDL_Surface* s = IMG_Load(shot.c_str());
  ASSERT_NE(s, nullptr) << IMG_GetError();
  EXPECT_EQ(s->w, 540);
  EXPECT_EQ(s->h, 960);
  // The privacy popup is drawn: its panel is light, the backdrop is not.
  const Pixel panel = At(s, 270, 320);
  const Pixel corner = At(s, 5, 5);
  EXPECT_GT(panel.r + panel.g + panel.b, 600);
  EXPECT_LT(corner.r + corner.g + corner.b, 400);
  SDL_FreeSurface(s);
}

TEST(Window, AClickOnAgreeReachesTheButtonAndTheGameStarts) {
  if (!HaveDisplayTools()) GTEST_SKIP() << "xvfb-run or xdotool missing";
  TempDir dir;
  const glm::vec2 agree = LauncherControlCentre("PolicyPop/ButtonOK");
  const std::string data = dir.str() + "data";
  std::ostringstream line;
  line << FIRESTATION_BINARY << " --data-dir " << data << " --seconds 8 & "
       << "w=$(xdotool search --sync --class firestation | head -n 1); sleep 2; "
       << "xdotool mousemove --window $w " << static_cast<int>(agree.x) << " " << static_cast<int>(agree.y)
       << " click 1; wait $!";
  ASSERT_EQ(UnderXvfb(line.str()), 0);
  std::ifstream local(data + "/LocalResVersion.data");
  std::stringstream ss;
  ss << local.rdbuf();
  EXPECT_NE(ss.str().find("AgreePrivacy=1"), std::string::npos) << ss.str();
}

TEST(Window, TheHudAndTheCurrencyBarAreDrawnAndAHudButtonAnswersAClick) {
  if (!HaveDisplayTools()) GTEST_SKIP() << "xvfb-run or xdotool missing";
  TempDir dir;
  const std::string data = dir.str() + "data";
  const std::string shot = dir.str() + "shot.png";
  const glm::vec2 task = HudControlCentre("Right/Btn_Task");
  // A player past the tutorial, so its overlay does not take the click.
  std::filesystem::create_directories(data);
  ASSERT_TRUE(engine::Preferences::Open(data + "/prefs.sqlite"));
  StateStorage::SaveData<bool>("18888GuideState", true);
  engine::Preferences::Close();
  std::ostringstream line;
  line << FIRESTATION_BINARY << " --agree-privacy --data-dir " << data << " --screenshot " << shot
       << " --after 8 & w=$(xdotool search --sync --class firestation | head -n 1); "
       // The hand-over to the game, then a moment for the map to come up.
       << "for i in $(seq 100); do grep -q \"GameMain InitApplication\" " << data
       << "/TessalyLog.data 2>/dev/null && break; sleep 0.2; done; sleep 2; "
       << "xdotool mousemove --window $w " << static_cast<int>(task.x) << " " << static_cast<int>(task.y)
       << " click 1; wait $!";
  ASSERT_EQ(UnderXvfb(line.str()), 0);
  SDL_Surface* s = IMG_Load(shot.c_str());
  ASSERT_NE(s, nullptr) << IMG_GetError();
  // The currency bar's coin icon (top left) and the task button are drawn.
  const Pixel coin = At(s, 24, 26);
  EXPECT_GT(coin.r, 140) << "coin icon";  // gold: much red and green, little blue
  EXPECT_GT(coin.g, 100) << "coin icon";
  EXPECT_LT(coin.b + 60, coin.r) << "coin icon";
  const Pixel button = At(s, static_cast<int>(task.x), static_cast<int>(task.y));
  const Pixel ground = At(s, 270, 200);
  EXPECT_NE(button.r + button.g * 3 + button.b * 7, ground.r + ground.g * 3 + ground.b * 7) << "task button";
  SDL_FreeSurface(s);
  // The task button's listener asked for the task list.
  EXPECT_NE(ReadFile(data + "/TessalyLog.data").find("TaskPop"), std::string::npos);
}

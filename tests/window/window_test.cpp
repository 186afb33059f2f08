// The real program in a window under a virtual X display: what a player
// sees, and a click that reaches a control's listener.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>

#include "core/data_folder_lock.h"
#include "core/state_storage.h"
#include "data/date_text.h"
#include "engine/assets/asset_bundle.h"
#include "engine/graphics/letterbox.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/world.h"
#include "engine/scene_loader/scene_manager.h"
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
  engine::SceneManager::Get().LoadScene(*scene);
  auto control = engine::World::Get().Find("Canvas/ResCheck/" + path);
  EXPECT_TRUE(control) << path;
  const glm::vec2 canvas = control.GetComponent<engine::ui::RectTransform>()->CanvasRect().center();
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
  engine::SceneManager::Get().LoadScene(*engine::SceneAsset::Parse(scene.str(), &error));
  auto ui = engine::World::Get().Find("AlwaysGameObject/Canvas_AlwaysUI/UI");
  auto root = engine::Instantiate(*hud, ui);
  auto control = root.Find(path);
  EXPECT_TRUE(control) << path;
  const glm::vec2 canvas = control.GetComponent<engine::ui::RectTransform>()->CanvasRect().center();
  engine::World::Reset();
  return engine::FitCanvas({750, 1334}, {540, 960}).CanvasToWindow(canvas);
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
  // Today's login reward is taken: no popup over the HUD.
  StateStorage::SaveData<std::string>("__LogineReward__18888", datetext::MidnightText(DateTime::Now()) + "|1");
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
  // The currency bar's coin icon (top left) is drawn, dimmed under the task
  // list's backdrop: gold, much red and green, little blue.
  const Pixel coin = At(s, 24, 26);
  EXPECT_GT(coin.r, coin.b + 40) << "coin icon";
  EXPECT_GT(coin.g, coin.b + 25) << "coin icon";
  // The task button's listener opened the task list: its light sheet covers
  // the middle of the station.
  const Pixel sheet = At(s, 270, 600);
  EXPECT_GT(sheet.r + sheet.g + sheet.b, 600) << "task list sheet";
  SDL_FreeSurface(s);
}

TEST(Window, TheStationShowsItsCharacters) {
  if (!HaveDisplayTools()) GTEST_SKIP() << "xvfb-run or xdotool missing";
  // The firemen's pictures as the build made them (icon or drawn recipe):
  // their most common opaque colours are what to look for on screen.
  auto bundle = engine::AssetBundle::LoadFromFile(std::string(FIRESTATION_PACKAGE_DIR) + "/bundles/ui.resource");
  ASSERT_TRUE(bundle);
  std::vector<Pixel> looks;
  for (const char* name : {"Fireman_A_Normal.png", "Fireman_B_Normal.png"}) {
    auto bytes = bundle->LoadBytes(name);
    ASSERT_TRUE(bytes) << name;
    SDL_Surface* raw = IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
    ASSERT_NE(raw, nullptr) << name;
    SDL_Surface* pic = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    std::map<std::tuple<int, int, int>, int> counts;
    for (int y = 0; y < pic->h; ++y)
      for (int x = 0; x < pic->w; ++x) {
        const auto* p = static_cast<const Uint8*>(pic->pixels) + y * pic->pitch + x * 4;
        if (p[3] == 255) counts[{p[0], p[1], p[2]}]++;
      }
    SDL_FreeSurface(pic);
    auto best = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; });
    ASSERT_NE(best, counts.end());
    looks.push_back({std::get<0>(best->first), std::get<1>(best->first), std::get<2>(best->first)});
  }
  TempDir dir;
  const std::string data = dir.str() + "data";
  const std::string shot = dir.str() + "shot.png";
  std::filesystem::create_directories(data);
  ASSERT_TRUE(engine::Preferences::Open(data + "/prefs.sqlite"));
  StateStorage::SaveData<bool>("18888GuideState", true);
  engine::Preferences::Close();
  std::ostringstream line;
  line << FIRESTATION_BINARY << " --agree-privacy --data-dir " << data << " --screenshot " << shot << " --after 12";
  ASSERT_EQ(UnderXvfb(line.str()), 0);
  SDL_Surface* s = IMG_Load(shot.c_str());
  ASSERT_NE(s, nullptr) << IMG_GetError();
  auto near = [](const Pixel& p, const Pixel& q) {
    return std::abs(p.r - q.r) <= 10 && std::abs(p.g - q.g) <= 10 && std::abs(p.b - q.b) <= 10;
  };
  // Where nothing but the station is drawn: the same colours elsewhere
  // (a room, the HUD) are counted in a shot without characters.
  int fireman = 0;
  for (int y = 100; y < 700; ++y)
    for (int x = 0; x < s->w; ++x) {
      const Pixel p = At(s, x, y);
      if (near(p, looks[0]) || near(p, looks[1])) ++fireman;
    }
  SDL_FreeSurface(s);
  EXPECT_GT(fireman, 60) << "no fireman drawn";
}

// A start that stops before the game (here: another program holds the data
// folder) says why in a window, and its button quits.
TEST(Window, AStartThatCannotPlayShowsItsReasonAndQuitsOnTheButton) {
  if (!HaveDisplayTools()) GTEST_SKIP() << "xvfb-run or xdotool missing";
  TempDir dir;
  const std::string data = dir.str() + "data";
  std::filesystem::create_directories(data);
  std::string why;
  ASSERT_TRUE(LockDataFolder(data, why)) << why;  // this test is the other program
  const std::string shot = dir.str() + "shot.png";
  EXPECT_EQ(UnderXvfb(std::string(FIRESTATION_BINARY) + " --data-dir " + data + " --screenshot " + shot +
                      " --after 1; test $? -eq 1"),
            0);
  SDL_Surface* s = IMG_Load(shot.c_str());
  ASSERT_NE(s, nullptr) << IMG_GetError();
  const Pixel box = At(s, 60, 300), button = At(s, 200, 640), backdrop = At(s, 5, 5);
  EXPECT_GT(box.b, backdrop.b + 20) << "the message box is drawn";
  EXPECT_GT(button.r, 150);
  EXPECT_LT(button.g, 100);
  // The window's text: the reason, with the game's name for it.
  bool text = false;
  for (int y = 380; y < 600 && !text; y += 2)
    for (int x = 40; x < 500 && !text; x += 2) text = At(s, x, y).r > 200 && At(s, x, y).g > 200;
  EXPECT_TRUE(text) << "the reason is written in the box";
  SDL_FreeSurface(s);

  std::ostringstream line;
  line << "timeout 30 " << FIRESTATION_BINARY << " --data-dir " << data << " & "
       << "w=$(xdotool search --sync --class firestation | head -n 1); sleep 1; "
       << "xdotool mousemove --window $w 270 652 click 1; wait $!; test $? -eq 1";
  EXPECT_EQ(UnderXvfb(line.str()), 0) << "the quit button ends the program (not the time-out)";
  UnlockDataFolder();
}

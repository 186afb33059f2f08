// What a new player sees in the real window under a virtual display: every
// side button of the HUD has a picture and a label, and a furniture upgrade
// shows on the map. The station is prepared by playing it headless in this
// process first, in the data folder the program then starts from.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "activities/fire_raid_ui.h"
#include "core/game_main.h"
#include "engine/camera/camera.h"
#include "engine/graphics/letterbox.h"
#include "engine/screen/screen.h"
#include "screens/game_event_controller.h"
#include "support/booted_station_fixture.h"
#include "screens/building_ui.h"
#include "screens/card_ui.h"
#include "screens/shop_ui.h"
#include "simulation/card_box_action.h"
#include "simulation/raid_daily_reset.h"
#include "ui/widget_access.h"
#include "ui/main_ui.h"

namespace {

constexpr int kWindowW = 540, kWindowH = 960;

bool HaveDisplayTools() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

struct Shot {
  SDL_Surface* s = nullptr;
  ~Shot() {
    if (s) SDL_FreeSurface(s);
  }
  float Luma(int x, int y) const {
    const glm::vec3 c = Rgb(x, y);
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  }
  glm::vec3 Rgb(int x, int y) const {
    x = std::clamp(x, 0, s->w - 1);
    y = std::clamp(y, 0, s->h - 1);
    Uint32 v = 0;
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    std::memcpy(&v, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    Uint8 r, g, b;
    SDL_GetRGB(v, s->format, &r, &g, &b);
    return {r, g, b};
  }
};

struct WindowRect {
  int x0, y0, x1, y1;  // window pixels, y down
};

class NewPlayerWindow : public StationFixture {
 protected:
  // Buys steps of the lounge's sofa through its building panel and saves.
  void BuySofaSteps(int steps) {
    CBaseUI::CurGameEventController->OnBuildingClickEvent(104, 0, {});
    StepSeconds(0.5f);
    auto* panel = PanelOf<CBuildingUI>(GameUIEnum::BuildingUI);
    Click(panel->TileOf(4100), "");
    for (int i = 0; i < steps; ++i)
      Click(panel->GetRootMainUI(), "Bg/BuildingContent/ObjInfo/btn_build/Button_build");
    panel->CloseUI();
    StepSeconds(0.5f);
    Map().SaveMapData();
  }
  // Where the sofa is seen once the map has come up afresh, in window pixels.
  glm::vec2 SofaOnScreen() {
    EXPECT_TRUE(Restart());
    EXPECT_TRUE(StepUntil([&] { return InGame(); }));
    StepSeconds(2.0f);
    return WorldToWindow(Item(104, 4100)->ParentRootTransform.Get()->position());
  }
  void PrepareStation() {
    BootIntoGame();
    FinishTutorial();
    Player().AddCompleteGuideID(1000);
    // Today's login reward is taken: no popup over the HUD at the next start.
    CPlayerController::GetInstance().SaveLoginRewardData();
    StepSeconds(0.5f);
  }
  // A control's rectangle in window pixels (the root itself for an empty path).
  static WindowRect RectOf(engine::ObjectHandle root, const std::string& path) {
    auto control = !root ? engine::ObjectHandle{} : path.empty() ? root : root.Find(path);
    EXPECT_TRUE(control) << path;
    if (!control) return {0, 0, 1, 1};
    const auto r = control.GetComponent<engine::ui::RectTransform>()->CanvasRect();
    const auto fit = engine::FitCanvas({750, 1334}, {kWindowW, kWindowH});
    const glm::vec2 a = fit.CanvasToWindow({r.xMin(), r.yMax()}), b = fit.CanvasToWindow({r.xMax(), r.yMin()});
    return {static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x), static_cast<int>(b.y)};
  }
  WindowRect HudRect(const std::string& path) {
    return RectOf(PanelOf<CMainUI>(GameUIEnum::MainUI)->GetRootMainUI(), path);
  }
  // Where the player sees a point of the world, in window pixels.
  static glm::vec2 WorldToWindow(glm::vec3 world) {
    auto* cam = GameMain::MainCamera().GetComponent<engine::Camera>();
    const glm::vec3 v = cam->WorldToViewportPoint(world);
    const glm::vec2 canvas(v.x * 750.0f, v.y * 1334.0f);
    return engine::FitCanvas({750, 1334}, {kWindowW, kWindowH}).CanvasToWindow(canvas);
  }
  // Starts the program on the prepared data folder and loads its screenshot.
  // `taps` are clicked in order once the game has started, a second apart.
  bool Screenshot(Shot& shot, float after, const std::vector<glm::ivec2>& taps = {}) {
    const std::string data = data_.str();
    const std::string file = data + "/looks.png";
    ShutdownGame();
    const std::string first = std::to_string(200 + ::getpid() % 700);
    // No leak check of the windowed program in a sanitizer build: see window_test.cpp.
    std::string run = std::string(FIRESTATION_BINARY) + " --agree-privacy --data-dir " + data + " --screenshot " + file +
                      " --after " + std::to_string(after);
    if (!taps.empty()) {
      run += " & w=$(xdotool search --sync --class firestation | head -n 1); for i in $(seq 100); do grep -q "
             "\"GameMain InitApplication\" " + data + "/TessalyLog.data 2>/dev/null && break; sleep 0.2; done; sleep 2";
      for (const glm::ivec2 t : taps)
        run += "; xdotool mousemove --window $w " + std::to_string(t.x) + " " + std::to_string(t.y) + " click 1; sleep 1";
      run += "; wait $!";
    }
    const std::string cmd = "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" xvfb-run -a -n " + first +
                            " -s '-screen 0 1024x1280x24' sh -c '" + run + "' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return false;
    shot.s = IMG_Load(file.c_str());
    return shot.s && shot.s->w == kWindowW && shot.s->h == kWindowH;
  }
};

float Spread(const Shot& shot, const WindowRect& r) {
  double sum = 0, sq = 0;
  int n = 0;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) {
      const float l = shot.Luma(x, y);
      sum += l;
      sq += l * l;
      ++n;
    }
  const double mean = sum / n;
  return static_cast<float>(std::sqrt(std::max(0.0, sq / n - mean * mean)));
}

float MeanDifference(const Shot& a, const WindowRect& ra, const Shot& b, const WindowRect& rb) {
  double sum = 0;
  int n = 0;
  for (int y = 0; y < ra.y1 - ra.y0; ++y)
    for (int x = 0; x < ra.x1 - ra.x0; ++x) {
      sum += std::abs(a.Luma(ra.x0 + x, ra.y0 + y) - b.Luma(rb.x0 + x, rb.y0 + y));
      ++n;
    }
  return n ? static_cast<float>(sum / n) : 0.0f;
}

TEST_F(NewPlayerWindow, EverySideButtonOfTheHudHasAPictureAndALabel) {
  if (!HaveDisplayTools()) GTEST_SKIP() << "xvfb-run missing";
  PrepareStation();
  struct Button {
    const char* picture;
    const char* label;
  };
  const Button buttons[] = {
      {"Top/Right/Setting/Button", "Top/Right/Setting/Label"}, {"Top/Right/Map/Button", "Top/Right/Map/Label"},
      {"Top/Right/Login/Button", "Top/Right/Login/Label"},     {"Right/Btn_Task", "Right/Btn_Task/Label"},
      {"Right/Btn_Card", "Right/Btn_Card/Label"},              {"Right/Btn_Raid", "Right/Btn_Raid/Label"},
      {"Right/Btn_Mail", "Right/Btn_Mail/Label"},              {"Button_turntable", "Button_turntable/Label"},
      {"Button_Answer/Btn_Image", "Button_Answer/Label"},
  };
  std::vector<std::pair<WindowRect, WindowRect>> rects;
  for (const Button& b : buttons) rects.emplace_back(HudRect(b.picture), HudRect(b.label));
  Shot shot;
  ASSERT_TRUE(Screenshot(shot, 8));
  for (std::size_t i = 0; i < rects.size(); ++i) {
    SCOPED_TRACE(buttons[i].picture);
    const auto& [pic, label] = rects[i];
    // The picture: its upper part (above the label) is no flat square and
    // stands out from what lies beside it.
    const WindowRect upper{pic.x0 + 4, pic.y0 + 4, pic.x1 - 4, label.y0};
    EXPECT_GT(Spread(shot, upper), 18.0f) << "a flat picture";
    const int w = upper.x1 - upper.x0;
    const bool leftSide = pic.x0 < kWindowW / 2;
    const WindowRect beside{upper.x0 + (leftSide ? w + 8 : -w - 8), upper.y0, upper.x1 + (leftSide ? w + 8 : -w - 8),
                            upper.y1};
    EXPECT_GT(MeanDifference(shot, upper, shot, beside), 15.0f) << "the picture blends into its background";
    // The label: light letters on a dark plate.
    int light = 0, dark = 0, all = 0;
    for (int y = label.y0 + 2; y < label.y1 - 2; ++y)
      for (int x = label.x0 + 4; x < label.x1 - 4; ++x) {
        const float l = shot.Luma(x, y);
        light += l > 190;
        dark += l < 90;
        ++all;
      }
    EXPECT_GT(light, all / 20) << "no letters";
    EXPECT_GT(dark, all / 3) << "no plate";
  }
}

TEST_F(NewPlayerWindow, AFurnitureUpgradeShowsOnTheMap) {
  if (!HaveDisplayTools()) GTEST_SKIP() << "xvfb-run missing";
  // The sofa at level 1, then, in the same station, at level 2.
  BootIntoGame();
  FinishTutorial();
  Player().AddCompleteGuideID(1000);
  CPlayerController::GetInstance().SaveLoginRewardData();  // no login popup over the sofa
  BuySofaSteps(1);
  ASSERT_EQ(Item(104, 4100)->CurLevel, 1);
  const glm::vec2 at = SofaOnScreen();
  Shot before;
  ASSERT_TRUE(Screenshot(before, 8));

  ASSERT_TRUE(Boot());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  BuySofaSteps(3);
  ASSERT_EQ(Item(104, 4100)->CurLevel, 2);
  EXPECT_LT(glm::distance(SofaOnScreen(), at), 1.0f);
  Shot after;
  ASSERT_TRUE(Screenshot(after, 8));

  // Pixels around the sofa that changed clearly between the two pictures.
  int changed = 0;
  for (int y = static_cast<int>(at.y) - 30; y < static_cast<int>(at.y) + 20; ++y)
    for (int x = static_cast<int>(at.x) - 30; x < static_cast<int>(at.x) + 30; ++x)
      changed += std::abs(before.Luma(x, y) - after.Luma(x, y)) > 20.0f;
  EXPECT_GT(changed, 60) << "the sofa looks the same at level 2";
}

// The free card box taken: through its wait its button is off and drawn
// grey, not in the yellow of a button that acts.
TEST_F(NewPlayerWindow, TheFreeBoxButtonLooksOffWhileTheBoxWaits) {
  if (!HaveDisplayTools() || std::system("command -v xdotool >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "xvfb-run or xdotool missing";
  PrepareStation();
  OpenTheHudFeatures();
  auto* shop = PanelOf<CShopUI>(GameUIEnum::ShopUI);
  shop->ShowUI(true);
  StepSeconds(0.5f);
  Click(shop->GetRootMainUI().Find("BG"), "Content/Box_Free/Button_Adv");
  ASSERT_GT(CardBoxState::Load(Player().PlayerID()).FreeBoxGetTime, CardBoxNow());
  CGameUIManager::GetInstance().DestoryGameUIOjbect(GameUIEnum::ShopUI);
  StepSeconds(0.5f);
  // Where the player's taps land: the HUD's card button, then the
  // collection's button to the shop; and where the shop's buttons show.
  const WindowRect card = HudRect("Right/Btn_Card");
  auto* collection = PanelOf<CCardUI>(GameUIEnum::CardUI);
  collection->ShowUI(true);
  StepSeconds(0.5f);
  const WindowRect toShop = RectOf(collection->GetRootMainUI(), "BG/Button_GetCard");
  CGameUIManager::GetInstance().DestoryGameUIOjbect(GameUIEnum::CardUI);
  shop = PanelOf<CShopUI>(GameUIEnum::ShopUI);
  shop->ShowUI(true);
  StepSeconds(0.5f);
  const WindowRect free = RectOf(shop->GetRootMainUI(), "BG/Content/Box_Free/Button_Adv");
  const WindowRect diamond = RectOf(shop->GetRootMainUI(), "BG/Content/Box_Common/Button_Diamond");
  EXPECT_FALSE(WidgetInteractable(shop->GetRootMainUI().Find("BG").Find("Content/Box_Free/Button_Adv")));
  auto centre = [](const WindowRect& r) { return glm::ivec2((r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2); };
  Shot shot;
  ASSERT_TRUE(Screenshot(shot, 12, {centre(card), centre(toShop)}));
  // The button's top band, above its label.
  auto mean = [&](const WindowRect& r) {
    glm::vec3 sum(0.0f);
    int n = 0;
    for (int y = r.y0 + 2; y < r.y0 + 6; ++y)
      for (int x = r.x0 + 12; x < r.x1 - 12; ++x, ++n) sum += shot.Rgb(x, y);
    return sum / static_cast<float>(std::max(n, 1));
  };
  const glm::vec3 waiting = mean(free), acting = mean(diamond);
  EXPECT_GT(acting.r - acting.b, 100.0f) << "the shop is not on screen: no yellow diamond button";
  EXPECT_LT(std::max({waiting.r, waiting.g, waiting.b}) - std::min({waiting.r, waiting.g, waiting.b}), 25.0f)
      << "the waiting free box's button is not grey: " << waiting.r << " " << waiting.g << " " << waiting.b;
}

// The raid squad's stage: two picked firefighters stand on it whole, each
// with a lit front and a shaded side, as the station shows its models.
TEST_F(NewPlayerWindow, TheRaidSquadStandsLitOnItsStage) {
  if (!HaveDisplayTools() || std::system("command -v xdotool >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "xvfb-run or xdotool missing";
  PrepareStation();
  OpenTheHudFeatures();
  ComputeRaidResetTime();
  for (std::uint8_t id : {1, 2}) Player().GetCardDic()[id] = RoleCardData(id, 1, 0, 5);
  Player().SaveRoleCardData();
  StepSeconds(0.5f);
  // Where the taps land: the HUD's raid button, the first level, two cards.
  auto centre = [](const WindowRect& r) { return glm::ivec2((r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2); };
  std::vector<glm::ivec2> taps{centre(HudRect("Right/Btn_Raid"))};
  auto* raid = PanelOf<CFireRaidUI>(GameUIEnum::FireRaidUI);
  raid->ShowUI(true);
  StepSeconds(1.0f);
  ASSERT_FALSE(raid->GetLevelItems().empty());
  taps.push_back(centre(RectOf(raid->GetLevelItems()[0], "")));
  Click(raid->GetLevelItems()[0], "");
  engine::ObjectHandle popup = raid->GetRaidHeroSelectUI();
  ASSERT_TRUE(popup);
  for (int id : {1, 2})
    taps.push_back(centre(RectOf(popup, "FireFightContent/Viewport/Content/" + std::to_string(id) + "/Image_IconBG")));
  const WindowRect stage = RectOf(popup, "Stage");
  CGameUIManager::GetInstance().DestoryGameUIOjbect(GameUIEnum::FireRaidUI);
  StepSeconds(0.5f);
  Shot shot;
  ASSERT_TRUE(Screenshot(shot, 14, taps));
  // The common firefighter's grey-blue suit, at any light.
  const glm::vec3 suit = glm::normalize(glm::vec3(0.55f, 0.6f, 0.7f));
  int lit = 0, shaded = 0;
  for (int y = stage.y0 + 2; y < stage.y1 - 2; ++y)
    for (int x = stage.x0 + 2; x < stage.x1 - 2; ++x) {
      const glm::vec3 c = shot.Rgb(x, y);
      if (glm::length(c) < 1.0f || glm::dot(glm::normalize(c), suit) < 0.998f) continue;
      const float light = c.r / (0.55f * 255.0f);
      lit += light > 0.72f;
      shaded += light > 0.4f && light < 0.68f;
    }
  EXPECT_GT(lit, 150) << "no lit suit on the stage";
  EXPECT_GT(shaded, 80) << "the suits show no shaded side: they look flat";
}

}  // namespace

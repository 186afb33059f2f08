/*
 * Runs the booted game in an SDL window: each pass pumps events, steps the world by a fixed 1/30
 * s, draws, writes requested captures and presents. Pointer and wheel positions are turned from
 * window pixels into canvas points and queued for the engine, except pointer events during an ad,
 * which stay with the overlay. Drawing and input use the same canvas fit, so a click lands on what
 * is seen there. A second, simpler loop shows why a start failed, without stepping the world. The
 * program enters through the extern "C" functions at the end.
 */
#include "app/window_frontend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "core/game_define.h"
#include "core/fps_shower.h"
#include "core/game_main.h"
#include "core/log_file.h"
#include "engine/camera/render_targets.h"
#include "engine/screen/screen.h"
#include "launcher/luancher.h"
#include "engine/camera/camera.h"
#include "engine/graphics/letterbox.h"
#include "engine/host/desktop_host.h"
#include "engine/host/host_bridge.h"
#include "engine/time/time.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/render/canvas_renderer.h"
#include "engine/render/sdl_audio.h"
#include "engine/render/sprite_cache.h"
#include "engine/render/text_renderer.h"
#include "engine/render/window.h"
#include "engine/capture/screen_capture.h"
#include "engine/render/world_renderer.h"
#include "engine/scene/world.h"
#include "services/asset_bundle_manager.h"

namespace {

// The sprite cache's loader. The bundle is looked up on each call instead of being held, so no
// pointer to it is kept between calls; without a bundle the answer is nullopt.
std::optional<std::string> UiSprite(const std::string& name) {
  const engine::AssetBundle* ui = AssetBundleManager::GetAssetBundle(GameDefine::UIAssetBundle);
  if (!ui) return std::nullopt;
  return ui->LoadBytes(name);
}

// Null when the installed host is of another kind or there is none, so callers test the result or
// first make sure that an ad is showing.
engine::host::DesktopHost* Desktop() {
  return dynamic_cast<engine::host::DesktopHost*>(engine::host::HostBridge::Get().host());
}

// The rewarded ad the desktop host plays: a dark overlay with the seconds
// left and a close button, which ends the ad early (no reward).
struct AdOverlay {
  static constexpr SDL_Rect kClose{620, 40, 100, 56};  // canvas units from the top-left

  static bool Showing() {
    auto* host = Desktop();
    return host && host->adPlaying();
  }
  // Both Draw and HitsClose take the rectangle from here, so the painted button and the clickable
  // one cannot drift apart. With offset (0, 0) and scale 0.5, kClose becomes {310, 20, 50, 28} in
  // window pixels.
  static SDL_FRect CloseButton(const engine::CanvasFit& fit) {
    const glm::vec2 tl = fit.offset + glm::vec2(kClose.x, kClose.y) * fit.scale;
    return {tl.x, tl.y, kClose.w * fit.scale, kClose.h * fit.scale};
  }
  static bool HitsClose(const engine::CanvasFit& fit, glm::vec2 px) {
    const SDL_FRect r = CloseButton(fit);
    return px.x >= r.x && px.x <= r.x + r.w && px.y >= r.y && px.y <= r.y + r.h;
  }
  static void Draw(SDL_Renderer* r, const engine::CanvasFit& fit, engine::render::TextRenderer& texts) {
    auto* host = Desktop();
    if (!host || !host->adPlaying()) return;
    const SDL_FRect area{fit.offset.x, fit.offset.y, engine::kReferenceCanvasSize.x * fit.scale, engine::kReferenceCanvasSize.y * fit.scale};
    SDL_SetRenderDrawColor(r, 0, 0, 0, 220);
    SDL_RenderFillRectF(r, &area);
    // Rounded up, so 4.2 seconds left reads 5 and 0 appears only once no time is left.
    const int left = static_cast<int>(std::ceil(host->AdSecondsLeft(engine::Time::unscaledTime())));
    auto label = [&](const std::string& text, int size, float cx, float cy) {
      // In a very small window the scaled size could be cut to 0: 28 at scale 0.03 is 0.84. One
      // pixel is the least asked for.
      auto tex = texts.Get(text, std::max(1, static_cast<int>(size * fit.scale)), 0);
      if (!tex.texture) return;
      SDL_FRect dst{cx - tex.width * 0.5f, cy - tex.height * 0.5f, static_cast<float>(tex.width),
                    static_cast<float>(tex.height)};
      SDL_RenderCopyF(r, tex.texture, nullptr, &dst);
    };
    label("广告播放中", 48, area.x + area.w * 0.5f, area.y + area.h * 0.45f);
    label(std::to_string(left), 72, area.x + area.w * 0.5f, area.y + area.h * 0.55f);
    const SDL_FRect close = CloseButton(fit);
    SDL_SetRenderDrawColor(r, 90, 90, 90, 255);
    SDL_RenderFillRectF(r, &close);
    label("关闭", 28, close.x + close.w * 0.5f, close.y + close.h * 0.5f);
  }
};

// The frame rate and the last log lines, drawn when the on-screen log
// switch is on.
void DrawDebugOverlays(SDL_Renderer* r, engine::render::TextRenderer& texts) {
  // Position and size are plain window pixels; the canvas fit is not applied, so these lines keep
  // their size when the window is resized.
  auto draw = [&](const std::string& text, int size, float x, float y, glm::vec4 c) {
    auto tex = texts.Get(text, size, 0);
    if (!tex.texture) return;
    // Colour parts run from 0 to 1 and are stretched to 0 to 255; the alpha part is not used.
    SDL_SetTextureColorMod(tex.texture, static_cast<Uint8>(c.r * 255), static_cast<Uint8>(c.g * 255),
                           static_cast<Uint8>(c.b * 255));
    SDL_FRect dst{x, y, static_cast<float>(tex.width), static_cast<float>(tex.height)};
    SDL_RenderCopyF(r, tex.texture, nullptr, &dst);
    // SDL keeps the tint on the texture itself. Setting it back to white stops a later draw of the
    // same texture from inheriting this colour.
    SDL_SetTextureColorMod(tex.texture, 255, 255, 255);
  };
  if (engine::Object* root = GameMain::PersistentRoot().Get())
    if (auto* fps = root->GetComponent<FpsShower>()) {
      const engine::Rect rect = FpsShower::LabelRect(static_cast<float>(engine::Screen::width()));
      draw(fps->LabelText(), FpsShower::FontSize, rect.x, rect.y, FpsShower::LabelColor);
    }
  float y = 60;
  for (const std::string& line : LogFile::OverlayLines()) {
    draw(line, 18, 8, y, glm::vec4(1.0f));
    y += 22;
  }
}

// Worked out afresh from the current drawable size on every call, so a resized window is right for
// the next frame and the next click without any cached state.
engine::CanvasFit Fit(const engine::render::Window& window) {
  const glm::ivec2 size = window.drawableSize();
  return engine::FitCanvas(engine::kReferenceCanvasSize, glm::vec2(size));
}

// Paints from back to front: world, canvases, debug lines, ad. The cameras that render into
// textures must run before DrawCanvases, which shows those textures, and the ad comes last so that
// it covers everything else.
void DrawFrame(engine::render::Window& window, engine::render::SpriteCache& sprites,
               engine::render::TextRenderer& texts) {
  SDL_Renderer* r = window.renderer();
  SDL_SetRenderDrawColor(r, 20, 24, 30, 255);
  SDL_RenderClear(r);
  const engine::CanvasFit fit = Fit(window);
  // The world fills the canvas area; the bars beside it stay dark.
  const SDL_Rect area{static_cast<int>(fit.offset.x), static_cast<int>(fit.offset.y),
                      static_cast<int>(engine::kReferenceCanvasSize.x * fit.scale), static_cast<int>(engine::kReferenceCanvasSize.y * fit.scale)};
  // The viewport moves the origin to the canvas area's corner and clips to it, so the world is
  // drawn without adding the offset. The fill with a null rectangle covers just this viewport.
  SDL_RenderSetViewport(r, &area);
  SDL_SetRenderDrawColor(r, 58, 92, 64, 255);
  SDL_RenderFillRect(r, nullptr);
  if (engine::Object* camObj = GameMain::MainCamera().Get())
    if (auto* cam = camObj->GetComponent<engine::Camera>()) {
      // The world is drawn under the renderer's scale. For texts the scale goes back to 1 and the
      // factor is passed as an argument instead, so it is not applied twice.
      SDL_RenderSetScale(r, fit.scale, fit.scale);
      engine::render::DrawWorld(r, *cam, [&](const std::string& n) { return sprites.Get(n); });
      SDL_RenderSetScale(r, 1.0f, 1.0f);
      engine::render::DrawWorldTexts(r, *cam, texts, fit.scale);
    }
  // Back to the whole window, because the canvases and the ad are placed with coordinates that
  // already include fit.offset.
  SDL_RenderSetViewport(r, nullptr);
  // Cameras that fill a texture a raw image shows (the raid view, the squad stage).
  for (const engine::RenderTargets::Target& t : engine::RenderTargets::Shown()) {
    // The texture has the size of the canvas area in window pixels, so the same scale fits it and
    // no offset is needed. If it cannot be had or selected, this camera is skipped for the frame.
    SDL_Texture* target = sprites.RenderTarget(t.name, area.w, area.h);
    if (!target || SDL_SetRenderTarget(r, target) != 0) continue;
    SDL_SetRenderDrawColor(r, 58, 92, 64, 255);
    SDL_RenderClear(r);
    SDL_RenderSetScale(r, fit.scale, fit.scale);
    engine::render::DrawWorld(r, *t.camera, [&](const std::string& n) { return sprites.Get(n); });
    SDL_RenderSetScale(r, 1.0f, 1.0f);
    engine::render::DrawWorldTexts(r, *t.camera, texts, fit.scale);
    // Null selects the window again; otherwise the canvases would be painted into this texture.
    SDL_SetRenderTarget(r, nullptr);
  }
  engine::render::DrawCanvases(r, fit, sprites, texts);
  if (Luancher::IsPrintLogOnScreen) DrawDebugOverlays(r, texts);
  AdOverlay::Draw(r, fit, texts);
}

// A capture asked for during a frame is written once that frame is drawn,
// before it is presented; the share waits for the file.
class WindowCapture final : public engine::ScreenCapture {
 public:
  // True means queued, not written: a failure shows up only later, in Serve. The area is copied
  // because the caller's pointer need not live until then.
  bool Capture(const std::string& path, const engine::Rect* area) override {
    pending_.push_back({path, area ? std::optional<engine::Rect>(*area) : std::nullopt});
    return true;
  }
  // Must run between DrawFrame and Present, since SDL does not promise the contents of the back
  // buffer after presenting. Requests are served in the order they came, then forgotten whether or
  // not the file was written.
  void Serve(engine::render::Window& window) {
    for (const Request& r : pending_) {
      if (!r.area) {
        window.SaveScreenshot(r.path);
        continue;
      }
      const engine::PixelRect px = engine::ClipToScreen(*r.area);
      const engine::CanvasFit fit = Fit(window);
      // Screen points have a bottom-left origin; window pixels a top-left one.
      const glm::vec2 tl = fit.CanvasToWindow({static_cast<float>(px.x), static_cast<float>(px.y + px.height)});
      const SDL_Rect rect{static_cast<int>(tl.x), static_cast<int>(tl.y), static_cast<int>(px.width * fit.scale),
                          static_cast<int>(px.height * fit.scale)};
      if (!window.SaveScreenshot(r.path, &rect)) engine::Log::Error("the shared picture cannot be written: " + r.path);
    }
    pending_.clear();
  }

 private:
  struct Request {
    std::string path;
    // Empty for the whole window.
    std::optional<engine::Rect> area;
  };
  std::vector<Request> pending_;
};

// Returns -1 before anything is installed when no window opens, so the caller can go on headless;
// 0 when the window is closed, the game quits or the time is up; for a screenshot run 0 or 1, by
// whether the file was written.
int RunWindow(const WindowOptions& options) {
  engine::render::Window window;
  if (!window.Open("消防站", 540, 960)) return -1;
  auto ownedCapture = std::make_unique<WindowCapture>();
  // Ownership moves to the engine on the next line; this plain pointer is for calling Serve and is
  // used only while the capture stays installed.
  WindowCapture* capture = ownedCapture.get();
  engine::InstallScreenCapture(std::move(ownedCapture));
  // Takes the capture out again on every return path. Locals are destroyed in reverse order, so
  // this happens while the window still exists.
  struct CaptureReset {
    ~CaptureReset() { engine::InstallScreenCapture(nullptr); }
  } captureReset;
  const engine::render::SdlAudio sound;  // sound while the window is open
  // Declared after the window, as is the text renderer, so both are destroyed before the window
  // whose renderer they were given.
  engine::render::SpriteCache sprites(window.renderer(), UiSprite);
  engine::render::TextRenderer texts(window.renderer());
  // The mouse is finger 0 and the wheel the pinch, in canvas points.
  window.onPointer = [&window](int phase, glm::vec2 px) {
    // While an ad plays it covers the game: only its close button answers.
    if (AdOverlay::Showing()) {
      // Phase 2 is the release, so the ad closes when the button is let go. Desktop() cannot be
      // null here, because Showing() has just found the host.
      if (phase == 2 && AdOverlay::HitsClose(Fit(window), px)) Desktop()->CloseAdEarly();
      return;
    }
    const glm::vec2 p = Fit(window).WindowToCanvas(px);
    if (phase == 0) engine::Input::QueuePointerDown(p);
    else if (phase == 1) engine::Input::QueuePointerMove(p);
    else engine::Input::QueuePointerUp(p);
  };
  window.onWheel = [&window](float delta, glm::vec2 px) {
    engine::Input::QueueScroll(Fit(window).WindowToCanvas(px), {0.0f, delta});
  };

  using Clock = std::chrono::steady_clock;
  // Each pass advances the game by this amount however long the pass took, so a slow machine slows
  // the game down instead of taking larger steps.
  constexpr float kFrame = 1.0f / 30.0f;
  const auto frameTime = std::chrono::duration<double>(kFrame);
  auto& world = engine::World::Get();
  double elapsed = 0;
  bool shot = false;
  // The next frame's due time. It grows by whole frames instead of being measured from the end of
  // each sleep, so small delays do not add up.
  auto next = Clock::now();
  while (true) {
    window.PumpEvents();
    if (window.closeRequested()) break;
    world.Step(kFrame);
    elapsed += kFrame;
    if (world.quitRequested()) break;
    DrawFrame(window, sprites, texts);
    capture->Serve(window);
    // Tested after drawing and before presenting, while the finished frame can still be read back.
    // With the default of 3 seconds this is at about the 90th frame.
    if (!options.screenshotPath.empty() && !shot && elapsed >= options.screenshotAfter) {
      shot = window.SaveScreenshot(options.screenshotPath);
      window.Present();
      return shot ? 0 : 1;
    }
    window.Present();
    if (options.seconds > 0 && elapsed >= options.seconds) break;
    next += std::chrono::duration_cast<Clock::duration>(frameTime);
    std::this_thread::sleep_until(next);
    // A short delay is made up by the next sleeps returning at once. After more than 250 ms the
    // schedule restarts from now; otherwise a stall of one second would be followed by some 30
    // frames run without a pause.
    if (Clock::now() - next > std::chrono::milliseconds(250)) next = Clock::now();
  }
  return 0;
}

// A start that stops before the game: the reason, and a button that quits.
int ShowStartProblem(const std::string& reason, const WindowOptions& options) {
  engine::render::Window window;
  if (!window.Open("消防站", 540, 960)) return -1;
  engine::render::TextRenderer texts(window.renderer());
  // In window pixels for the 540 by 960 layout: 170 plus half of 200 is 270, the middle of the
  // window, where the labels are centred too.
  const SDL_FRect quit{170, 620, 200, 64};
  bool quitPressed = false;
  window.onPointer = [&](int phase, glm::vec2 px) {
    // Compared without a canvas fit, because this screen is also drawn directly in window pixels.
    if (phase == 2 && px.x >= quit.x && px.x <= quit.x + quit.w && px.y >= quit.y && px.y <= quit.y + quit.h)
      quitPressed = true;
  };
  auto label = [&](const std::string& text, int size, float cx, float top) {
    auto tex = texts.Get(text, size, 460);
    if (!tex.texture) return;
    SDL_FRect dst{cx - tex.width * 0.5f, top, static_cast<float>(tex.width), static_cast<float>(tex.height)};
    SDL_RenderCopyF(window.renderer(), tex.texture, nullptr, &dst);
  };
  constexpr double kFrame = 1.0 / 30.0;
  double elapsed = 0;
  while (!quitPressed) {
    window.PumpEvents();
    if (window.closeRequested()) break;
    SDL_Renderer* r = window.renderer();
    SDL_SetRenderDrawColor(r, 20, 24, 30, 255);
    SDL_RenderClear(r);
    const SDL_FRect box{30, 280, 480, 440};
    SDL_SetRenderDrawColor(r, 52, 60, 74, 255);
    SDL_RenderFillRectF(r, &box);
    SDL_SetRenderDrawColor(r, 200, 60, 40, 255);
    SDL_RenderFillRectF(r, &quit);
    label("游戏无法启动", 36, 270, 310);
    label(reason, 22, 270, 380);
    label("退出", 30, 270, quit.y + 14);
    // Counts nominal frame time, not the clock, so the moment of the screenshot depends on the
    // number of frames drawn.
    elapsed += kFrame;
    if (!options.screenshotPath.empty() && elapsed >= options.screenshotAfter) {
      const bool shot = window.SaveScreenshot(options.screenshotPath);
      window.Present();
      return shot ? 0 : 1;
    }
    window.Present();
    std::this_thread::sleep_for(std::chrono::duration<double>(kFrame));
  }
  return 0;
}

}  // namespace

// The plain C name is what the loader looks up, and it casts the address to this exact signature,
// so both sides must change together. A null reason becomes an empty text, as std::string cannot
// be built from null; options must not be null.
extern "C" int FirestationShowStartProblem(const char* reason, const WindowOptions* options) {
  return ShowStartProblem(reason ? reason : "", *options);
}

extern "C" int FirestationWindowModuleVersion() { return kWindowModuleVersion; }

// The reference becomes a pointer only at this boundary; options must point to a live object for
// the whole run, since the loop reads it on every pass.
extern "C" int FirestationRunWindow(const WindowOptions* options) { return RunWindow(*options); }

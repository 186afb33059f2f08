#include "app/window_frontend.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "core/game_define.h"
#include "core/game_main.h"
#include "engine/camera/camera.h"
#include "engine/graphics/letterbox.h"
#include "engine/input/input.h"
#include "engine/render/canvas_renderer.h"
#include "engine/render/sdl_audio.h"
#include "engine/render/sprite_cache.h"
#include "engine/render/text_renderer.h"
#include "engine/render/window.h"
#include "engine/render/world_renderer.h"
#include "engine/scene/world.h"
#include "launcher/asset_bundle_manager.h"

namespace {

std::optional<std::string> UiSprite(const std::string& name) {
  const engine::AssetBundle* ui = AssetBundleManager::GetAssetBundle(GameDefine::UIAssetBundle);
  if (!ui) return std::nullopt;
  return ui->LoadBytes(name);
}

engine::CanvasFit Fit(const engine::render::Window& window) {
  const glm::ivec2 size = window.drawableSize();
  return engine::FitCanvas({750.0f, 1334.0f}, glm::vec2(size));
}

void DrawFrame(engine::render::Window& window, engine::render::SpriteCache& sprites,
               engine::render::TextRenderer& texts) {
  SDL_Renderer* r = window.renderer();
  SDL_SetRenderDrawColor(r, 20, 24, 30, 255);
  SDL_RenderClear(r);
  const engine::CanvasFit fit = Fit(window);
  // The world fills the canvas area; the bars beside it stay dark.
  const SDL_Rect area{static_cast<int>(fit.offset.x), static_cast<int>(fit.offset.y),
                      static_cast<int>(750.0f * fit.scale), static_cast<int>(1334.0f * fit.scale)};
  SDL_RenderSetViewport(r, &area);
  SDL_SetRenderDrawColor(r, 58, 92, 64, 255);
  SDL_RenderFillRect(r, nullptr);
  if (engine::Object* camObj = GameMain::MainCamera().Get())
    if (auto* cam = camObj->GetComponent<engine::Camera>())
      engine::render::DrawWorld(r, *cam, [&](const std::string& n) { return sprites.Get(n); });
  SDL_RenderSetViewport(r, nullptr);
  engine::render::DrawCanvases(r, fit, sprites, texts);
}

}  // namespace

int RunWindow(const WindowOptions& options) {
  engine::render::Window window;
  if (!window.Open("消防站", 540, 960)) return -1;
  const engine::render::SdlAudio sound;  // sound while the window is open
  engine::render::SpriteCache sprites(window.renderer(), UiSprite);
  engine::render::TextRenderer texts(window.renderer());
  // The mouse is finger 0 and the wheel the pinch, in canvas points.
  window.onPointer = [&window](int phase, glm::vec2 px) {
    const glm::vec2 p = Fit(window).WindowToCanvas(px);
    if (phase == 0) engine::Input::QueuePointerDown(p);
    else if (phase == 1) engine::Input::QueuePointerMove(p);
    else engine::Input::QueuePointerUp(p);
  };
  window.onWheel = [&window](float delta, glm::vec2 px) {
    engine::Input::QueueScroll(Fit(window).WindowToCanvas(px), {0.0f, delta});
  };

  using Clock = std::chrono::steady_clock;
  constexpr float kFrame = 1.0f / 30.0f;
  const auto frameTime = std::chrono::duration<double>(kFrame);
  auto& world = engine::World::Get();
  double elapsed = 0;
  bool shot = false;
  auto next = Clock::now();
  while (true) {
    window.PumpEvents();
    if (window.closeRequested()) break;
    world.Step(kFrame);
    elapsed += kFrame;
    if (world.quitRequested()) break;
    DrawFrame(window, sprites, texts);
    if (!options.screenshotPath.empty() && !shot && elapsed >= options.screenshotAfter) {
      shot = window.SaveScreenshot(options.screenshotPath);
      window.Present();
      return shot ? 0 : 1;
    }
    window.Present();
    if (options.seconds > 0 && elapsed >= options.seconds) break;
    next += std::chrono::duration_cast<Clock::duration>(frameTime);
    std::this_thread::sleep_until(next);
    if (Clock::now() - next > std::chrono::milliseconds(250)) next = Clock::now();
  }
  return 0;
}

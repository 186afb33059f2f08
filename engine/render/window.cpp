/*
 * Owns the SDL window and its renderer, and turns SDL events into engine input, pause changes and
 * pointer callbacks. Open must succeed before anything can be drawn; after that a frame is
 * PumpEvents, drawing, then Present. PumpEvents empties the whole event queue and runs the
 * callbacks synchronously, so they see events in the order SDL delivered them.
 */
#include "engine/render/window.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/scene/world.h"

namespace engine::render {

// The renderer goes first because it draws into the window.
Window::~Window() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (window_ || renderer_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::Open(const std::string& title, int width, int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Warning(std::string("no display for the window: ") + SDL_GetError());
    return false;
  }
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    Log::Warning(std::string("the window cannot be made: ") + SDL_GetError());
    // With `window_` null the destructor skips its own quit, so the video subsystem is released
    // here.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  // Falls back to software drawing where no accelerated renderer can be made.
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    Log::Warning(std::string("no renderer for the window: ") + SDL_GetError());
    // The window stays set here, so the destructor destroys it and quits the video subsystem.
    return false;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  return true;
}

glm::ivec2 Window::drawableSize() const {
  int w = 0, h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {w, h};
}

void Window::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        closeRequested_ = true;
        break;
      case SDL_KEYDOWN:
        // Key repeats are dropped, so holding Escape queues a single press.
        if (e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat) Input::QueueKey(Key::Escape, true);
        break;
      case SDL_KEYUP:
        if (e.key.keysym.sym == SDLK_ESCAPE) Input::QueueKey(Key::Escape, false);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
          // Remembers the press so that moves count only during a drag, and a release only after a
          // press seen here. A click with one move gives phases 0, 1, 2; moving without a press
          // gives nothing.
          mouseDown_ = true;
          if (onPointer) onPointer(0, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        }
        break;
      case SDL_MOUSEMOTION:
        if (mouseDown_ && onPointer) onPointer(1, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
          mouseDown_ = false;
          if (onPointer) onPointer(2, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        }
        break;
      case SDL_MOUSEWHEEL: {
        int x = 0, y = 0;
        // The pointer position is queried separately and passed along with the wheel's vertical
        // movement.
        SDL_GetMouseState(&x, &y);
        if (onWheel) onWheel(static_cast<float>(e.wheel.y), {static_cast<float>(x), static_cast<float>(y)});
        break;
      }
      case SDL_WINDOWEVENT: {
        const auto ev = e.window.event;
        if (ev == SDL_WINDOWEVENT_FOCUS_LOST || ev == SDL_WINDOWEVENT_MINIMIZED) {
          // Minimising can bring both a minimise and a focus-lost event; the flag lets only the
          // first reach the World. The same holds for resuming.
          if (!paused_) {
            paused_ = true;
            World::Get().SetApplicationPaused(true);
          }
        } else if (ev == SDL_WINDOWEVENT_FOCUS_GAINED || ev == SDL_WINDOWEVENT_RESTORED) {
          if (paused_) {
            paused_ = false;
            World::Get().SetApplicationPaused(false);
          }
        }
        break;
      }
      default:
        break;
    }
  }
}

void Window::Present() {
  if (renderer_) SDL_RenderPresent(renderer_);
}

// Call it before Present, since the back buffer's contents are not reliable afterwards.
bool Window::SaveScreenshot(const std::string& path, const SDL_Rect* area) {
  if (!renderer_) return false;
  const glm::ivec2 size = area ? glm::ivec2(area->w, area->h) : drawableSize();
  if (size.x <= 0 || size.y <= 0) return false;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  // The pixel format must match the surface created above. The PNG is written only if the read
  // succeeded.
  bool ok = SDL_RenderReadPixels(renderer_, area, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
            IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  if (!ok) Log::Error("the screenshot cannot be written: " + path);
  return ok;
}

}  // namespace engine::render

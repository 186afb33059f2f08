// engine/render: the desktop window (SDL2): a portrait, resizable window
// that the world and the canvas are drawn into.
//
//   engine::render::Window w;
//   if (!w.Open("消防站", 540, 960)) ...          // no display: false, logged
//   while (!w.closeRequested()) { w.PumpEvents(); ...; w.Present(); }
//
// Events become engine input: Escape is the back key; losing focus or being
// minimised pauses the app (World::SetApplicationPaused(true)), getting it
// back resumes. The engine's screen stays the 750x1334 reference canvas: the
// front end fits both the world and the canvas into the window, so screen
// points and canvas points are the same in the window and headless.
#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Rect;

namespace engine::render {

class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  bool Open(const std::string& title, int width, int height);
  void PumpEvents();
  void Present();
  bool closeRequested() const { return closeRequested_; }
  glm::ivec2 drawableSize() const;
  // Writes the frame drawn and not yet presented as a PNG; `area` (window
  // pixels) writes only that part of it.
  bool SaveScreenshot(const std::string& path, const SDL_Rect* area = nullptr);

  SDL_Renderer* renderer() const { return renderer_; }

  // Mouse events in window pixels (top-left origin): button 0 is the left
  // one; `phase` 0 down, 1 move, 2 up. Wheel: `delta` notches.
  std::function<void(int phase, glm::vec2 windowPoint)> onPointer;
  std::function<void(float delta, glm::vec2 windowPoint)> onWheel;

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool closeRequested_ = false;
  bool paused_ = false;
  bool mouseDown_ = false;
};

}  // namespace engine::render

// engine/input: keys and pointers as the game reads them each frame.
//
// Front ends (the SDL window, a test) queue raw events at any time on the
// main thread; phase 1 of the frame turns the queue into this frame's state,
// so a press seen in one Update is seen by every Update of that frame. The
// pointer events of the frame are then handed, in the order they were
// queued, to the UI event system (engine/ui/event_system.h).
//
//   engine::Input::QueueKey(engine::Key::Escape, true);   // pressed
//   engine::Input::QueueKey(engine::Key::Escape, false);  // released
//   engine::Input::QueuePointerDown({375, 667});          // a finger touches
//   engine::Input::QueuePointerUp({375, 667});            // ... and lifts
//   ... next Step: engine::Input::GetKeyUp(engine::Key::Escape) == true,
//                  engine::Input::GetTouch(0).phase == TouchPhase::Ended
//
// Rules:
// - Pointer positions are canvas points of the 750x1334 reference canvas
//   (origin bottom left, y up); the window converts its pixels.
// - Pointer 0 is the mouse or the first finger; a second finger is pinch.
//   The mouse wheel arrives as a scroll at the pointer position.
// - A touch reads Began in the frame its press arrives, Moved or Stationary
//   while held, and Ended (or Canceled) in the frame its release arrives; it
//   is gone the frame after. Several events of one pointer in a frame all
//   reach the event system; the touch shows the last phase.
#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {

// Escape is the phone's back key.
enum class Key { Escape, Count };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

enum class PointerEventKind { Down, Move, Up, Cancel, Scroll };

struct PointerInputEvent {
  PointerEventKind kind = PointerEventKind::Down;
  int pointerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 scrollDelta{0.0f};
};

class Input {
 public:
  static void QueueKey(Key key, bool down);
  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);

  static void QueuePointerDown(glm::vec2 position, int pointerId = 0);
  static void QueuePointerMove(glm::vec2 position, int pointerId = 0);
  static void QueuePointerUp(glm::vec2 position, int pointerId = 0);
  static void QueuePointerCancel(int pointerId = 0);
  static void QueueScroll(glm::vec2 position, glm::vec2 delta);

  static int touchCount();
  // The i-th touch of this frame; a default touch when out of range.
  static Touch GetTouch(int index);
  // The wheel movement of this frame.
  static glm::vec2 mouseScrollDelta();
  // This frame's pointer events, in the order they were queued.
  static const std::vector<PointerInputEvent>& pointerEvents();

  // Frame loop: applies the queued events, then runs the pointer hook.
  static void BeginFrame();
  static void Reset();
  // The UI event system installs itself here (one hook; kept across Reset).
  static void SetPointerHook(void (*hook)());
};

}  // namespace engine

// engine/input: keys and pointers as the game reads them each frame.
//
// Front ends (the SDL window, a test) queue raw events at any time on the
// main thread; phase 1 of the frame turns the queue into this frame's state,
// so a press seen in one Update is seen by every Update of that frame.
//
//   engine::Input::QueueKey(engine::Key::Escape, true);   // pressed
//   engine::Input::QueueKey(engine::Key::Escape, false);  // released
//   ... next Step: engine::Input::GetKeyUp(engine::Key::Escape) == true
#pragma once

namespace engine {

// Escape is the phone's back key.
enum class Key { Escape, Count };

class Input {
 public:
  static void QueueKey(Key key, bool down);
  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);

  // Frame loop: applies the queued events.
  static void BeginFrame();
  static void Reset();
};

}  // namespace engine

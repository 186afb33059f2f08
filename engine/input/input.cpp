/*
 * Turns queued key and pointer events into one stable state per frame. The Queue functions only
 * append to the lists in State; BeginFrame replays them in order, first keys, then pointers, and
 * calls the pointer hook last, so the hook sees finished state. The getters read that result and
 * do not change it, so events queued during a frame show up at the next BeginFrame.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine {
namespace {

struct KeyState {
  bool held = false;
  bool down = false;
  bool up = false;
};

struct State {
  // Indexed by the key's number, so new keys belong before Key::Count.
  std::array<KeyState, static_cast<int>(Key::Count)> keys{};
  std::vector<std::pair<Key, bool>> queued;
  std::vector<PointerInputEvent> queuedPointers;
  std::vector<PointerInputEvent> framePointers;
  std::vector<Touch> touches;
  glm::vec2 scroll{0.0f};
};

State& S() {
  static State s;
  return s;
}

// Kept outside State because Reset replaces that whole object, and the hook has to survive it.
void (*g_pointerHook)() = nullptr;

void Queue(PointerEventKind kind, glm::vec2 pos, int id, glm::vec2 scroll = glm::vec2(0.0f)) {
  S().queuedPointers.push_back({kind, id, pos, scroll});
}

void ApplyPointers(State& s) {
  // Touches that ended last frame are gone; the rest stand still until moved.
  std::erase_if(s.touches, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (auto& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0.0f);
  }
  s.scroll = glm::vec2(0.0f);
  s.framePointers = std::move(s.queuedPointers);
  // A moved-from vector has unspecified content, so it is emptied explicitly before new events are
  // queued.
  s.queuedPointers.clear();
  for (const auto& e : s.framePointers) {
    auto it = std::find_if(s.touches.begin(), s.touches.end(), [&](const Touch& t) { return t.fingerId == e.pointerId; });
    switch (e.kind) {
      case PointerEventKind::Down:
        if (it == s.touches.end()) {
          s.touches.push_back({e.pointerId, e.position, glm::vec2(0.0f), TouchPhase::Began});
        } else {
          *it = {e.pointerId, e.position, glm::vec2(0.0f), TouchPhase::Began};
        }
        break;
      case PointerEventKind::Move:
        if (it != s.touches.end()) {
          // Summed over the frame: moves from x 10 to 20 and then 25 leave a delta of 15.
          it->deltaPosition += e.position - it->position;
          it->position = e.position;
          // Began is kept when a press and a move share a frame, so the press is not lost to
          // readers.
          if (it->phase == TouchPhase::Stationary) it->phase = TouchPhase::Moved;
        }
        break;
      case PointerEventKind::Up:
        if (it != s.touches.end()) {
          it->deltaPosition += e.position - it->position;
          it->position = e.position;
          it->phase = TouchPhase::Ended;
        }
        break;
      case PointerEventKind::Cancel:
        // The position stays where it was, since a queued cancel carries a zero point.
        if (it != s.touches.end()) it->phase = TouchPhase::Canceled;
        break;
      case PointerEventKind::Scroll:
        s.scroll += e.scrollDelta;
        break;
    }
  }
}

}  // namespace

void Input::QueueKey(Key key, bool down) { S().queued.emplace_back(key, down); }

bool Input::GetKey(Key key) { return S().keys[static_cast<int>(key)].held; }
bool Input::GetKeyDown(Key key) { return S().keys[static_cast<int>(key)].down; }
bool Input::GetKeyUp(Key key) { return S().keys[static_cast<int>(key)].up; }

void Input::QueuePointerDown(glm::vec2 position, int pointerId) { Queue(PointerEventKind::Down, position, pointerId); }
void Input::QueuePointerMove(glm::vec2 position, int pointerId) { Queue(PointerEventKind::Move, position, pointerId); }
void Input::QueuePointerUp(glm::vec2 position, int pointerId) { Queue(PointerEventKind::Up, position, pointerId); }
void Input::QueuePointerCancel(int pointerId) { Queue(PointerEventKind::Cancel, glm::vec2(0.0f), pointerId); }
void Input::QueueScroll(glm::vec2 position, glm::vec2 delta) { Queue(PointerEventKind::Scroll, position, 0, delta); }

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
  const auto& t = S().touches;
  if (index < 0 || index >= static_cast<int>(t.size())) return Touch{};
  return t[static_cast<std::size_t>(index)];
}

glm::vec2 Input::mouseScrollDelta() { return S().scroll; }

// The next BeginFrame replaces the contents behind this reference, so keep a copy for longer use.
const std::vector<PointerInputEvent>& Input::pointerEvents() { return S().framePointers; }

void Input::BeginFrame() {
  auto& s = S();
  for (auto& k : s.keys) k.down = k.up = false;
  // held changes between events, so a press and release in one frame set both down and up and
  // leave held false; a repeated press while held sets nothing.
  for (auto [key, down] : s.queued) {
    auto& k = s.keys[static_cast<int>(key)];
    if (down && !k.held) k.down = true;
    if (!down && k.held) k.up = true;
    // A press and release in one frame still reports both.
    if (!down && !k.held && k.down) k.up = true;
    k.held = down;
  }
  s.queued.clear();
  ApplyPointers(s);
  if (g_pointerHook) g_pointerHook();
}

void Input::Reset() { S() = State{}; }

void Input::SetPointerHook(void (*hook)()) { g_pointerHook = hook; }

}  // namespace engine

#include "engine/input/input.h"

#include <array>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct KeyState {
  bool held = false;
  bool down = false;
  bool up = false;
};

struct State {
  std::array<KeyState, static_cast<int>(Key::Count)> keys{};
  std::vector<std::pair<Key, bool>> queued;
};

State& S() {
  static State s;
  return s;
}

}  // namespace

void Input::QueueKey(Key key, bool down) { S().queued.emplace_back(key, down); }

bool Input::GetKey(Key key) { return S().keys[static_cast<int>(key)].held; }
bool Input::GetKeyDown(Key key) { return S().keys[static_cast<int>(key)].down; }
bool Input::GetKeyUp(Key key) { return S().keys[static_cast<int>(key)].up; }

void Input::BeginFrame() {
  auto& s = S();
  for (auto& k : s.keys) k.down = k.up = false;
  for (auto [key, down] : s.queued) {
    auto& k = s.keys[static_cast<int>(key)];
    if (down && !k.held) k.down = true;
    if (!down && k.held) k.up = true;
    // A press and release in one frame still reports both.
    if (!down && !k.held && k.down) k.up = true;
    k.held = down;
  }
  s.queued.clear();
}

void Input::Reset() { S() = State{}; }

}  // namespace engine

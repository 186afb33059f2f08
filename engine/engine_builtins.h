// The engine's own component types, registered for templates and scenes
// when the world is made, and the reset of engine-wide state for tests.
#pragma once

namespace engine {

void RegisterBuiltinComponents();
void ResetBuiltinState();

}  // namespace engine

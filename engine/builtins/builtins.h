// engine/builtins: the engine's own facilities put together. Every program
// installs them once at start-up, before the first world is made:
//
//   engine::InstallBuiltins();
//   auto& world = engine::World::Get();   // knows "RectTransform", runs tweens, ...
//
// Each new world then gets the engine's component types for templates and
// scenes, the pointer events, the frame systems (navigation, movers,
// effects, tweens, layout) and the count of the render targets shown; the
// world's reset clears the facilities' state with it.
#pragma once

namespace engine {

void InstallBuiltins();

}  // namespace engine

// Registers the core's component types for scenes and templates. The game
// start calls it before it loads a scene.
#pragma once

void RegisterCoreComponents();

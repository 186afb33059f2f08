// The game's UI component types that templates may name ("XPointEvent",
// "XButton"); registered by the game at start, before any panel is built.
#pragma once

void RegisterUIComponents();

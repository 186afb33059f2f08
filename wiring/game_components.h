// The game's component types that scenes and templates name.
#pragma once

void RegisterGameComponents();

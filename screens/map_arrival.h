// What the player meets when the station comes up on the map level just
// unlocked: a veil that clears over the new station with a card of the
// map's picture, name and income bonus, the income line of the currency bar
// pulsing, and the plots the new level opens pointed at (their locks pulse,
// a toast names them).
//
//   ShowMapArrival();   // once the new map is up and the HUD shows
//
// Rules: shows nothing without a current map row. Nothing of it takes a tap;
// it goes with the map (its tweens are bound to its objects).
#pragma once

#include <vector>

#include "ui/template_paths.h"

void ShowMapArrival();
std::vector<TemplateChildPaths> MapArrivalTemplatePaths();

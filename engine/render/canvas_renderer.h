// engine/render: draws every active UI canvas over the world, in sibling
// order (later siblings on top), fitted into the window with letterboxing.
//
// Images: solid colour or sprite, tinted, faded by canvas groups, cut by
// their fill (horizontal, vertical, radial). Texts in the CJK font with
// their alignment. A Mask clips its children to its rect.
#pragma once

#include "engine/graphics/letterbox.h"
#include "engine/render/sprite_cache.h"
#include "engine/render/text_renderer.h"

struct SDL_Renderer;

namespace engine::render {

void DrawCanvases(SDL_Renderer* renderer, const CanvasFit& fit, SpriteCache& sprites, TextRenderer& texts);

}  // namespace engine::render

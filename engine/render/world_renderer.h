// engine/render: draws the world through a camera: every ShapeRenderer of
// the active objects, boxes shaded per face, sprites flat, far to near.
#pragma once

#include <functional>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class Camera;
}

namespace engine::render {

// Sprite textures by name; nullptr when there is none.
using SpriteLookup = std::function<SDL_Texture*(const std::string& name)>;

void DrawWorld(SDL_Renderer* renderer, const Camera& camera, const SpriteLookup& sprites);

class TextRenderer;
// Both draw in screen points (the reference canvas): DrawWorld under a
// render scale the caller sets; the labels (WorldText) at `scale` window
// pixels per point, without a render scale, so they stay sharp.
void DrawWorldTexts(SDL_Renderer* renderer, const Camera& camera, TextRenderer& texts, float scale);

}  // namespace engine::render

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

}  // namespace engine::render

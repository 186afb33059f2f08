// engine/render: textures of the sprites of "ui.resource"-like bundles, made
// on first use from their PNG bytes and kept for the window's life.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::render {

class SpriteCache {
 public:
  // Finds the encoded bytes of a sprite by name (nullopt: none).
  using Source = std::function<std::optional<std::string>(const std::string& name)>;

  SpriteCache(SDL_Renderer* renderer, Source source) : renderer_(renderer), source_(std::move(source)) {}
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;
  ~SpriteCache();

  // nullptr when the sprite does not exist (looked up once).
  SDL_Texture* Get(const std::string& name);
  // A texture a camera draws into, made (or remade at a new size) on demand;
  // Get finds it by the same name. nullptr when the renderer cannot make one.
  SDL_Texture* RenderTarget(const std::string& name, int width, int height);

 private:
  SDL_Renderer* renderer_;
  Source source_;
  std::map<std::string, SDL_Texture*> textures_;
};

}  // namespace engine::render

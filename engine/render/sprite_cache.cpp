/*
 * Keeps one map from names to textures, filled by decoding image bytes in Get or by creating
 * camera targets in RenderTarget. The map owns the textures, so callers must not destroy them, and
 * the renderer must outlive the cache.
 */
#include "engine/render/sprite_cache.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine::render {

SpriteCache::~SpriteCache() {
  for (auto& [name, t] : textures_)
    if (t) SDL_DestroyTexture(t);
}

SDL_Texture* SpriteCache::Get(const std::string& name) {
  if (name.empty()) return nullptr;
  auto it = textures_.find(name);
  if (it != textures_.end()) return it->second;
  SDL_Texture* tex = nullptr;
  if (auto bytes = source_ ? source_(name) : std::nullopt) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    if (SDL_Surface* s = IMG_Load_RW(rw, 1)) {
      tex = SDL_CreateTextureFromSurface(renderer_, s);
      SDL_FreeSurface(s);
      if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
  }
  // A failure is stored as nullptr too, so a missing or undecodable sprite is not tried again.
  textures_[name] = tex;
  return tex;
}

SDL_Texture* SpriteCache::RenderTarget(const std::string& name, int width, int height) {
  // A reference into the map: assigning `slot` below replaces the entry that Get returns.
  SDL_Texture*& slot = textures_[name];
  if (slot) {
    int w = 0, h = 0;
    Uint32 format = 0;
    int access = 0;
    SDL_QueryTexture(slot, &format, &access, &w, &h);
    if (access == SDL_TEXTUREACCESS_TARGET && w == width && h == height) return slot;
    SDL_DestroyTexture(slot);
  }
  slot = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (slot) SDL_SetTextureBlendMode(slot, SDL_BLENDMODE_BLEND);
  return slot;
}

}  // namespace engine::render

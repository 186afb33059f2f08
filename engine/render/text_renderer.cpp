/*
 * Turns strings into white textures and keeps them while they are still being asked for. Get looks
 * up the text, size and wrap width, and on a miss opens the font at that size, breaks the lines
 * and renders them. EndFrame then sweeps out the entries that no Get has marked since the previous
 * sweep, so a returned texture is borrowed and must not be kept across frames.
 */
#include "engine/render/text_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>

#include "engine/log/log.h"
#include "engine/text/line_breaker.h"

namespace engine::render {

std::string TextRenderer::FindFont() {
  if (const char* env = std::getenv("FIRESTATION_FONT"); env && *env && std::filesystem::exists(env)) return env;
  for (const char* p : {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                        "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc",
                        "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"})
    if (std::filesystem::exists(p)) return p;
  return {};
}

TextRenderer::TextRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
  if (TTF_Init() != 0) {
    Log::Warning(std::string("no text: the font library did not start: ") + TTF_GetError());
    return;
  }
  fontPath_ = FindFont();
  if (fontPath_.empty()) Log::Warning("no CJK font found (set FIRESTATION_FONT): texts are not drawn");
}

// Needs the renderer still alive for the textures, and closes the fonts before the font library
// shuts down.
TextRenderer::~TextRenderer() {
  for (auto& [key, e] : cache_)
    if (e.tex.texture) SDL_DestroyTexture(e.tex.texture);
  for (auto& [size, f] : fonts_)
    if (f) TTF_CloseFont(f);
  TTF_Quit();
}

TTF_Font* TextRenderer::Font(int pixelSize) {
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), pixelSize);
  if (!f) Log::Warning("the font cannot be opened: " + fontPath_);
  // A null font is stored as well, so a failed size is logged once and not reopened.
  fonts_[pixelSize] = f;
  return f;
}

TextTexture TextRenderer::Get(const std::string& text, int pixelSize, int wrapWidth) {
  if (!ready() || text.empty() || pixelSize <= 0) return {};
  const auto key = std::make_tuple(text, pixelSize, wrapWidth);
  auto it = cache_.find(key);
  if (it != cache_.end()) {
    it->second.used = true;
    return it->second.tex;
  }
  TextTexture out;
  if (TTF_Font* f = Font(pixelSize)) {
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = nullptr;
    if (wrapWidth > 0) {
      // Our own breaks (the Unicode rules); a wrap length of 0 has the font
      // library break at the line feeds only.
      const std::string broken = text::JoinLines(text::BreakLines(text, wrapWidth, [f](std::string_view line) {
        int w = 0;
        // The font library needs a terminated string, which a string_view does not promise.
        const std::string z(line);
        return TTF_SizeUTF8(f, z.c_str(), &w, nullptr) == 0 ? w : 0;
      }));
      s = TTF_RenderUTF8_Blended_Wrapped(f, broken.c_str(), white, 0);
    } else {
      s = TTF_RenderUTF8_Blended(f, text.c_str(), white);
    }
    if (s) {
      out.texture = SDL_CreateTextureFromSurface(renderer_, s);
      out.width = s->w;
      out.height = s->h;
      SDL_FreeSurface(s);
    }
  }
  // Failed renderings are cached as empty textures, so they are not retried while the label keeps
  // being requested.
  cache_[key] = {out, true};
  return out;
}

void TextRenderer::EndFrame() {
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (!it->second.used) {
      if (it->second.tex.texture) SDL_DestroyTexture(it->second.tex.texture);
      it = cache_.erase(it);
    } else {
      // Clearing the mark gives the entry one more frame: without a Get before the next call, it
      // is dropped.
      it->second.used = false;
      ++it;
    }
  }
}

}  // namespace engine::render

// engine/render: UTF-8 text in the CJK font (SDL2_ttf), as textures cached
// by text, size and colour for the frames that show the same label.
//
// The font is found at start: the file named by FIRESTATION_FONT when set,
// else the system's WenQuanYi Micro Hei. Without a font, text is skipped
// and logged once.
#pragma once

#include <map>
#include <string>
#include <tuple>

#include <glm/glm.hpp>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine::render {

struct TextTexture {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
};

class TextRenderer {
 public:
  explicit TextRenderer(SDL_Renderer* renderer);
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;
  ~TextRenderer();

  bool ready() const { return !fontPath_.empty(); }
  // White text wrapped at `wrapWidth` pixels (0: no wrap); tint when drawing.
  TextTexture Get(const std::string& text, int pixelSize, int wrapWidth);
  // Drops textures not asked for since the last call (once a frame).
  void EndFrame();

  static std::string FindFont();

 private:
  TTF_Font* Font(int pixelSize);

  SDL_Renderer* renderer_;
  std::string fontPath_;
  std::map<int, TTF_Font*> fonts_;
  struct Entry {
    TextTexture tex;
    bool used = false;
  };
  std::map<std::tuple<std::string, int, int>, Entry> cache_;
};

}  // namespace engine::render

#include "engine/render/canvas_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/graphics/fill_geometry.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/material.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::render {
namespace {

struct Ctx {
  SDL_Renderer* r;
  const CanvasFit& fit;
  SpriteCache& sprites;
  TextRenderer& texts;
};

SDL_Color ToColor(glm::vec4 c) {
  auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Canvas corners (bottom left, top left, top right, bottom right) to a point
// at (u, v) of the unit square, in window pixels.
glm::vec2 At(const std::array<glm::vec2, 4>& c, const CanvasFit& fit, float u, float v) {
  const glm::vec2 p = c[0] + (c[3] - c[0]) * u + (c[1] - c[0]) * v;
  return fit.CanvasToWindow(p);
}

void DrawImage(Ctx& ctx, const ui::RectTransform* rt, const Object& o, SDL_Texture* tex, glm::vec4 color,
               ui::FillMethod method, float amount) {
  const auto corners = rt ? rt->GetCanvasCorners() : std::array<glm::vec2, 4>{};
  (void)o;
  std::vector<glm::vec2> poly = method == ui::FillMethod::None
                                    ? std::vector<glm::vec2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}
                                    : FillPolygon(method, amount);
  if (poly.size() < 3) return;
  const SDL_Color col = ToColor(color);
  std::vector<SDL_Vertex> verts;
  for (const glm::vec2& uv : poly) {
    const glm::vec2 w = At(corners, ctx.fit, uv.x, uv.y);
    verts.push_back({{w.x, w.y}, col, {uv.x, 1.0f - uv.y}});
  }
  std::vector<int> idx;
  for (std::size_t i = 1; i + 1 < verts.size(); ++i) {
    idx.push_back(0);
    idx.push_back(static_cast<int>(i));
    idx.push_back(static_cast<int>(i + 1));
  }
  SDL_RenderGeometry(ctx.r, tex, verts.data(), static_cast<int>(verts.size()), idx.data(), static_cast<int>(idx.size()));
}

// A flat canvas rectangle in one colour.
void FillCanvasRect(Ctx& ctx, float x0, float y0, float x1, float y1, SDL_Color col) {
  if (x1 <= x0 || y1 <= y0) return;
  const glm::vec2 a = ctx.fit.CanvasToWindow({x0, y1});
  const glm::vec2 b = ctx.fit.CanvasToWindow({x1, y0});
  SDL_SetRenderDrawBlendMode(ctx.r, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(ctx.r, col.r, col.g, col.b, col.a);
  const SDL_FRect rect{a.x, a.y, b.x - a.x, b.y - a.y};
  SDL_RenderFillRectF(ctx.r, &rect);
}

// An image whose material names a hole: its colour everywhere in its rect
// but inside a circle ("_Slider") or a rectangle ("_SliderX", "_SliderY")
// around "_Center", all in units from the canvas's centre.
bool DrawHoledImage(Ctx& ctx, const ui::RectTransform* rt, const ui::Material& m, glm::vec4 color) {
  if (!rt || !m.HasProperty("_Center")) return false;
  const bool circle = m.HasProperty("_Slider");
  if (!circle && !m.HasProperty("_SliderX")) return false;
  const ui::Rect box = rt->CanvasRect();
  const ui::Canvas* canvas = ui::Canvas::CanvasOf(rt->object());
  const glm::vec2 half = canvas ? canvas->referenceResolution * 0.5f : glm::vec2(0.0f);
  const glm::vec2 c = glm::vec2(m.GetVector("_Center")) + half;
  const SDL_Color col = ToColor(color);
  const float hy = circle ? m.GetFloat("_Slider") : m.GetFloat("_SliderY");
  const float y0 = std::max(box.yMin(), c.y - hy), y1 = std::min(box.yMax(), c.y + hy);
  FillCanvasRect(ctx, box.xMin(), box.yMin(), box.xMax(), std::max(box.yMin(), c.y - hy), col);
  FillCanvasRect(ctx, box.xMin(), std::min(box.yMax(), c.y + hy), box.xMax(), box.yMax(), col);
  if (y1 <= y0) return true;
  // Bands beside the hole; a circle's chord is taken per band.
  const int bands = circle ? 48 : 1;
  const float step = (y1 - y0) / static_cast<float>(bands);
  for (int i = 0; i < bands; ++i) {
    const float a = y0 + step * static_cast<float>(i), b = a + step;
    float hx = m.GetFloat("_SliderX");
    if (circle) {
      const float r = hy, dy = std::max(std::fabs(a - c.y), std::fabs(b - c.y));
      hx = dy >= r ? 0.0f : std::sqrt(r * r - dy * dy);
    }
    FillCanvasRect(ctx, box.xMin(), a, std::max(box.xMin(), c.x - hx), b, col);
    FillCanvasRect(ctx, std::min(box.xMax(), c.x + hx), a, box.xMax(), b, col);
  }
  return true;
}

void DrawText(Ctx& ctx, const ui::RectTransform* rt, const ui::Text& t, glm::vec4 color) {
  if (!rt || t.text.empty()) return;
  const ui::Rect box = rt->CanvasRect();
  const float scale = ctx.fit.scale;
  // A scaled control's letters scale with it, like its box.
  const float own = rt->rect().width;
  const float zoom = own > 0 ? box.width / own : 1.0f;
  const int px = std::max(1, static_cast<int>(t.fontSize * zoom * scale + 0.5f));
  const int wrap = std::max(1, static_cast<int>(box.width * scale));
  TextTexture tex = ctx.texts.Get(t.text, px, wrap);
  if (!tex.texture) return;
  const glm::vec2 tl = ctx.fit.CanvasToWindow({box.xMin(), box.yMax()});
  const float w = box.width * scale, h = box.height * scale;
  const int a = static_cast<int>(t.alignment);
  const int col = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
  SDL_FRect dst{tl.x + (w - tex.width) * 0.5f * col, tl.y + (h - tex.height) * 0.5f * row,
                static_cast<float>(tex.width), static_cast<float>(tex.height)};
  const SDL_Color c = ToColor(color);
  SDL_SetTextureColorMod(tex.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(tex.texture, c.a);
  SDL_RenderCopyF(ctx.r, tex.texture, nullptr, &dst);
}

void DrawTree(Ctx& ctx, const Object& o, const SDL_Rect* clip) {
  if (!o.activeSelf() || o.destroyed()) return;
  const auto* rt = o.GetComponent<ui::RectTransform>();
  const float alpha = ui::CanvasGroup::EffectiveAlpha(o);
  if (auto* img = o.GetComponent<ui::Image>(); img && img->enabled()) {
    glm::vec4 c = img->DrawColor();
    c.a *= alpha;
    const auto* mask = o.GetComponent<ui::Mask>();
    if (c.a > 0 && (!mask || mask->showMaskGraphic) && !(img->material && DrawHoledImage(ctx, rt, *img->material, c)))
      DrawImage(ctx, rt, o, ctx.sprites.Get(img->sprite), c, img->fillMethod, img->fillAmount);
  }
  if (auto* raw = o.GetComponent<ui::RawImage>(); raw && raw->enabled()) {
    glm::vec4 c = raw->DrawColor();
    c.a *= alpha;
    if (c.a > 0) DrawImage(ctx, rt, o, ctx.sprites.Get(raw->texture), c, ui::FillMethod::None, 1);
  }
  if (auto* text = o.GetComponent<ui::Text>(); text && text->enabled()) {
    glm::vec4 c = text->DrawColor();
    c.a *= alpha;
    if (c.a > 0) DrawText(ctx, rt, *text, c);
  }
  // A mask clips its children to its rect (intersected with the outer clip).
  SDL_Rect childClip;
  const SDL_Rect* useClip = clip;
  if (o.GetComponent<ui::Mask>() && rt) {
    const ui::Rect r = rt->CanvasRect();
    const glm::vec2 tl = ctx.fit.CanvasToWindow({r.xMin(), r.yMax()});
    const glm::vec2 br = ctx.fit.CanvasToWindow({r.xMax(), r.yMin()});
    childClip = {static_cast<int>(tl.x), static_cast<int>(tl.y), static_cast<int>(br.x - tl.x),
                 static_cast<int>(br.y - tl.y)};
    if (clip) SDL_IntersectRect(clip, &childClip, &childClip);
    useClip = &childClip;
    SDL_RenderSetClipRect(ctx.r, useClip);
  }
  for (auto h : o.children())
    if (const Object* c = h.Get()) DrawTree(ctx, *c, useClip);
  if (useClip != clip) SDL_RenderSetClipRect(ctx.r, clip);
}

}  // namespace

void DrawCanvases(SDL_Renderer* renderer, const CanvasFit& fit, SpriteCache& sprites, TextRenderer& texts) {
  Ctx ctx{renderer, fit, sprites, texts};
  // Canvases in creation order of their roots; each draws its own tree.
  std::vector<const Object*> canvases;
  std::vector<ObjectHandle> stack = World::Get().Roots();
  std::reverse(stack.begin(), stack.end());
  while (!stack.empty()) {
    const Object* o = stack.back().Get();
    stack.pop_back();
    if (!o || !o->activeSelf()) continue;
    if (o->GetComponent<ui::Canvas>()) {
      canvases.push_back(o);
      continue;  // nested canvases draw with their parent
    }
    for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(*it);
  }
  std::stable_sort(canvases.begin(), canvases.end(), [](const Object* a, const Object* b) {
    return a->GetComponent<ui::Canvas>()->sortingOrder < b->GetComponent<ui::Canvas>()->sortingOrder;
  });
  for (const Object* c : canvases) DrawTree(ctx, *c, nullptr);
  SDL_RenderSetClipRect(renderer, nullptr);
  texts.EndFrame();
}

}  // namespace engine::render

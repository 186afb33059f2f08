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
#include "engine/ui/mesh_modifier.h"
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
  std::vector<glm::vec2> poly = method == ui::FillMethod::None
                                    ? std::vector<glm::vec2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}
                                    : FillPolygon(method, amount);
  if (poly.size() < 3) return;
  // Mesh effects (a gradient) recolour the vertices in the rect's own space.
  std::vector<ui::UIVertex> mesh;
  const ui::Rect local = rt ? rt->rect() : ui::Rect{};
  for (const glm::vec2& uv : poly)
    mesh.push_back({{local.x + uv.x * local.width, local.y + uv.y * local.height}, color});
  for (auto* m : o.GetComponents<ui::IMeshModifier>())
    if (auto* c = dynamic_cast<const Component*>(m); c && c->enabled()) m->ModifyMesh(mesh);
  std::vector<SDL_Vertex> verts;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const glm::vec2& uv = poly[i];
    const glm::vec2 w = At(corners, ctx.fit, uv.x, uv.y);
    const SDL_Color col = ToColor(i < mesh.size() ? mesh[i].color : color);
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

// The outline of a rounded rectangle around `c` (half sizes hx, hy, corner
// radius rr) grown outward by `grow`, as kCornerSteps points per corner,
// counter-clockwise from the right edge. Every growth uses the same
// parametrisation, so rings of different growth join into quads. A circle is
// the case hx = hy = rr.
constexpr int kCornerSteps = 16;
void HoleOutline(glm::vec2 c, float hx, float hy, float rr, float grow, std::vector<glm::vec2>& out) {
  out.clear();
  const glm::vec2 signs[4] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
  for (int q = 0; q < 4; ++q) {
    const glm::vec2 corner = c + signs[q] * glm::vec2(hx - rr, hy - rr);
    for (int k = 0; k < kCornerSteps; ++k) {
      const float a = (static_cast<float>(q) + static_cast<float>(k) / (kCornerSteps - 1)) * 1.5707963f;
      out.push_back(corner + (rr + grow) * glm::vec2(std::cos(a), std::sin(a)));
    }
  }
}

// An image whose material names a hole: its colour everywhere in its rect
// but inside a circle ("_Slider") or a rectangle ("_SliderX", "_SliderY")
// around "_Center", all in units from the canvas's centre. The hole's edge
// fades over a few units, so the spotlight has a soft rim.
bool DrawHoledImage(Ctx& ctx, const ui::RectTransform* rt, const ui::Material& m, glm::vec4 color) {
  if (!rt || !m.HasProperty("_Center")) return false;
  const bool circle = m.HasProperty("_Slider");
  if (!circle && !m.HasProperty("_SliderX")) return false;
  const ui::Rect box = rt->CanvasRect();
  const ui::Canvas* canvas = ui::Canvas::CanvasOf(rt->object());
  const glm::vec2 half = canvas ? canvas->referenceResolution.get() * 0.5f : glm::vec2(0.0f);
  const glm::vec2 c = glm::vec2(m.GetVector("_Center")) + half;
  const float hx = std::max(0.0f, circle ? m.GetFloat("_Slider") : m.GetFloat("_SliderX"));
  const float hy = std::max(0.0f, circle ? m.GetFloat("_Slider") : m.GetFloat("_SliderY"));
  constexpr float kFeather = 14.0f, kCornerRadius = 14.0f;
  const float rr = circle ? hx : std::min({kCornerRadius, hx, hy});
  // Far enough out to cover any canvas wherever the hole is.
  const float far = 2.0f * (box.width + box.height) + glm::length(c - box.center());

  SDL_Color solid = ToColor(color), clear = solid;
  clear.a = 0;
  std::vector<SDL_Vertex> verts;
  std::vector<glm::vec2> ring;
  const float grows[3] = {0.0f, kFeather, kFeather + far};
  for (int r = 0; r < 3; ++r) {
    HoleOutline(c, hx, hy, rr, grows[r], ring);
    for (const glm::vec2& p : ring) {
      const glm::vec2 w = ctx.fit.CanvasToWindow(p);
      verts.push_back({{w.x, w.y}, r == 0 ? clear : solid, {0, 0}});
    }
  }
  const int n = static_cast<int>(ring.size());
  std::vector<int> idx;
  for (int r = 0; r < 2; ++r)
    for (int i = 0; i < n; ++i) {
      const int a = r * n + i, b = r * n + (i + 1) % n, a2 = a + n, b2 = b + n;
      idx.insert(idx.end(), {a, b, b2, a, b2, a2});
    }
  // Only inside the image's own rect, within whatever clip is in force.
  SDL_Rect old{};
  const bool clipped = SDL_RenderIsClipEnabled(ctx.r);
  if (clipped) SDL_RenderGetClipRect(ctx.r, &old);
  const glm::vec2 tl = ctx.fit.CanvasToWindow({box.xMin(), box.yMax()});
  const glm::vec2 br = ctx.fit.CanvasToWindow({box.xMax(), box.yMin()});
  SDL_Rect own{static_cast<int>(tl.x), static_cast<int>(tl.y), static_cast<int>(br.x - tl.x + 0.5f),
               static_cast<int>(br.y - tl.y + 0.5f)};
  if (clipped) SDL_IntersectRect(&old, &own, &own);
  SDL_RenderSetClipRect(ctx.r, &own);
  SDL_SetRenderDrawBlendMode(ctx.r, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(ctx.r, nullptr, verts.data(), static_cast<int>(verts.size()), idx.data(),
                     static_cast<int>(idx.size()));
  SDL_RenderSetClipRect(ctx.r, clipped ? &old : nullptr);
  return true;
}

void DrawText(Ctx& ctx, const ui::RectTransform* rt, const ui::Text& t, glm::vec4 color) {
  if (!rt || t.text->empty()) return;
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

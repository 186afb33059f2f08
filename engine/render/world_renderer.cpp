/*
 * Draws the 3D scene with SDL's 2D geometry calls. DrawWorld projects each enabled shape of the
 * active objects into flat quads, sorts them by depth and paints them from far to near, because
 * there is no depth buffer to settle overlaps. DrawWorldTexts is a separate pass that centres text
 * textures on the projected positions of their objects, without sorting them against the quads.
 */
#include "engine/render/world_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/graphics/shape_renderer.h"
#include "engine/graphics/world_text.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/screen/screen.h"

namespace engine::render {
namespace {

// One quad ready to paint. The corners run top left, top right, bottom right, bottom left of the
// picture, matching the texture coordinates given at the end of DrawWorld. A null texture paints
// plain colour.
struct Face {
  std::array<glm::vec3, 4> screen;  // x, y in window pixels (top-left), z depth
  float depth = 0;
  glm::vec4 color{1.0f};
  SDL_Texture* texture = nullptr;
};

SDL_Vertex Vertex(const glm::vec3& p, const glm::vec4& c, float u, float v) {
  SDL_Vertex out;
  out.position = {p.x, p.y};
  // The clamp keeps each channel within a byte; the cast then truncates, so 0.5 becomes 127.
  out.color = {static_cast<Uint8>(std::clamp(c.r, 0.0f, 1.0f) * 255), static_cast<Uint8>(std::clamp(c.g, 0.0f, 1.0f) * 255),
               static_cast<Uint8>(std::clamp(c.b, 0.0f, 1.0f) * 255), static_cast<Uint8>(std::clamp(c.a, 0.0f, 1.0f) * 255)};
  out.tex_coord = {u, v};
  return out;
}

}  // namespace

void DrawWorld(SDL_Renderer* renderer, const Camera& camera, const SpriteLookup& sprites) {
  const float height = static_cast<float>(Screen::height());
  auto toScreen = [&](const glm::vec3& world) {
    glm::vec3 s = camera.WorldToScreenPoint(world);
    // The camera's y grows upwards and SDL's downwards: with a height of 1000, y 300 becomes 700.
    // The depth in z is left as it is.
    s.y = height - s.y;
    return s;
  };
  // The camera's z axis in world space, used below as the viewing direction for all boxes.
  const glm::vec3 viewDir = glm::normalize(glm::vec3(camera.object().WorldMatrix()[2]));
  // Points from the scene towards the light, so a larger dot product with a face normal means a
  // brighter face.
  const glm::vec3 light = glm::normalize(glm::vec3(-0.4f, 1.0f, -0.6f));

  std::vector<Face> faces;
  World::Get().ForEachActive([&](Object& obj) {
    Object* o = &obj;
    for (auto* shape : o->GetComponents<ShapeRenderer>()) {
      if (!shape->enabled()) continue;
      const glm::mat4 m = o->WorldMatrix();
      // Takes box coordinates from -1 to 1 and returns a world point. The 0.5 makes `size` the
      // full extent: with size 2, x = 1 lies 1 unit from the centre before the object's matrix
      // applies.
      auto corner = [&](float x, float y, float z) {
        return glm::vec3(m * glm::vec4(shape->center + shape->size * glm::vec3(x, y, z) * 0.5f, 1.0f));
      };
      if (shape->shape == ShapeKind::Billboard) {
        const glm::mat4 cam = camera.object().WorldMatrix();
        // Normalised so that a scale on the camera object does not stretch the billboard; its size
        // comes from the shape and the object's own scale.
        const glm::vec3 right = glm::normalize(glm::vec3(cam[0]));
        const glm::vec3 up = glm::normalize(glm::vec3(cam[1]));
        const glm::vec3 scale = o->lossyScale();
        const glm::vec3 base(m * glm::vec4(shape->center, 1.0f));
        // Half the width but the full height, because `base` is the middle of the bottom edge and
        // the picture rises from it.
        const float w = shape->size.x * scale.x * 0.5f, h = shape->size.y * scale.y;
        // Facing left on screen mirrors the picture.
        const bool mirror = glm::dot(glm::vec3(m[2]), right) < -0.01f;
        Face f;
        f.screen = {toScreen(base - right * w + up * h), toScreen(base + right * w + up * h), toScreen(base + right * w),
                    toScreen(base - right * w)};
        if (mirror) {
          // Only the positions trade sides; the texture coordinates stay with their index, which
          // flips the picture horizontally.
          std::swap(f.screen[0], f.screen[1]);
          std::swap(f.screen[2], f.screen[3]);
        }
        // Sorted at its middle, a little towards the camera, so it stands in front of the floor it is on.
        f.depth = camera.WorldToScreenPoint(base + up * (h * 0.5f)).z - 0.5f;
        f.color = shape->color;
        f.texture = sprites ? sprites(shape->sprite) : nullptr;
        faces.push_back(f);
        continue;
      }
      if (shape->shape == ShapeKind::Sprite) {
        Face f;
        // Lies flat in the object's xz plane, with the top of the picture towards +z.
        f.screen = {toScreen(corner(-1, 0, 1)), toScreen(corner(1, 0, 1)), toScreen(corner(1, 0, -1)),
                    toScreen(corner(-1, 0, -1))};
        f.depth = camera.WorldToScreenPoint(corner(0, 0, 0)).z;
        f.color = shape->color;
        f.texture = sprites ? sprites(shape->sprite) : nullptr;
        faces.push_back(f);
        continue;
      }
      // Six faces, each as four corners in a consistent winding.
      static const std::array<std::array<glm::vec3, 4>, 6> kFaces = {{
          {{{-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}}},      // top
          {{{-1, -1, 1}, {1, -1, 1}, {1, -1, -1}, {-1, -1, -1}}},  // bottom
          {{{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}}},  // front (-z)
          {{{1, -1, 1}, {-1, -1, 1}, {-1, 1, 1}, {1, 1, 1}}},      // back (+z)
          {{{-1, -1, 1}, {-1, -1, -1}, {-1, 1, -1}, {-1, 1, 1}}},  // left
          {{{1, -1, -1}, {1, -1, 1}, {1, 1, 1}, {1, 1, -1}}},      // right
      }};
      // Same order as `kFaces`; index i must mean the same side in both tables.
      static const std::array<glm::vec3, 6> kNormals = {
          glm::vec3(0, 1, 0), glm::vec3(0, -1, 0), glm::vec3(0, 0, -1),
          glm::vec3(0, 0, 1), glm::vec3(-1, 0, 0), glm::vec3(1, 0, 0)};
      for (int i = 0; i < 6; ++i) {
        // The 0 in w leaves the object's translation out, as a direction needs.
        const glm::vec3 n = glm::normalize(glm::vec3(m * glm::vec4(kNormals[i], 0.0f)));
        // For a camera looking along +z at an unrotated box, the front normal (0, 0, -1) gives -1
        // and is kept, while the back gives 1 and is skipped.
        if (glm::dot(n, viewDir) >= 0) continue;  // facing away
        Face f;
        glm::vec3 centre(0.0f);
        for (int k = 0; k < 4; ++k) {
          const glm::vec3 w = corner(kFaces[i][k].x, kFaces[i][k].y, kFaces[i][k].z);
          centre += w * 0.25f;
          f.screen[k] = toScreen(w);
        }
        f.depth = camera.WorldToScreenPoint(centre).z;
        // Ranges from 0.55 for faces turned away from the light to 1. On an unrotated box the top
        // gets about 0.91, the left 0.70 and the right 0.55. Alpha is not shaded.
        const float shade = 0.55f + 0.45f * std::max(0.0f, glm::dot(n, light));
        f.color = glm::vec4(glm::vec3(shape->color) * shade, shape->color.a);
        faces.push_back(f);
      }
    }
  });
  // Larger depth is farther away and painted first. The stable sort keeps faces of equal depth in
  // the order they were collected, so they don't swap between frames.
  std::stable_sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) { return a.depth > b.depth; });
  for (const Face& f : faces) {
    const SDL_Vertex v[4] = {Vertex(f.screen[0], f.color, 0, 0), Vertex(f.screen[1], f.color, 1, 0),
                             Vertex(f.screen[2], f.color, 1, 1), Vertex(f.screen[3], f.color, 0, 1)};
    // Two triangles that share the diagonal from corner 0 to corner 2.
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, f.texture, v, 4, idx, 6);
  }
}

// `scale` turns engine screen units into output pixels, for both the positions and the font size.
void DrawWorldTexts(SDL_Renderer* renderer, const Camera& camera, TextRenderer& texts, float scale) {
  const float height = static_cast<float>(Screen::height());
  World::Get().ForEachActive([&](Object& o) {
    for (auto* label : o.GetComponents<WorldText>()) {
      if (!label->enabled() || label->text.empty()) continue;
      const glm::vec3 s = camera.WorldToScreenPoint(o.position());
      if (s.z <= 0) continue;  // behind the camera
      // Rendering at the final size avoids stretching the texture: font size 20 at scale 0.5 is
      // rendered at 10 pixels. The minimum of 1 matters because Get returns nothing for size 0.
      TextTexture tex = texts.Get(label->text, std::max(1, static_cast<int>(label->fontSize * scale)), 0);
      if (!tex.texture) continue;
      SDL_FRect dst{s.x * scale - tex.width * 0.5f, (height - s.y) * scale - tex.height * 0.5f,
                    static_cast<float>(tex.width), static_cast<float>(tex.height)};
      const auto c = label->color;
      // The cached texture is white and shared by every label with the same text and size, so the
      // tint must be set before each copy.
      SDL_SetTextureColorMod(tex.texture, static_cast<Uint8>(std::clamp(c.r, 0.0f, 1.0f) * 255),
                             static_cast<Uint8>(std::clamp(c.g, 0.0f, 1.0f) * 255),
                             static_cast<Uint8>(std::clamp(c.b, 0.0f, 1.0f) * 255));
      SDL_SetTextureAlphaMod(tex.texture, static_cast<Uint8>(std::clamp(c.a, 0.0f, 1.0f) * 255));
      SDL_RenderCopyF(renderer, tex.texture, nullptr, &dst);
    }
  });
}

}  // namespace engine::render

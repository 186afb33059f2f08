// engine/graphics: what a world object looks like: a box shaded per face, a
// flat sprite facing up, or an upright picture turned to the camera (a
// billboard: characters, vehicles). Data only; the window (engine/render)
// draws it, headless runs ignore it.
//
//   <component type="ShapeRenderer" shape="Box" size="4 3 4" color="0.8 0.2 0.2 1"/>
//   <component type="ShapeRenderer" shape="Sprite" sprite="Money" size="2 0 2"/>
//   <component type="ShapeRenderer" shape="Billboard" sprite="char_Fireman" size="1.6 2.4 0"/>
//
// `size` is in the object's space, centred on `center`; a billboard stands
// on `center` with the width size.x and the height size.y (scaled by the
// object's scale) and is mirrored when its object faces left on screen.
// Sprites name a picture of "ui.resource".
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/properties/configurable.h"
#include "engine/scene/component.h"

namespace engine {

enum class ShapeKind { Box, Sprite, Billboard };

class ShapeRenderer : public Component, public Configurable {
 public:
  ShapeKind shape = ShapeKind::Box;
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
  glm::vec4 color{1.0f};
  std::string sprite;
  // Kept by the preview effect so it can put the look back.
  glm::vec4 originalColor{1.0f};

  void Configure(const ComponentDesc& spec) override;
};

}  // namespace engine

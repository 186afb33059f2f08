// engine/ui: a raw image: a texture by name (a picture asset or a render
// target that a camera fills), drawn through `uvRect`.
//
//   raw->texture = "CardRender";  raw->uvRect = {0, 0, 1, 1};
#pragma once

#include <string>

#include "engine/camera/render_targets.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

class RawImage : public Graphic, public Configurable, public RenderTargetView {
 public:
  std::string texture;
  glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height

  RawImage();
  ~RawImage() override;

  void Configure(const ComponentDesc& spec) override;
  bool ShowsTarget(const std::string& name) const override;
};

}  // namespace engine::ui

// engine/ui: an image: a sprite or a solid colour, optionally filled.
//
//   img->sprite = "CashIcon";               // a sprite of "ui.resource"
//   img->fillMethod = engine::ui::FillMethod::Horizontal;
//   img->SetFillAmount(0.25f);             // clamped to 0..1
//
// Rules: `fillAmount` only cuts the drawing (a filled image is hit on its
// whole rect); `fillOrigin` is the edge or corner the fill starts from (0 =
// left/bottom, counting as the toolkit's editors do) and `fillClockwise` the
// radial direction. A sprite name that is not in the bundle draws the colour.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/material.h"

namespace engine::ui {

enum class FillMethod { None, Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic, public Configurable {
 public:
  std::string sprite;
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1.0f;
  int fillOrigin = 0;
  bool fillClockwise = true;
  // Shader properties for the renderer; none draws the plain image.
  std::shared_ptr<Material> material;

  void SetFillAmount(float f) { fillAmount = f < 0 ? 0 : (f > 1 ? 1 : f); }
  void Configure(const ComponentDesc& spec) override;
};

}  // namespace engine::ui

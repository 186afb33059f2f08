// engine/ui: a mask: the children of its object are drawn and hit only
// inside its rect (a marquee's moving text, a scroll view's viewport).
//
// Rules: the mask's own graphic (if any) still draws when `showMaskGraphic`
// is on and is hit like any graphic; a disabled mask clips nothing. Nested
// masks intersect.
#pragma once

#include "engine/properties/configurable.h"
#include "engine/scene/component.h"

namespace engine::ui {

class Mask : public Component, public Configurable {
 public:
  bool showMaskGraphic = true;

  void Configure(const ComponentDesc& spec) override;
};

}  // namespace engine::ui

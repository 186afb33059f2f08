// engine/ui: a text label (UTF-8), drawn in the CJK font by the window.
//
//   label->text = "知道了";
//   float w = label->preferredWidth();   // what a content-size fitter uses
//
// Rules: texts are not raycast targets unless a template says so. Headless,
// the preferred size is measured with fixed advances: a full-width
// character (CJK and full-width punctuation) is `fontSize` wide, any other
// character half of it; a line is `fontSize` × `lineSpacing` high, and "\n"
// starts a new line. A new text, size or spacing marks the layout (a fitter
// may size the label to it).
#pragma once

#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/layout_value.h"

namespace engine::ui {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// "UpperLeft" ... "LowerRight"; the fallback for any other text.
TextAnchor ParseTextAnchor(const std::string& text, TextAnchor fallback);

class Text : public Graphic, public Configurable {
 public:
  using CachedAs = Text;
  static constexpr ComponentSlot kCacheSlot = ComponentSlot::Text;
  ComponentSlot cacheSlot() const override { return kCacheSlot; }

  Text() { raycastTarget = false; }

  LayoutValue<std::string> text{*this, std::string()};
  LayoutValue<int> fontSize{*this, 28};
  LayoutValue<float> lineSpacing{*this, 1.0f};
  TextAnchor alignment = TextAnchor::UpperLeft;

  float preferredWidth() const;
  float preferredHeight() const;
  void Configure(const ComponentDesc& spec) override;
  void Awake() override { MarkLayoutOf(*this); }
  void OnDestroy() override { MarkLayoutOf(*this); }
};

}  // namespace engine::ui

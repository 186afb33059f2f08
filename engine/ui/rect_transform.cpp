#include "engine/ui/rect_transform.h"

#include "engine/templates/property_parse.h"

namespace engine::ui {

void RectTransform::Configure(const ComponentSpec& spec) {
  const auto& p = spec.properties;
  anchorMin = props::Vec2(p, "anchorMin", anchorMin);
  anchorMax = props::Vec2(p, "anchorMax", anchorMax);
  pivot = props::Vec2(p, "pivot", pivot);
  anchoredPosition = props::Vec2(p, "anchoredPosition", anchoredPosition);
  sizeDelta = props::Vec2(p, "sizeDelta", sizeDelta);
}

}  // namespace engine::ui

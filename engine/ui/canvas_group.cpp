/*
 * Resolves group settings by walking from an object up to the root. Disabled groups are passed
 * over entirely, their `ignoreParentGroups` included.
 */
#include "engine/ui/canvas_group.h"

#include "engine/properties/property_parse.h"
#include "engine/scene/object.h"

namespace engine::ui {

void CanvasGroup::Configure(const ComponentDesc& spec) {
  const auto& p = spec.properties;
  alpha = props::Float(p, "alpha", alpha);
  interactable = props::Bool(p, "interactable", interactable);
  blocksRaycasts = props::Bool(p, "blocksRaycasts", blocksRaycasts);
  ignoreParentGroups = props::Bool(p, "ignoreParentGroups", ignoreParentGroups);
}

float CanvasGroup::EffectiveAlpha(const Object& o) {
  float a = 1.0f;
  for (const Object* p = &o; p; p = p->parentObject()) {
    auto* g = p->GetComponent<CanvasGroup>();
    if (!g || !g->enabled()) continue;
    // The group's own alpha counts before the walk may stop: 0.5 under 0.8 gives 0.4, or 0.5 if
    // the inner group ignores its parents.
    a *= g->alpha;
    if (g->ignoreParentGroups) break;
  }
  return a;
}

bool CanvasGroup::AllowsRaycasts(const Object& o) {
  for (const Object* p = &o; p; p = p->parentObject()) {
    auto* g = p->GetComponent<CanvasGroup>();
    if (!g || !g->enabled()) continue;
    // Tested before `ignoreParentGroups`, so a group that ignores its parents can still turn
    // pointers away itself.
    if (!g->blocksRaycasts) return false;
    if (g->ignoreParentGroups) break;
  }
  return true;
}

}  // namespace engine::ui

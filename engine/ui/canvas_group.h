// engine/ui: group settings of a UI subtree: one alpha for everything
// under it, and whether pointers can hit anything under it.
//
//   group->alpha = 0.5f;               // fades the whole subtree
//   group->blocksRaycasts = false;     // pointers pass through the subtree
//
// Rules: alphas of nested groups multiply, unless a group has
// `ignoreParentGroups`, which also stops the walk for `blocksRaycasts`. A
// group with `blocksRaycasts` off makes every graphic under it a miss; an
// alpha of 0 alone does not.
#pragma once

#include "engine/properties/configurable.h"
#include "engine/scene/component.h"

namespace engine::ui {

class CanvasGroup : public Component, public Configurable {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  void Configure(const ComponentDesc& spec) override;

  // Product of the enabled groups on the object and above it.
  static float EffectiveAlpha(const Object& o);
  // False when an enabled group on the object or above it lets pointers pass.
  static bool AllowsRaycasts(const Object& o);
};

}  // namespace engine::ui

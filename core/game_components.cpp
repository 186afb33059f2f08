/*
 * Registers the core components, then the UI ones, then GameConstant under its own name.
 */
#include "core/game_components.h"

#include "core/core_components.h"
#include "core/game_constant.h"
#include "engine/templates/component_registry.h"
#include "ui/ui_components.h"

void RegisterGameComponents() {
  RegisterCoreComponents();
  RegisterUIComponents();
  engine::ComponentRegistry::Register<GameConstant>("GameConstant");
}

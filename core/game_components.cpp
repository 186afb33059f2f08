#include "core/game_components.h"

#include "core/core_components.h"
#include "core/game_constant.h"
#include "engine/templates/component_registry.h"

void RegisterGameComponents() {
  RegisterCoreComponents();
  engine::ComponentRegistry::Register<GameConstant>("GameConstant");
}

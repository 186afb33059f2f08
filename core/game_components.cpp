#include "core/game_components.h"

#include "core/game_constant.h"
#include "engine/templates/component_registry.h"

void RegisterGameComponents() {
  engine::ComponentRegistry::Register<GameConstant>("GameConstant");
}

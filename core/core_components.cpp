#include "core/core_components.h"

#include "core/light_manager.h"
#include "engine/templates/component_registry.h"

void RegisterCoreComponents() { engine::ComponentRegistry::Register<LightManager>("LightManager"); }

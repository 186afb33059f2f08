/*
 * Registers the core, UI and simulation components, then two more types under the names by which
 * scenes and templates look them up, so the strings must match theirs.
 */
#include "wiring/game_components.h"

#include "core/core_components.h"
#include "core/game_constant.h"
#include "engine/templates/component_registry.h"
#include "screens/game_event_controller.h"
#include "simulation/simulation_components.h"
#include "ui/ui_components.h"

void RegisterGameComponents() {
  RegisterCoreComponents();
  RegisterUIComponents();
  RegisterSimulationComponents();
  engine::ComponentRegistry::Register<GameConstant>("GameConstant");
  engine::ComponentRegistry::Register<GameEventController>("GameEventController");
}

/*
 * Ties the NpcController type to its name string in the engine's component registry.
 */
#include "simulation/simulation_components.h"

#include "engine/templates/component_registry.h"
#include "simulation/npc_controller.h"

void RegisterSimulationComponents() { engine::ComponentRegistry::Register<NpcController>("NpcController"); }

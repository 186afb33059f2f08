// The simulation's components that scenes and templates name.
#pragma once

void RegisterSimulationComponents();

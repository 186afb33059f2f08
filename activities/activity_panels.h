// The activities' panels in the panel factory table.
#pragma once

class CPanelFactoryTable;

void RegisterActivityPanels(CPanelFactoryTable& table);

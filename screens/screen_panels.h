// The screens' panels in the panel factory table.
#pragma once

class CPanelFactoryTable;

void RegisterScreenPanels(CPanelFactoryTable& table);

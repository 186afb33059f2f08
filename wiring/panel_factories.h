// Installs the panel factory table: the HUD's, the screens' and the
// activities' panels. Idempotent; BootGame calls it, and tests that build
// panels without booting call it too.
#pragma once

void InstallPanelFactories();

/*
 * Overrides InitUI alone; showing, closing and ticking stay with CBaseUI.
 */
#include "screens/fast_charge_ui.h"

void CFastChargeUI::InitUI() { BuildFromTemplate("SupplementSPD", "UI"); }

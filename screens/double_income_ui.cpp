/*
 * Overrides InitUI alone; showing, closing and ticking stay with CBaseUI.
 */
#include "screens/double_income_ui.h"

void CDoubleIncomeUI::InitUI() { BuildFromTemplate("Double_Income", "UI"); }

#include "screens/card_ui.h"

void CCardUI::InitUI() { BuildFromTemplate("StaffCardPop", "UI"); }

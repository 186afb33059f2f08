#include "activities/event_ui.h"

void CEventUI::InitUI() { BuildFromTemplate("EventPop", "UI"); }

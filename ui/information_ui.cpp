#include "ui/information_ui.h"

void CInformationUI::InitUI() { BuildFromTemplate("GameInfoUI", "MiddleUI"); }

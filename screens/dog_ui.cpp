#include "screens/dog_ui.h"

void CDogUI::InitUI() { BuildFromTemplate("DogInfo", "UI"); }

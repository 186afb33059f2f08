#include "screens/build_confirm.h"

void CBuildConfirm::InitUI() { BuildFromTemplate("BuildConfirm", "UI"); }

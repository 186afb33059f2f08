#include "ui/roll_text_ui.h"

void CRollTextUI::ProcessTickRollText() {}

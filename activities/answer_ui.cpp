#include "activities/answer_ui.h"

void CAnswerUI::InitUI() { BuildFromTemplate("GameAnswer", "UI"); }

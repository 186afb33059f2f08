#include "activities/email_ui.h"

void CEmailUI::InitUI() { BuildFromTemplate("MailPop", "UI"); }

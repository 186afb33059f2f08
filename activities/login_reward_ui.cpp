#include "activities/login_reward_ui.h"

void CLoginRewardUI::InitUI() { BuildFromTemplate("LoginRewardPerDay", "PromptUI"); }

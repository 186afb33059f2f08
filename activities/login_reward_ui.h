// The daily login reward: template "LoginRewardPerDay", under "PromptUI". For now it only
// builds its template when first shown.
// Which of its two templates it shows ("LoginRewardPerDay" or
// "LoginReward8day") follows the login count once that is wired in.
#pragma once

#include "ui/base_ui.h"

class CLoginRewardUI : public CBaseUI {
 public:
  CLoginRewardUI() : CBaseUI(GameUIEnum::LoginRewardUI) {}
  void InitUI() override;
};

// The daily login reward: the grid of days 1 to 8 ("LoginReward8day") or,
// from the ninth day on and for the finished state of day 9, the one-reward
// card ("LoginRewardPerDay"), under "PromptUI". One claim per popup, single
// or doubled after a rewarded ad; an ad that ends without its reward claims
// the single reward.
//
// Rules: the claim runs on the frame after the tap or the ad result, and is
// credited and saved then (QueryLoginReward / ExecuteLoginReward); the panel
// closes 1 s later. Destroying the panel refreshes the HUD's sign-in dot.
#pragma once

#include <any>
#include <functional>
#include <vector>

#include "ui/base_ui.h"
#include "ui/game_event_trigger_type.h"
#include "ui/template_paths.h"

namespace engine::ui {
struct PointerEventData;
}

class CLoginRewardUI : public CBaseUI {
 public:
  static constexpr const char* GridTemplate = "LoginReward8day";
  static constexpr const char* OneTemplate = "LoginRewardPerDay";
  static constexpr int GridCells = 8;

  CLoginRewardUI() : CBaseUI(GameUIEnum::LoginRewardUI) {}
  void InitUI() override;
  void Update(float timedelta) override;
  void CloseUI() override;
  void DestoryUI() override;

  void ReceiveLoginAward();
  void OnWatchAdEvent(bool RewardState);
  void OnLoginRewardEvent(GameEventTriggerType type, const std::any& message, engine::ui::PointerEventData* data);
  void OnLoginDoubleRewardEvent(GameEventTriggerType type, const std::any& message, engine::ui::PointerEventData* data);
  void OnCloseEvent(GameEventTriggerType type, const std::any& message, engine::ui::PointerEventData* data);

  static std::vector<TemplateChildPaths> TemplatePaths();

 private:
  void FillGrid(std::uint32_t count);
  void FillOne(std::uint32_t count, bool open);
  bool claimed_ = false;

  bool LoginRewardUI = false;
  bool RewardAdvertiseState = false;
  bool RewardDoubleState = false;
  engine::ObjectHandle CurSelectObject;
  engine::ObjectHandle CurNoAdvButton;
  engine::ObjectHandle CurDoubleButton;
  std::function<void(bool)> RewardAdCallback;
};

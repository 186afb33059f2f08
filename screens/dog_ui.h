// The dog popup (template "DogInfo" under "UI"): adopt the station dog with
// one rewarded ad for a lasting income bonus; a tap on the backdrop closes
// it. The adoption itself is the progress controller's ReceiveDogLogic,
// run once per rewarded ad, in the popup's next tick (or at once when the
// popup was closed before the ad ended: an earned reward is never lost).
#pragma once

#include <vector>

#include "ui/base_ui.h"
#include "ui/template_paths.h"

class CDogUI : public CBaseUI {
 public:
  CDogUI() : CBaseUI(GameUIEnum::DogUI) {}
  void InitUI() override;
  void ShowUI(bool activeState) override;
  void Update(float timedelta) override;
  void CloseUI() override;

  void OnWatchAdEvent(bool RewardState);
  void OnWatchClickEvent();
  void OnCloseDogClickEvent();

  static std::vector<TemplateChildPaths> TemplatePaths();

 private:
  bool UIStateMark = false;
  bool AdvertiseRewardState = false;
  // The ad button takes no tap while its ad plays.
  bool watchUsable_ = true;

  engine::ObjectHandle DogMoveTransform;
  engine::ObjectHandle WatchButton;
};

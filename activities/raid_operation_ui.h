// The battle screen over the raid view (template "FireFightUI" under "UI"):
// the fire's HP bar and numbers, the seconds left, the fire power and the
// squad's power, the hold-to-double-speed fire button; then the win dialog
// ("Success_Dialog" with "RewardContent" rows) or the lose dialog
// ("Failed_Dialog": again, back to the station, the card-box shop).
//
// The win and its rewards were recorded and saved when the fire went out
// (simulation/raid_win_action.h); the win dialog and its confirmation only
// show them (fly-ins, the card pack's opening show).
#pragma once

#include <cstdint>
#include <vector>

#include "simulation/raid_win_action.h"
#include "ui/base_ui.h"
#include "ui/game_event_trigger_type.h"
#include "ui/template_paths.h"

class CRaidOperationUI : public CBaseUI {
 public:
  CRaidOperationUI() : CBaseUI(GameUIEnum::RaidOperationUI) {}
  void InitUI() override;
  using CBaseUI::ShowUI;
  void ShowUI(std::uint8_t RaidId, std::int32_t playerpower, bool activeState);
  void CloseUI() override;
  void DestoryUI() override;

  void RefreshRaidTimeText(float Time, bool State);
  void RefreshRaidHp(std::int64_t CurRaidHP);
  void InitRaidHpUI(std::int64_t RaidHp);
  void ShowResultUI(bool WinState, std::int32_t RaidID);
  void RefreshRaidData(std::int32_t RaidID, const std::vector<std::uint8_t>& FiremanDataList);
  void SetExtinguishingActive(bool ActiveState);
  void OnExtinguishingClick(GameEventTriggerType type);

  static std::vector<TemplateChildPaths> TemplatePaths();

  // The result dialog once the battle has ended.
  engine::ObjectHandle GetDialogObject() const { return DialogObject; }
  // The fire's full HP and the HP bar's full width.
  std::int64_t GetCurMaxRaidHp() const { return CurMaxRaidHp; }
  float GetCurMaxHpWidth() const { return CurMaxHpWidth; }

 private:
  // The build, step by step: the battle's controls, then the raid driver's callbacks.
  void FindBattleControls();
  void InitRaidListeners();
  void SetChildUIActive(bool ActiveState);
  void AddRewardUI(const std::string& IconName, std::int64_t RewardValue, engine::ObjectHandle parent);
  void OnReceiveAwardClick();
  void OnRaidAgainClick();
  void OnRaidBackToClick();
  void OnGameShopClick();
  void EndRaidScene(bool showBar);

  engine::ObjectHandle CurRaidTimeText;
  engine::ObjectHandle CurRaidHpText;
  engine::ObjectHandle CurRaidHpRectTransform;
  CActionResult LastWin;
  bool crewReady_ = false;

  engine::ObjectHandle DialogObject;
  engine::ObjectHandle RaidView;
  engine::ObjectHandle ExtinguishingTransfrom;
  std::uint8_t CurRaidId = 0;
  std::int64_t CurMaxRaidHp = 0;
  float CurMaxHpWidth = 0;
  std::vector<std::uint8_t> CurFiremanDataList;
};

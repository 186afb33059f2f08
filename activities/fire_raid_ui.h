// The fire raid's entry screen (template "FireRaidPop" under "UI"): the raid
// levels ("FireRaidInfo" items) open, finished today or locked, with their
// recommended power and rewards, the medal count with its help control, and
// the countdown to the daily reset; and the squad popup ("FireUI", one
// "CardFireRaidSelectInfo" per owned card) with the squad's models on the
// stage "CameraRoleShow", whose Go button starts the battle.
//
// The daily reset, the HUD's raid dot and card power are also used without
// the screen (simulation/raid_daily_reset.h).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/base_ui.h"
#include "ui/template_paths.h"

class CTimerPersecondCall;

class CFireRaidUI : public CBaseUI {
 public:
  CFireRaidUI() : CBaseUI(GameUIEnum::FireRaidUI) {}
  ~CFireRaidUI() override;
  void InitUI() override;
  void ShowUI(bool activeState) override;
  void CloseUI() override;
  void DestoryUI() override;

  // The daily reset check, then the HUD's raid dot (ui/raid_red_dot.h).
  static void RefreshFireRaidRedDianTips();
  // A card's power at `cardLv`, or at its owned level for 0; 0 when the
  // card is not owned (simulation/raid_daily_reset.h).
  static std::int32_t ComputeCardFightPower(std::uint8_t CardId, std::uint8_t cardLv);

  void InitFireRaidInfo();
  void InitFireRaidResetTime();
  // The squad popup of a level; false without the bundle or a raid row.
  bool ShowRaidInfo(std::uint8_t raidId);
  // 1 added, 2 removed, 3 the level has no raid row.
  std::uint8_t AddCardToGoList(std::uint8_t cardId);
  void onSelectHeroFightFire(std::uint8_t cardId);
  void onGoToFireRaid(std::uint8_t RaidId);
  void ShowFightRoleNumIcon();
  void ShowFightRoleModel();
  void UnloadFightRoleModel();

  static std::vector<TemplateChildPaths> TemplatePaths();

  // The level items in table order, once the list is built.
  const std::vector<engine::ObjectHandle>& GetLevelItems() const { return LevelItems; }
  // The squad popup while it is open, its level and the picked cards.
  engine::ObjectHandle GetRaidHeroSelectUI() const { return RaidHeroSelectUI; }
  std::uint8_t GetCurFireRaidId() const { return CurFireRaidId; }
  const std::vector<std::uint8_t>& GetGoToFireRaidCardList() const { return GoToFireRaidCardList; }

 private:
  void FireRaidResetTimerCall(float RemainTime);
  void onCloseRaidHeroSelectUI();
  void StopResetTimer();
  std::int64_t SquadPower() const;
  // The stage asks for cards while the squad is empty.
  void ShowSquadHint();

  float RaidViewY = 0;
  std::int64_t FireRaidResetTime = 0;
  std::shared_ptr<CTimerPersecondCall> FireRaidResetTimer;
  engine::ObjectHandle ShowFightRoleObj;
  std::shared_ptr<void> goToken_;

  engine::ObjectHandle RaidTransform;
  engine::ObjectHandle RaidHeroSelectUI;
  std::vector<std::uint8_t> GoToFireRaidCardList;
  std::uint8_t CurFireRaidId = 0;
  std::vector<engine::ObjectHandle> LevelItems;
};

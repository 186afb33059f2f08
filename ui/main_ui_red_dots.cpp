// The HUD's red dots and the small counters beside its buttons.
#include <fmt/format.h>

#include "core/game_common.h"
#include "core/state_storage.h"
#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "data/player_tuning.h"
#include "data/tips_text.h"
#include "ui/main_ui.h"
#include "ui/widget_access.h"

void CMainUI::RefreshMapRedDotObjectActive() {
  if (!MapRedDotObject.IsValid()) return;
  auto& progress = CPlayerController::GetInstance();
  const CLocalPlayerData& player = progress.PlayerData();
  const CMapData* next = nullptr;
  const bool open = CGameDataMgr::Instance().MapDataMgr.GetMapData(player.PlayerCurMapID(), next, progress.MapLevel() + 1) &&
                    player.PlayerCoin() >= static_cast<std::int64_t>(next->LockConditon) &&
                    player.PlayerStar() >= static_cast<std::int64_t>(next->StarConditon);
  SetWidgetActive(MapRedDotObject, open);
}

void CMainUI::RefreshSignInRedDotObjectActive() {
  SetWidgetActive(SignInRedDotObject, CPlayerController::GetInstance().IsLoginRewardUIActive());
}

void CMainUI::ShowTaskRedDotObjectActive(bool active) { SetWidgetActive(TaskRedDotObject, active); }

void CMainUI::ShowRaidRedDianTips(bool show) {
  SetWidgetActive(RaidRedDotObject, show && !IsStarUnlockUIState(StarUnlockType::UrgentTask, false));
}

void CMainUI::ShowFreeBoxReceiveRedTips(bool show) {
  SetWidgetActive(CardRedDotObject, show && !IsStarUnlockUIState(StarUnlockType::RecruitTheCaptain, false));
}

void CMainUI::ShowAnswerRedDianTips(bool bInit, bool showRedDian) {
  bool waiting = showRedDian;
  if (bInit) {
    const CLocalPlayerData& player = CPlayerController::GetInstance().PlayerData();
    int answered = 0;
    StateStorage::TryLoadData<int>(fmt::format("= Answer== Index {0} =", player.PlayerID()), answered);
    int open = 0;
    CGameDataMgr::Instance().QuestionDataMgr.GetAnswerQuestionMaxIndex(player.PlayerStar(), open);
    waiting = answered < open;
  }
  SetWidgetActive(AnswerMark, waiting && !IsStarUnlockUIState(StarUnlockType::KingOfMind, false));
}

void CMainUI::RefreshMailUI() {
  if (!CurEmailTransform.IsValid()) return;
  bool waiting = false;
  for (const auto& letter : CPlayerController::GetInstance().PlayerEmailDataList())
    if (letter && letter->EmailState() == -1) waiting = true;
  SetWidgetActive(MailRedDotObject, waiting && !IsStarUnlockUIState(StarUnlockType::LettersFromCitizens, false));
}

void CMainUI::RefeshTurntableMark() {
  const auto& progress = CPlayerController::GetInstance();
  const bool spin = progress.PlayerTurntableCouponsCount() >= playertuning::Value(&GameConstant::TurntableItems, 4) ||
                    (progress.PlayerTurntableCountdown() <= 0 && progress.PlayerTurntableCount() > 0);
  SetWidgetActive(TurntableMark, spin && !IsStarUnlockUIState(StarUnlockType::WheelOfFortune, false));
}

void CMainUI::RefreshTurntableCountText(std::int64_t seconds) {
  std::string text;
  if (CPlayerController::GetInstance().PlayerTurntableCount() > 0) {
    if (seconds > 0) {
      text = TipsText(2031, {std::any(GameCommon::FormatTime(static_cast<float>(seconds)))});
    } else if (seconds == 0) {
      SetWidgetActive(TurntableMark, !IsStarUnlockUIState(StarUnlockType::WheelOfFortune, false));
    }
  }
  SetWidgetText(TurntableTimeText, text);
}

void CMainUI::RefreshAnswerTime(std::int32_t) {}

void CMainUI::RefreshDogIconTime(std::int32_t seconds) {
  if (seconds <= 0) {
    SetWidgetActive(DogObject, false);
    return;
  }
  SetWidgetActive(DogObject, true);
  SetWidgetText(DogTimeText, GameCommon::FormatTime(static_cast<float>(seconds)));
}

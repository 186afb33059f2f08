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

// A dot needs both a reason to show and an unlocked feature. The false asks for the lock state
// without putting up the star prompt. A feature with no live lock image counts as unlocked.
void CMainUI::ShowFeatureRedDot(engine::ObjectHandle dot, StarUnlockType lock, bool show) {
  SetWidgetActive(dot, show && !IsStarUnlockUIState(lock, false));
}

// The dot lights when a row exists for the level after the current one and the player has both the
// coins and the stars it asks for.
void CMainUI::RefreshMapRedDotObjectActive() {
  if (!MapRedDotObject.IsValid()) return;
  auto& progress = CPlayerController::GetInstance();
  const CLocalPlayerData& player = progress.PlayerData();
  const CMapData* next = nullptr;
  // The order matters: next stays null until GetMapData finds a row, and the short circuit keeps
  // the comparisons after it from reading a null pointer. With no next row the dot goes off.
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
  ShowFeatureRedDot(RaidRedDotObject, StarUnlockType::UrgentTask, show);
}

void CMainUI::ShowFreeBoxReceiveRedTips(bool show) {
  ShowFeatureRedDot(CardRedDotObject, StarUnlockType::RecruitTheCaptain, show);
}

// With bInit set, the answer comes from the saved index and the player's stars, and showRedDian is
// ignored; otherwise showRedDian decides alone.
void CMainUI::ShowAnswerRedDianTips(bool bInit, bool showRedDian) {
  bool waiting = showRedDian;
  if (bInit) {
    const CLocalPlayerData& player = CPlayerController::GetInstance().PlayerData();
    int answered = 0;
    // The key holds the player's id, so each player has a separate count. It must stay identical
    // to the key the value is saved under, odd spacing included, or the saved progress is no
    // longer found.
    StateStorage::TryLoadData<int>(fmt::format("= Answer== Index {0} =", player.PlayerID()), answered);
    int open = 0;
    CGameDataMgr::Instance().QuestionDataMgr.GetAnswerQuestionMaxIndex(player.PlayerStar(), open);
    // With 3 answered and 5 open the dot shows; with 5 and 5 it does not.
    waiting = answered < open;
  }
  ShowFeatureRedDot(AnswerMark, StarUnlockType::KingOfMind, waiting);
}

void CMainUI::RefreshMailUI() {
  if (!CurEmailTransform.IsValid()) return;
  bool waiting = false;
  // One letter in state -1 is enough to light the dot; null entries are skipped.
  for (const auto& letter : CPlayerController::GetInstance().PlayerEmailDataList())
    if (letter && letter->EmailState() == -1) waiting = true;
  ShowFeatureRedDot(MailRedDotObject, StarUnlockType::LettersFromCitizens, waiting);
}

void CMainUI::RefeshTurntableMark() {
  const auto& progress = CPlayerController::GetInstance();
  // Either condition is enough. If the limit is 4, then 4 coupons light the dot even during the
  // countdown, while with 3 the countdown must be over and a spin left.
  const bool spin = progress.PlayerTurntableCouponsCount() >= playertuning::Value(&GameConstant::TurntableItems, 4) ||
                    (progress.PlayerTurntableCountdown() <= 0 && progress.PlayerTurntableCount() > 0);
  ShowFeatureRedDot(TurntableMark, StarUnlockType::WheelOfFortune, spin);
}

// The countdown text appears only while spins are left and time remains; in the other cases the
// text is cleared.
void CMainUI::RefreshTurntableCountText(std::int64_t seconds) {
  std::string text;
  if (CPlayerController::GetInstance().PlayerTurntableCount() > 0) {
    if (seconds > 0) {
      text = TipsText(2031, {std::any(GameCommon::FormatTime(static_cast<float>(seconds)))});
    } else if (seconds == 0) {
      // This path can only switch the dot on. Switching it off is left to RefeshTurntableMark,
      // which weighs coupons and spins again.
      ShowFeatureRedDot(TurntableMark, StarUnlockType::WheelOfFortune, true);
    }
  }
  SetWidgetText(TurntableTimeText, text);
}

void CMainUI::RefreshAnswerTime(std::int32_t) {}

void CMainUI::RefreshDogIconTime(std::int32_t seconds) {
  // Zero and negative times both hide the icon, and its old text is left as it was.
  if (seconds <= 0) {
    SetWidgetActive(DogObject, false);
    return;
  }
  SetWidgetActive(DogObject, true);
  SetWidgetText(DogTimeText, GameCommon::FormatTime(static_cast<float>(seconds)));
}

// The player-progress controller: owner of the save model (CLocalPlayerData)
// and keeper of the progress that is not part of it: the daily login reward,
// the map level, the unlocked star rewards, the lucky-wheel spins, countdown
// and coupons, the quizzes taken today, the upgrade-click analytics, the dog
// offer, the current tasks' progress, the income rate and the camera moves
// that focus a point of the map. It also holds the citizen-letter inbox and
// the raid battle (CRaidBattle), answering for it under its own names. The rules that read the station (tasks' progress,
// income rate, the dog offer, camera moves) are defined beside the
// simulation, in simulation/player_progress_rules.cpp.
//
//   CPlayerController& progress = CPlayerController::GetInstance();   // made on first use
//   progress.PlayerData().ChangePlayerCoin(100);
//   progress.SetPlayerTurntableCount(progress.PlayerTurntableCount() - 1);   // saved at once
//   ListenerToken t = progress.AddTurntableCountdownAction([](std::int64_t s) { show(s); });
//
// Loading: the login state runs DestoryPlayerData, the save model's
// ReadPlayerLocalData, then LoadGamePlayerData; a map change runs the
// teardown, LoadGamePlayerData, then ReadPlayerLocalData. Daily counters
// reset at the first load on a later calendar day (not at midnight itself);
// the login reward is offered again on a new day.
//
// Rules: the counter setters save at once (no tutorial gate) and call the
// one assigned listener; assigning a listener, or adding one to a listener
// set, calls it (the set) at once with the current value. The wheel and quiz
// interval lists (GameConstant) are rebuilt from the unlocked rows at every
// load. Dates are stored as texts of one fixed form (date_text.h); a stored
// value that cannot be read is logged and counts as absent. Timer callbacks
// of a controller that has been reset do nothing. Main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "core/date_time.h"
#include "core/single_time_base.h"
#include "data/email_data_mgr.h"
#include "data/local_player_data.h"
#include "data/player_email_data.h"
#include "data/star_unlock_data_mgr.h"
#include "engine/listeners/listener_set.h"
#include "engine/routines/routine.h"
#include "engine/scene/handle.h"
#include "simulation/player_mail_inbox.h"
#include "simulation/raid_battle.h"

namespace engine {
class Camera;
}

struct CActionResult;

class CPlayerController {
 public:
  using TaskProgressList = std::vector<std::pair<std::uint16_t, std::int32_t>>;

  static constexpr std::uint32_t MaxLoginRewardCount = 9;

  static CPlayerController& GetInstance();
  // Tests: a fresh controller (and save model) on the next GetInstance().
  static void ResetInstance();

  CPlayerController();
  ~CPlayerController();
  CPlayerController(const CPlayerController&) = delete;
  CPlayerController& operator=(const CPlayerController&) = delete;

  // --- properties ---------------------------------------------------------
  CLocalPlayerData& PlayerData() { return *LocalPlayerData; }
  // Current task id -> progress, in task-list order (CheckTaskState).
  const TaskProgressList& GameTaskDataDictionary() const { return CurTaskDataDictionary; }
  const CListenerSlot<>& TaskAction() const { return CurTaskAction; }
  void SetTaskAction(std::function<void()> action) { CurTaskAction.Set(std::move(action)); }
  // True while a camera move runs; the world input ignores the player then.
  bool CameraMoveMark() const { return bCameraMoveState; }
  const CListenerSlot<>& TurntableMarkAvtion() const { return CurTurntableMarkAvtion; }
  void SetTurntableMarkAvtion(std::function<void()> action);
  // Adds a listener of the wheel countdown and calls the set at once.
  [[nodiscard]] ListenerToken AddTurntableCountdownAction(std::function<void(std::int64_t)> listener);
  // Adds a listener of the quiz wait and calls the set at once.
  [[nodiscard]] ListenerToken AddAnswerTimeAction(std::function<void(std::int32_t)> listener);
  std::uint32_t LoginRewardTotalCount() const { return LoginRewardCount; }
  // Read from the store once per process (1 when absent).
  std::int32_t MapLevel();
  // Releases the letters waiting for the map level and saves it.
  void SetMapLevel(std::int32_t level);
  std::int32_t PlayerTurntableCount() const { return TurntableCount; }
  void SetPlayerTurntableCount(std::int32_t value);
  std::int64_t PlayerTurntableCountdown() const { return TurntableCountdown; }
  void SetPlayerTurntableCountdown(std::int64_t value);
  std::int32_t PlayerTurntableCouponsCount() const { return TurntableCouponsCount; }
  void SetPlayerTurntableCouponsCount(std::int32_t value);
  std::int32_t PlayerAnswerCount() const { return AnswerCount; }
  void SetPlayerAnswerCount(std::int32_t value);
  std::int32_t CurAnswerWaitSeconds() const { return CurAnswerTime; }
  std::int64_t MouseClickCount() const { return CurMouseClickCount; }
  const std::set<std::int32_t>& StarLockIDSet() const { return CurStarLockIDSet; }
  const CListenerSlot<std::int32_t>& PlayerDogIconTimeAction() const { return DogIconTimeAction; }
  void SetPlayerDogIconTimeAction(std::function<void(std::int32_t)> action) { DogIconTimeAction.Set(std::move(action)); }
  // The raid driver switches the indicator layers through this.
  void SetDuplicateStateAction(std::function<void(bool)> action) { raid_->SetDuplicateStateAction(std::move(action)); }
  const CListenerSlot<bool>& DuplicateStateAction() const { return raid_->DuplicateStateAction(); }
  const DateTime& LoginRewardDay() const { return LoginRewardTime; }
  const std::shared_ptr<CTimerPersecondCall>& DogCountdown() const { return DogIconTimePersencond; }

  // What a player action may change of the progress, taken before it runs
  // so that a save the store refuses can put memory back (the save model
  // too). Restoring writes nothing; the current tasks are counted again.
  struct Snapshot {
    CLocalPlayerData::Snapshot Player;
    std::int32_t MapLevel = 1;
    bool MapLevelRead = false;
    DateTime LoginRewardDay;
    std::uint32_t LoginRewardCount = 0;
    std::int32_t TurntableCount = 0;
    std::int64_t TurntableCountdown = 0;
    std::int32_t TurntableCoupons = 0;
    std::int32_t AnswerCount = 0;
    std::set<std::int32_t> StarLocks;
    CPlayerMailInbox::Snapshot Mail;
  };
  Snapshot TakeSnapshot() const;
  void RestoreSnapshot(const Snapshot& from);

  // --- loading and teardown ----------------------------------------------
  void LoadGamePlayerData();
  void DestoryPlayerData();
  void Update() {}

  // --- login reward --------------------------------------------------------
  bool IsLoginRewardUIActive() const;
  void SaveLoginRewardData();

  // --- star unlocks, tasks, income, camera -----------------------------------
  // Records an unlocked star step; unlocking the letters starts their timer.
  // Saves the id with what it grants (kind 6: one more spin per wait) in one
  // transaction and rebuilds the wheel and quiz waits; false, unchanged, when
  // the store refused.
  bool AddStarUnlockData(std::int32_t id);
  // True once a star step of that kind is unlocked.
  bool IsStarUnlockTypeOpen(StarUnlockType type) const;
  void CheckTaskState();
  // Needs a current map row (a loaded map); without one the map term is 0.
  float GetPlayerIncomeRate();
  // Places the camera so that it looks at the target from its current height.
  void RefreshCameraPostion(glm::vec3 target, float seconds, bool move);
  // Glides the camera itself to `position` (a later focus stops the glide):
  // how a panel that panned the camera puts it back.
  void GlideCameraTo(glm::vec3 position, float seconds);
  engine::Camera* GetMainCamera();

  // --- wheel and quiz countdowns --------------------------------------------
  void RegisterTurntableTimer();
  void RegisterAnswerTimer(float seconds);
  void TurntableCountdownCallBack(const std::vector<std::any>& args);
  void AnswerTimeCallBack(const std::vector<std::any>& args);

  // --- analytics and the dog offer ----------------------------------------
  void AddMouseClickEvent(std::int32_t n);
  // True when the offer's countdown began (the HUD shows the dog icon).
  bool RegisterDogIconTimePersencond();
  void DogTimeCallBack(const std::vector<std::any>& args);
  void ReceiveDogLogic();
  void UnRegisterDogIconTimePesencond();

  // --- citizen letters (CPlayerMailInbox, simulation/player_mail_inbox.h) ------
  CPlayerMailInbox& MailInbox() { return *mail_; }
  const CPlayerMailInbox& MailInbox() const { return *mail_; }
  std::int32_t PlayerMailCount() const { return mail_->PlayerMailCount(); }
  void SetPlayerMailCount(std::int32_t value) { mail_->SetPlayerMailCount(value); }
  const std::vector<std::shared_ptr<CPlayerEmailData>>& PlayerEmailDataList() const {
    return mail_->PlayerEmailDataList();
  }
  const std::set<std::int32_t>& PlayerEmailCacheDataSet() const { return mail_->PlayerEmailCacheDataSet(); }
  std::int32_t PlayerMissDaughterEventCount() const { return mail_->MissDaughterEventCount(); }
  std::int32_t MissDaughterEventCount() const { return mail_->MissDaughterEventCount(); }
  void SetPlayerMissDaughterEventCount(std::int32_t value) { mail_->SetPlayerMissDaughterEventCount(value); }
  void StartPlayerMailTimer() { mail_->StartPlayerMailTimer(); }
  void StopPlayerMailTimer() { mail_->StopPlayerMailTimer(); }
  bool PlayerMailTimerRunning() const { return mail_->PlayerMailTimerRunning(); }
  void PlayerMailTimeCallBack(const std::vector<std::any>& args) { mail_->PlayerMailTimeCallBack(args); }
  void GeneratePlayerMailData() { mail_->GeneratePlayerMailData(); }
  bool IsEmailConditionState(const CEmailData& row) const { return mail_->IsEmailConditionState(row); }
  bool OfferConditionLetters(MailConditionType_Enum condition) { return mail_->OfferConditionLetters(condition); }
  bool AddPlayerMailData(const std::vector<const CEmailData*>& rows) { return mail_->AddPlayerMailData(rows); }
  void AddPlayerMailData(std::int32_t MailID) { mail_->AddPlayerMailData(MailID); }
  void AddPreloadPlayerMailData(std::int32_t ID) { mail_->AddPreloadPlayerMailData(ID); }
  void RemoveInvalidPlayerEmailData() { mail_->RemoveInvalidPlayerEmailData(); }
  void RefreshPlayerMailData() { mail_->RefreshPlayerMailData(); }
  void SavePlayerMailData() { mail_->SavePlayerMailData(); }
  static std::int32_t FirstLetterID(const CPlayerEmailData& thread) { return CPlayerMailInbox::FirstLetterID(thread); }
  static bool IsConditionalThread(const CPlayerEmailData& thread) {
    return CPlayerMailInbox::IsConditionalThread(thread);
  }
  void ReleaseFollowers(const CPlayerEmailData& thread) { mail_->ReleaseFollowers(thread); }
  [[nodiscard]] ListenerToken AddMailAddedAction(std::function<void(const std::shared_ptr<CPlayerEmailData>&)> l) {
    return mail_->AddMailAddedAction(std::move(l));
  }
  [[nodiscard]] ListenerToken AddMailChangedAction(std::function<void()> l) {
    return mail_->AddMailChangedAction(std::move(l));
  }
  // The map level as held now (MapLevel reads the store on its first call).
  std::int32_t HeldMapLevel() const { return CurMapLevel; }

  // --- fire raid (CRaidBattle, simulation/raid_battle.h) ----------------------
  CRaidBattle& RaidBattle() { return *raid_; }
  const CRaidBattle& RaidBattle() const { return *raid_; }
  void LoadDuplicateResource() { raid_->LoadDuplicateResource(); }
  void ExecutionDuplicateLogic(std::int32_t RaidID, const std::vector<std::uint8_t>& FiremanDataList) {
    raid_->ExecutionDuplicateLogic(RaidID, FiremanDataList);
  }
  void RaidTimeCallBack(const std::vector<std::any>& args) { raid_->RaidTimeCallBack(args); }
  void RefreshDuplicRoleDamage() { raid_->RefreshDuplicRoleDamage(); }
  void DestoryDuplicate(bool ResetState) { raid_->DestoryDuplicate(ResetState); }
  std::int32_t CurRaidID() const { return raid_->CurRaidID(); }
  std::int64_t CurRaidHp() const { return raid_->CurRaidHp(); }
  bool RaidBattleRunning() const { return raid_->RaidBattleRunning(); }
  engine::ObjectHandle DuplicateScene() const { return raid_->DuplicateScene(); }
  engine::ObjectHandle DuplicateTruck() const { return raid_->DuplicateTruck(); }
  void SetDuplicateTimeAction(std::function<void(float, bool)> a) { raid_->SetDuplicateTimeAction(std::move(a)); }
  void SetRaidHpAction(std::function<void(std::int64_t)> a) { raid_->SetRaidHpAction(std::move(a)); }
  void SetInitRaidHpAction(std::function<void(std::int64_t)> a) { raid_->SetInitRaidHpAction(std::move(a)); }
  void SetDuplicateResultAction(std::function<void(bool, std::int32_t)> a) {
    raid_->SetDuplicateResultAction(std::move(a));
  }
  void SetDuplicateAction(std::function<void(std::int32_t, const std::vector<std::uint8_t>&)> a) {
    raid_->SetDuplicateAction(std::move(a));
  }
  void SetRaidCrewReadyAction(std::function<void()> a) { raid_->SetRaidCrewReadyAction(std::move(a)); }
  void SetRaidDamageAction(std::function<void(std::int64_t, glm::vec3, bool)> a) {
    raid_->SetRaidDamageAction(std::move(a));
  }
  void SetRaidWinAction(std::function<void(const CActionResult&)> a) { raid_->SetRaidWinAction(std::move(a)); }
  void SetRaidRandomSource(std::function<float(float, float)> source) { raid_->SetRaidRandomSource(std::move(source)); }
  // The camera GetMainCamera answers while it exists (the raid truck's);
  // none gives the main camera again.
  void UseCamera(engine::ObjectHandle camera) { CurMainCamera = camera; }

 private:
  std::string Key(const char* format) const;
  // The dog's adoption mark, asked with every income rate: made once per player.
  const std::string& DogStateKey();
  // A stored date text; false (logged when unreadable) when there is none.
  bool LoadDate(const std::string& key, DateTime& out) const;
  void LoadLoginReward();
  void RebuildIntervalLists();
  std::int32_t TurntableIntervalCount() const;
  const std::vector<std::int32_t>* AnswerIntervals() const;
  void StopCameraMove();
  std::string dogStateKey_;
  std::uint32_t dogStateKeyPlayer_ = 0;
  // A timer callback that does nothing once this controller is gone.
  SingleTimeBase::TimeCallBack Guarded(void (CPlayerController::*tick)(const std::vector<std::any>&));

  std::int32_t CurMapLevel = 1;
  std::string LoginRewardKey = "__LogineReward__{0}";
  std::string MapLevekKey = "__MapLevel__{0}";
  bool bCameraMoveState = false;
  DateTime LoginRewardTime;
  std::uint32_t LoginRewardCount = 0;
  std::int32_t TurntableCount = 0;
  std::int64_t TurntableCountdown = 0;
  std::int32_t TurntableCouponsCount = 0;
  std::int32_t AnswerCount = 0;
  std::int32_t CurAnswerTime = 0;
  std::int64_t CurMouseClickCount = 0;
  DateTime AnswerTime;
  engine::ObjectHandle CurMainCamera;
  std::unique_ptr<CLocalPlayerData> LocalPlayerData;
  CListenerSlot<> CurTaskAction;
  std::shared_ptr<CTimerPersecondCall> DogIconTimePersencond;
  CListenerSet<std::int64_t> CurTurntableCountdownAction;
  CListenerSlot<> CurTurntableMarkAvtion;
  CListenerSet<std::int32_t> CurAnswerTimeAction;
  CListenerSlot<std::int32_t> DogIconTimeAction;
  std::set<std::int32_t> CurStarLockIDSet;
  TaskProgressList CurTaskDataDictionary;
  bool bInitMapLevelState = false;
  engine::RoutineHandle cameraMove_;

  std::unique_ptr<CPlayerMailInbox> mail_;
  std::unique_ptr<CRaidBattle> raid_;

  std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
  ListenerToken medalLetters_;
};

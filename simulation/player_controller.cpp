/*
 * Keeps the player's progress outside the save model in memory and in the store, under keys that
 * carry the player's id. Loading first reads the unlocked star ids and rebuilds the wheel and quiz
 * waits from them, because the spin count, the quiz limit and the remaining quiz wait are worked
 * out from those lists. Day changes are found by comparing a stored midnight with the present
 * time, and countdowns still running are handed to the timer manager. The timer callbacks come
 * back through a guard and pass the seconds left to the listeners. Changes that belong together
 * share one store transaction, and snapshots let a caller put memory back.
 */
#include "simulation/player_controller.h"

#include "core/single_instance.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_set>

#include <fmt/format.h>

#include "core/game_common.h"
#include "core/game_main.h"
#include "core/state_storage.h"
#include "core/timer_manager.h"
#include "data/date_text.h"
#include "data/game_data_mgr.h"
#include "data/player_tuning.h"
#include "engine/log/log.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "services/intergrate_ad_sdk.h"

namespace {


// The first day the game's records knew; both date fields start there.
constexpr const char* kStartDateText = "2021-07-12 0:0:0";

// Reads the remaining seconds a timer passes as its first argument. The pointer form of any_cast
// gives null for another type instead of throwing, so an empty list or a non-float reads as 0.
float SecondsLeft(const std::vector<std::any>& args) {
  const float* left = args.empty() ? nullptr : std::any_cast<float>(&args[0]);
  return left ? *left : 0.0f;
}


}  // namespace

CPlayerController& CPlayerController::GetInstance() { return SingleInstance<CPlayerController>::Get(&CPlayerController::ResetInstance); }

void CPlayerController::ResetInstance() { SingleInstance<CPlayerController>::Drop(); }

// The save model is made first because the lines after it call into it; the inbox exists before
// the medal listener that uses it is added.
CPlayerController::CPlayerController() {
  datetext::TryParse(kStartDateText, LoginRewardTime);
  AnswerTime = LoginRewardTime;
  LocalPlayerData = std::make_unique<CLocalPlayerData>();
  raid_ = std::make_unique<CRaidBattle>(*this);
  mail_ = std::make_unique<CPlayerMailInbox>(*this);
  // The level is handed over as a callback rather than a number, so the save model gets the level
  // as it stands when it asks.
  LocalPlayerData->SetMapLevelSource([this] { return MapLevel(); });
  medalLetters_ = LocalPlayerData->MedalCountChangedAction().Add([this](std::uint32_t) { mail_->OfferMedalLetters(); });
}

CPlayerController::~CPlayerController() {
  // The dog timer is shared, so dropping this reference need not end it; the flag marks it for
  // removal.
  if (DogIconTimePersencond) DogIconTimePersencond->SetDeleteFlag(true);
}

// Puts the player's id in place of {0}, so two players on one device keep separate entries. The
// pattern arrives at run time, hence fmt::runtime.
std::string CPlayerController::Key(const char* format) const {
  return fmt::format(fmt::runtime(format), LocalPlayerData->PlayerID());
}

const std::string& CPlayerController::DogStateKey() {
  const std::uint32_t player = LocalPlayerData->PlayerID();
  // The text is formatted again when the player id differs from the one it was made for, so a
  // changed player never reads the former one's mark.
  if (dogStateKey_.empty() || dogStateKeyPlayer_ != player) {
    dogStateKey_ = Key("DogState - {0}");
    dogStateKeyPlayer_ = player;
  }
  return dogStateKey_;
}

bool CPlayerController::LoadDate(const std::string& key, DateTime& out) const {
  std::string text;
  if (!StateStorage::TryLoadData<std::string>(key, text)) return false;
  if (datetext::TryParse(text, out)) return true;
  // The quoted text is cut to 64 characters, so a damaged entry cannot fill the log.
  engine::Log::Error("saved date \"" + key + "\" cannot be read (\"" + text.substr(0, 64) + "\"); it counts as absent");
  return false;
}

SingleTimeBase::TimeCallBack CPlayerController::Guarded(
    void (CPlayerController::*tick)(const std::vector<std::any>&)) {
  // The callback holds a weak reference to lifetime_, which dies with the controller. If the lock
  // fails, the raw this pointer is not touched; a strong reference here would make the lock
  // succeed even after the controller was gone.
  std::weak_ptr<int> alive = lifetime_;
  return [this, alive, tick](const std::vector<std::any>& args) {
    if (alive.lock()) (this->*tick)(args);
  };
}

// --- properties ---------------------------------------------------------------------

void CPlayerController::SetTurntableMarkAvtion(std::function<void()> action) {
  CurTurntableMarkAvtion.Set(std::move(action));
  CurTurntableMarkAvtion.Invoke();
}

ListenerToken CPlayerController::AddTurntableCountdownAction(std::function<void(std::int64_t)> listener) {
  ListenerToken token = CurTurntableCountdownAction.Add(std::move(listener));
  // Listeners added earlier are called again too, possibly with a number they already have, so a
  // listener must accept repeats.
  CurTurntableCountdownAction.Invoke(TurntableCountdown);
  return token;
}

ListenerToken CPlayerController::AddAnswerTimeAction(std::function<void(std::int32_t)> listener) {
  ListenerToken token = CurAnswerTimeAction.Add(std::move(listener));
  CurAnswerTimeAction.Invoke(CurAnswerTime);
  return token;
}

std::int32_t CPlayerController::MapLevel() {
  if (!bInitMapLevelState) {
    // The default stands when the store has no entry. The flag set below makes later calls answer
    // from memory.
    CurMapLevel = 1;
    StateStorage::TryLoadData<std::int32_t>(Key(MapLevekKey.c_str()), CurMapLevel);
    bInitMapLevelState = true;
    // A level the table lacks would leave the start with no map to load.
    const int map = LocalPlayerData->PlayerCurMapID();
    const int nearest = CGameDataMgr::Instance().MapDataMgr.NearestLevel(map, CurMapLevel);
    if (nearest != CurMapLevel) {
      engine::Log::Error(fmt::format("the saved level {0} of map {1} is not in the map table; level {2} is played",
                                     CurMapLevel, map, nearest));
      // Memory alone is corrected here; the store keeps the old number until a level is saved
      // through SetMapLevel.
      CurMapLevel = nearest;
    }
  }
  return CurMapLevel;
}

void CPlayerController::SetMapLevel(std::int32_t level) {
  CurMapLevel = level;
  // Marked as read, so a later first call of MapLevel does not load the old stored level over this
  // one.
  bInitMapLevelState = true;
  engine::Preferences::Transaction tx;
  // The new level is already in memory, so a condition that asks HeldMapLevel sees it. What the
  // offer saves and the level itself fall under the same transaction.
  OfferConditionLetters(MailConditionType_Enum::UnlockMap);
  StateStorage::SaveData<std::int32_t>(Key(MapLevekKey.c_str()), CurMapLevel);
  StateStorage::CommitOrLog(tx, "the map level");
}

void CPlayerController::SetPlayerTurntableCount(std::int32_t value) {
  TurntableCount = value;
  StateStorage::SaveData<std::int32_t>(Key("_Turntalbe{0}_"), TurntableCount);
}

// Saves without telling the countdown listeners; the timer callback calls them itself after using
// this setter.
void CPlayerController::SetPlayerTurntableCountdown(std::int64_t value) {
  TurntableCountdown = value;
  StateStorage::SaveData<std::int64_t>(Key("_TurntableCountdown{0}_"), TurntableCountdown);
}

void CPlayerController::SetPlayerTurntableCouponsCount(std::int32_t value) {
  TurntableCouponsCount = value;
  // The listener runs after the member has changed, so it can read the new coupon count.
  CurTurntableMarkAvtion.Invoke();
  StateStorage::SaveData<std::int32_t>(Key("_TurntableCouponsCount{0}_"), TurntableCouponsCount);
}

void CPlayerController::SetPlayerAnswerCount(std::int32_t value) {
  AnswerCount = value;
  StateStorage::SaveData<std::int32_t>(Key("= AnswerCount {0} ="), AnswerCount);
}

// --- loading and teardown ----------------------------------------------------------

void CPlayerController::LoadLoginReward() {
  std::string text;
  if (!StateStorage::TryLoadData<std::string>(Key(LoginRewardKey.c_str()), text)) return;
  // The entry is "day|count", for example "2021-07-12 0:0:0|3". With no bar or more than one, the
  // method returns and the values already in memory stay.
  const std::size_t bar = text.find('|');
  if (bar == std::string::npos || text.find('|', bar + 1) != std::string::npos) return;
  const std::string day = text.substr(0, bar);
  const std::string count = text.substr(bar + 1);
  if (!datetext::TryParse(day, LoginRewardTime))
    engine::Log::Error("saved login-reward day \"" + day.substr(0, 64) + "\" cannot be read; it counts as absent");
  std::uint32_t claimed = 0;
  auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), claimed);
  // The whole text must be a number: "3" gives 3, while "3x", an empty text or an overflowing
  // number gives 0. The next line caps a large count, so 12 becomes 9.
  if (ec != std::errc() || end != count.data() + count.size()) claimed = 0;
  LoginRewardCount = std::min(claimed, MaxLoginRewardCount);
}

void CPlayerController::RebuildIntervalLists() {
  // Rebuilt, not appended: each unlocked row counts once however often the
  // player logs in or changes map.
  std::vector<std::int32_t> wheel;
  std::vector<std::int32_t> quiz;
  const CStarUnlocDataMgr& rows = CGameDataMgr::Instance().StarUnlockMgr;
  // The set is walked in rising id order, which fixes the order of the waits: quiz rows 3 with
  // {60, 120} and 7 with {300} give 60, 120, 300. The quiz count is later used as an index into
  // that order.
  for (std::int32_t id : CurStarLockIDSet) {
    const CStarUnlockData* row = nullptr;
    // An id the table does not have adds no waits but stays in the set.
    if (!rows.GetStarUnlockData(id, row)) continue;
    if (row->UnlockType == StarUnlockType::Turntable)
      wheel.insert(wheel.end(), row->ParameterList.begin(), row->ParameterList.end());
    else if (row->UnlockType == StarUnlockType::Answer)
      quiz.insert(quiz.end(), row->ParameterList.begin(), row->ParameterList.end());
  }
  // The tuning may have no list to fill; the result is then dropped, and the readers below answer
  // 0 or null.
  if (auto* list = playertuning::TurntableIntervalDataList()) *list = std::move(wheel);
  if (auto* list = playertuning::AnswerIntervalDataList()) *list = std::move(quiz);
}

std::int32_t CPlayerController::TurntableIntervalCount() const {
  const auto* list = playertuning::TurntableIntervalDataList();
  return list ? static_cast<std::int32_t>(list->size()) : 0;
}

const std::vector<std::int32_t>* CPlayerController::AnswerIntervals() const {
  return playertuning::AnswerIntervalDataList();
}

CPlayerController::Snapshot CPlayerController::TakeSnapshot() const {
  Snapshot s;
  s.Player = LocalPlayerData->TakeSnapshot();
  // Takes the held level and its read flag instead of calling MapLevel, so a snapshot does not
  // trigger the first read from the store.
  s.MapLevel = CurMapLevel;
  s.MapLevelRead = bInitMapLevelState;
  s.LoginRewardDay = LoginRewardTime;
  s.LoginRewardCount = LoginRewardCount;
  s.TurntableCount = TurntableCount;
  s.TurntableCountdown = TurntableCountdown;
  s.TurntableCoupons = TurntableCouponsCount;
  s.AnswerCount = AnswerCount;
  s.StarLocks = CurStarLockIDSet;
  s.Mail = mail_->TakeSnapshot();
  return s;
}

// Puts back what the snapshot holds. Running timers, the current quiz wait and the click count are
// not in it and keep their present state.
void CPlayerController::RestoreSnapshot(const Snapshot& from) {
  LocalPlayerData->RestoreSnapshot(from.Player);
  CurMapLevel = from.MapLevel;
  bInitMapLevelState = from.MapLevelRead;
  LoginRewardTime = from.LoginRewardDay;
  LoginRewardCount = from.LoginRewardCount;
  TurntableCount = from.TurntableCount;
  TurntableCountdown = from.TurntableCountdown;
  const bool couponsChanged = TurntableCouponsCount != from.TurntableCoupons;
  TurntableCouponsCount = from.TurntableCoupons;
  // The listener is called after the old coupon count is back, and only if the count differs.
  if (couponsChanged) CurTurntableMarkAvtion.Invoke();
  AnswerCount = from.AnswerCount;
  // The interval lists are derived from the ids, so they are rebuilt only when the set really
  // changes.
  if (CurStarLockIDSet != from.StarLocks) {
    CurStarLockIDSet = from.StarLocks;
    RebuildIntervalLists();
  }
  mail_->RestoreSnapshot(from.Mail);
}

void CPlayerController::LoadGamePlayerData() {
  LoadLoginReward();

  StateStorage::TryLoadData(fmt::format("{0}={1}", "_StarLockIDSet_", LocalPlayerData->PlayerID()), CurStarLockIDSet);
  // Must come before the spin and quiz counts below, which take their limits from these lists.
  RebuildIntervalLists();

  TurntableCountdown = 0;
  StateStorage::TryLoadData<std::int64_t>(Key("_TurntableCountdown{0}_"), TurntableCountdown);
  // No wait is longer than the longest the wheel's steps can bring (nor below zero).
  std::int64_t longest = 0;
  // Looks through the whole table, not just the unlocked rows. If the longest wheel wait is 600, a
  // saved 5000 becomes 600 and a saved -3 becomes 0.
  for (const auto& [id, row] : CGameDataMgr::Instance().StarUnlockMgr.StarUnlockDataDictionary)
    if (row.UnlockType == StarUnlockType::Turntable)
      for (std::int32_t wait : row.ParameterList) longest = std::max<std::int64_t>(longest, wait);
  if (TurntableCountdown < 0 || TurntableCountdown > longest) {
    const std::int64_t kept = std::clamp<std::int64_t>(TurntableCountdown, 0, longest);
    engine::Log::Error(
        fmt::format("the saved wheel countdown {0} is outside its intervals; it is {1}", TurntableCountdown, kept));
    TurntableCountdown = kept;
  }

  const DateTime now = DateTime::Now();
  DateTime wheelDay;
  if (LoadDate(Key("_TurntalbeTime{0}_"), wheelDay)) {
    // A new day ends the wait and refills the spins, one per unlocked wait. On the same day the
    // saved count is used, and with no readable day the wheel starts full.
    if (datetext::DayPassed(wheelDay, now)) {
      SetPlayerTurntableCountdown(0);
      SetPlayerTurntableCount(TurntableIntervalCount());
    } else {
      TurntableCount = 0;
      StateStorage::TryLoadData<std::int32_t>(Key("_Turntalbe{0}_"), TurntableCount);
    }
  } else {
    SetPlayerTurntableCount(TurntableIntervalCount());
  }
  // Written after the comparison above; written before it, the stored day would be today and the
  // refill would not happen.
  StateStorage::SaveData<std::string>(Key("_TurntalbeTime{0}_"), datetext::MidnightText(now));
  // Waits until the day check is done, since a new day has set the countdown to 0 and then needs
  // no timer.
  if (TurntableCountdown > 0) RegisterTurntableTimer();

  TurntableCouponsCount = 0;
  StateStorage::TryLoadData<std::int32_t>(Key("_TurntableCouponsCount{0}_"), TurntableCouponsCount);

  const std::vector<std::int32_t>* quizWaits = AnswerIntervals();
  const auto quizzes = static_cast<std::int32_t>(quizWaits ? quizWaits->size() : 0);
  if (StateStorage::TryLoadData<std::int32_t>(Key("= AnswerCount {0} ="), AnswerCount)) {
    // A damaged save may hold a count outside the quiz list.
    if (AnswerCount < 0 || AnswerCount > quizzes) SetPlayerAnswerCount(0);
  } else {
    SetPlayerAnswerCount(0);
  }

  std::int32_t mailsToday = 0;
  if (StateStorage::TryLoadData<std::int32_t>(Key("_MailCount{0}_"), mailsToday)) SetPlayerMailCount(mailsToday);

  DateTime resetDay;
  // The saved counts were loaded just above, so a new day overwrites them with 0 in memory and in
  // the store. A missing or unreadable day resets nothing.
  if (LoadDate(Key("= AnswerResetTime {0} ="), resetDay) && datetext::DayPassed(resetDay, now)) {
    SetPlayerMailCount(0);
    SetPlayerAnswerCount(0);
  }
  StateStorage::SaveData<std::string>(Key("= AnswerResetTime {0} ="), datetext::MidnightText(now));

  if (LoadDate(Key("= AnswerTime {0} ="), AnswerTime)) {
    if (quizWaits && AnswerCount < quizzes) {
      // The last quiz taken picks the wait. With waits 60, 120, 300 and a count of 2, the index is
      // 1 and the wait 120; if 50 seconds have passed, 70 remain. A count of 0 is clamped to the
      // first wait.
      const std::int32_t i = std::clamp(AnswerCount - 1, 0, quizzes - 1);
      const double since = datetext::SecondsBetween(AnswerTime, now);
      const std::int32_t wait = (*quizWaits)[static_cast<std::size_t>(i)];
      // A quiz time in the future, as after the clock was set back, gives a negative span and no
      // wait.
      if (since > 0 && since < wait) {
        CurAnswerTime = static_cast<std::int32_t>(static_cast<double>(wait) - since);
        RegisterAnswerTimer(static_cast<float>(CurAnswerTime));
      }
    }
  } else {
    AnswerTime = now;
  }

  StateStorage::TryLoadData<std::int64_t>(Key("= MouseClickCount {0} ="), CurMouseClickCount);

  // A save begun before the star track existed has no letters to restore.
  if (!StateStorage::HasKey(Key("StarLockState==={0}"))) return;
  mail_->LoadLetters();
}

// Clears listeners and stops what is running, but leaves the counters, the star ids and the map
// level in memory; loading replaces what it reads.
void CPlayerController::DestoryPlayerData() {
  raid_->Clear();
  CurTaskAction.Clear();
  CurTurntableCountdownAction.Clear();
  CurTurntableMarkAvtion.Clear();
  CurAnswerTimeAction.Clear();
  LocalPlayerData->DestoryPlayerData();
  UnRegisterDogIconTimePesencond();
  // The teardown stops the camera glide with every routine; without this the
  // world input would stay locked on the next map.
  StopCameraMove();
}

// --- login reward ---------------------------------------------------------------------

bool CPlayerController::IsLoginRewardUIActive() const {
  // A count of 0 means no reward has been claimed, so the stored day does not matter.
  if (LoginRewardCount == 0) return true;
  return datetext::DayPassed(LoginRewardTime, DateTime::Now());
}

void CPlayerController::SaveLoginRewardData() {
  // The count stops at the cap: 8 becomes 9, and 9 stays 9. The day still moves on, so the reward
  // is offered again the next day.
  LoginRewardCount = std::min(LoginRewardCount + 1, MaxLoginRewardCount);
  const DateTime now = DateTime::Now();
  LoginRewardTime = datetext::Midnight(now);
  StateStorage::SaveData<std::string>(Key(LoginRewardKey.c_str()),
                                      fmt::format("{0}|{1}", datetext::MidnightText(now), LoginRewardCount));
}

// --- star unlocks (the tasks, income, dog and camera rules: simulation/player_progress_rules.cpp)

bool CPlayerController::AddStarUnlockData(std::int32_t id) {
  const CStarUnlockData* row = nullptr;
  // An id the table lacks is still recorded, but it grants nothing; row may be read only when
  // known is true.
  const bool known = CGameDataMgr::Instance().StarUnlockMgr.GetStarUnlockData(id, row);
  const std::set<std::int32_t> before = CurStarLockIDSet;
  const std::int32_t spinsBefore = TurntableCount;
  {
    // The id and the extra spins it grants land together or not at all.
    engine::Preferences::Transaction tx;
    CurStarLockIDSet.insert(id);
    StateStorage::SaveData(fmt::format("{0}={1}", "_StarLockIDSet_", LocalPlayerData->PlayerID()), CurStarLockIDSet);
    // Grants one spin per wait in the row: 2 spins left and a row of three waits make 5. The
    // setter's save joins the open transaction.
    if (known && row->UnlockType == StarUnlockType::Turntable)
      SetPlayerTurntableCount(TurntableCount + static_cast<std::int32_t>(row->ParameterList.size()));
    if (!tx.Commit()) {
      engine::Log::Error(fmt::format("star step {0} could not be saved; it stays locked", id));
      // The store refused both writes, so memory returns to the copies taken before. Leaving here
      // also skips the rebuild, and the interval lists still match the old set.
      CurStarLockIDSet = before;
      TurntableCount = spinsBefore;
      return false;
    }
  }
  RebuildIntervalLists();
  if (known && row->UnlockType == StarUnlockType::LettersFromCitizens) {
    StartPlayerMailTimer();
    // The inbox the player has just opened is not left empty for a whole
    // period: the first offer comes with the unlock, under the day's rules.
    GeneratePlayerMailData();
  }
  return true;
}

bool CPlayerController::IsStarUnlockTypeOpen(StarUnlockType type) const {
  const CStarUnlocDataMgr& rows = CGameDataMgr::Instance().StarUnlockMgr;
  return std::any_of(CurStarLockIDSet.begin(), CurStarLockIDSet.end(), [&](std::int32_t id) {
    const CStarUnlockData* row = nullptr;
    // The lookup comes first, so row is not read for an id the table lacks.
    return rows.GetStarUnlockData(id, row) && row->UnlockType == type;
  });
}

void CPlayerController::StopCameraMove() {
  // The routine is stopped before its handle is cleared. The flag is cleared even when no glide
  // runs, so calling this at any time is harmless to the input lock.
  if (cameraMove_) GameMain::ST(cameraMove_);
  cameraMove_ = {};
  bCameraMoveState = false;
}

// --- wheel and quiz countdowns ---------------------------------------------------------

void CPlayerController::RegisterTurntableTimer() {
  CTimerManager::Instance().RegisterTimer(std::make_shared<CTimerPersecondCall>(
      static_cast<float>(TurntableCountdown), Guarded(&CPlayerController::TurntableCountdownCallBack)));
}

void CPlayerController::RegisterAnswerTimer(float seconds) {
  CTimerManager::Instance().RegisterTimer(
      std::make_shared<CTimerPersecondCall>(seconds, Guarded(&CPlayerController::AnswerTimeCallBack)));
}

void CPlayerController::TurntableCountdownCallBack(const std::vector<std::any>& args) {
  // Rounded up, so 12.3 seconds left shows as 13 and 0 appears only when no time is left. Each
  // tick is saved, so a reload continues from the last value.
  SetPlayerTurntableCountdown(static_cast<std::int64_t>(std::ceil(SecondsLeft(args))));
  CurTurntableCountdownAction.Invoke(TurntableCountdown);
}

void CPlayerController::AnswerTimeCallBack(const std::vector<std::any>& args) {
  // Kept in memory only: loading works this wait out again from the saved quiz time, unlike the
  // wheel's countdown.
  CurAnswerTime = static_cast<std::int32_t>(std::ceil(SecondsLeft(args)));
  CurAnswerTimeAction.Invoke(CurAnswerTime);
}

// --- analytics and the dog offer ----------------------------------------------------------

void CPlayerController::AddMouseClickEvent(std::int32_t n) {
  // Counting stops once the total has passed the 32-bit maximum. The total is 64-bit, so adding
  // one more step to it cannot overflow.
  if (CurMouseClickCount > std::numeric_limits<std::int32_t>::max()) return;
  if (!StateStorage::HasKey(Key("ObstacleRestartState==={0}"))) return;
  CurMouseClickCount += n;
  // A milestone is reported when the new total equals it, so a step of 1 from 29 reports the 30
  // event and the following step reports none.
  if (CurMouseClickCount == 300) CIntergrateADSDK::ReportEvent(EventEnum_UpdateObj_300, 0);
  else if (CurMouseClickCount == 100) CIntergrateADSDK::ReportEvent(EventEnum_UpdateObj_100, 0);
  else if (CurMouseClickCount == 30) CIntergrateADSDK::ReportEvent(EventEnum_UpdateObj_30, 0);
  StateStorage::SaveData<std::int64_t>(Key("= MouseClickCount {0} ="), CurMouseClickCount);
}

void CPlayerController::DogTimeCallBack(const std::vector<std::any>& args) {
  const float left = SecondsLeft(args);
  // The listener hears the value before it may be dropped: -0.2 seconds left is passed as 0, then
  // the slot is cleared. At exactly 0 it stays assigned.
  DogIconTimeAction.Invoke(static_cast<std::int32_t>(std::ceil(left)));
  if (left < 0) DogIconTimeAction.Clear();
}

void CPlayerController::UnRegisterDogIconTimePesencond() {
  // The flag is set before the pointer is reset, because afterwards the controller can no longer
  // reach the timer. Without a timer this just clears the listener.
  if (DogIconTimePersencond) DogIconTimePersencond->SetDeleteFlag(true);
  DogIconTimePersencond.reset();
  DogIconTimeAction.Clear();
}

// --- fire raid ------------------------------------------------------------------------------


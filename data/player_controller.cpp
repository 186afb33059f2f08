/*
 * Keeps the player's progress around the save model: login rewards, wheel and quiz countdowns,
 * star unlocks, letters, income rate, camera focus and the dog offer. A single instance, made on
 * first use, owns the save model, whose player id goes into the storage keys. LoadGamePlayerData
 * restores the state and therefore needs the id and the offline seconds in place first. Setters
 * change memory and write to StateStorage, and timers call back through Guarded. DestoryPlayerData
 * drops callbacks, raid state and the camera glide while the saved progress stays in memory.
 */
#include "data/player_controller.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "core/game_common.h"
#include "core/game_main.h"
#include "core/state_storage.h"
#include "core/timer_manager.h"
#include "data/date_text.h"
#include "data/game_data_mgr.h"
#include "data/player_tuning.h"
#include "engine/camera/camera.h"
#include "engine/log/log.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "launcher/intergrate_ad_sdk.h"
#include "simulation/game_map_manager.h"

namespace {

// A static inside the function is built at the first call, so the start-up order of other statics
// does not matter. The pointer is empty until GetInstance fills it, and again after ResetInstance.
std::unique_ptr<CPlayerController>& Instance() {
  static std::unique_ptr<CPlayerController> p;
  return p;
}

// The first day the game's records knew; both date fields start there.
constexpr const char* kStartDateText = "2021-07-12 0:0:0";
constexpr float kDegreesToRadians = 0.017453292f;

float SecondsLeft(const std::vector<std::any>& args) {
  // The pointer form of any_cast gives null for another type instead of throwing, so a missing or
  // foreign argument reads as 0 seconds.
  const float* left = args.empty() ? nullptr : std::any_cast<float>(&args[0]);
  return left ? *left : 0.0f;
}

// Glides the camera like the default tween (ease out quad); `done` runs at
// the end, not when the routine is stopped.
engine::Routine MoveCamera(engine::ObjectHandle camera, glm::vec3 from, glm::vec3 to, float seconds,
                           std::function<void()> done) {
  float elapsed = 0;
  while (elapsed < seconds) {
    co_await engine::NextFrame();
    elapsed += engine::Time::deltaTime();
    // A long frame can overshoot the end, hence the cap at 1. Halfway through the time, k = 0.5
    // gives 1 - 0.25 = 0.75 of the way.
    const float k = std::min(1.0f, elapsed / seconds);
    const float eased = 1.0f - (1.0f - k) * (1.0f - k);
    // The handle is resolved again after each wait because the camera may have gone in the
    // meantime. That ends the loop, but `done` still runs.
    engine::Object* cam = camera.Get();
    if (!cam) break;
    cam->SetPosition(from + (to - from) * eased);
  }
  // This lands exactly on the target and also serves a duration of 0, for which the loop never
  // runs.
  if (engine::Object* cam = camera.Get()) cam->SetPosition(to);
  if (done) done();
}

}  // namespace

CPlayerController& CPlayerController::GetInstance() {
  auto& p = Instance();
  // A call after ResetInstance builds a fresh controller with nothing loaded.
  if (!p) p = std::make_unique<CPlayerController>();
  return *p;
}

void CPlayerController::ResetInstance() { Instance().reset(); }

CPlayerController::CPlayerController() {
  datetext::TryParse(kStartDateText, LoginRewardTime);
  AnswerTime = LoginRewardTime;
  LocalPlayerData = std::make_unique<CLocalPlayerData>();
}

CPlayerController::~CPlayerController() {
  // These two timers are members and can be flagged for deletion here. The wheel and quiz timers
  // are not kept, so their callbacks fall silent through lifetime_ instead.
  if (DogIconTimePersencond) DogIconTimePersencond->SetDeleteFlag(true);
  if (DuplicateTimerPersecondCall) DuplicateTimerPersecondCall->SetDeleteFlag(true);
}

std::string CPlayerController::Key(const char* format) const {
  // The pattern is known only at run time, so fmt's compile-time check is bypassed. For player
  // 18888, "= AnswerCount {0} =" becomes "= AnswerCount 18888 =". The odd spellings are part of
  // the saved format: changing one cuts the player off from the stored value.
  return fmt::format(fmt::runtime(format), LocalPlayerData->PlayerID());
}

bool CPlayerController::TutorialDone() {
  const std::string& key = LocalPlayerData->GuideKey();
  // An empty key means the local data has not been loaded yet, which counts as not done.
  return !key.empty() && StateStorage::HasKey(key);
}

bool CPlayerController::LoadDate(const std::string& key, DateTime& out) const {
  std::string text;
  // An absent date returns false silently; an unreadable one is logged, cut to 64 characters.
  if (!StateStorage::TryLoadData<std::string>(key, text)) return false;
  if (datetext::TryParse(text, out)) return true;
  engine::Log::Error("saved date \"" + key + "\" cannot be read (\"" + text.substr(0, 64) + "\"); it counts as absent");
  return false;
}

// Wraps a member function as a timer callback. The weak pointer expires with the controller's
// lifetime_, so a tick that arrives after ResetInstance does nothing instead of using a destroyed
// object.
SingleTimeBase::TimeCallBack CPlayerController::Guarded(
    void (CPlayerController::*tick)(const std::vector<std::any>&)) {
  std::weak_ptr<int> alive = lifetime_;
  return [this, alive, tick](const std::vector<std::any>& args) {
    if (alive.lock()) (this->*tick)(args);
  };
}

// --- properties ---------------------------------------------------------------------

void CPlayerController::SetTurntableMarkAvtion(std::function<void()> action) {
  CurTurntableMarkAvtion = std::move(action);
  // The new action runs at once so that its display starts from the current state; an empty one
  // just removes the old.
  if (CurTurntableMarkAvtion) CurTurntableMarkAvtion();
}

ListenerToken CPlayerController::AddTurntableCountdownAction(std::function<void(std::int64_t)> listener) {
  ListenerToken token = CurTurntableCountdownAction.Add(std::move(listener));
  // The listener is already in the set, so this call gives it the current value; listeners added
  // earlier hear the value again.
  CurTurntableCountdownAction.Invoke(TurntableCountdown);
  return token;
}

ListenerToken CPlayerController::AddAnswerTimeAction(std::function<void(std::int32_t)> listener) {
  ListenerToken token = CurAnswerTimeAction.Add(std::move(listener));
  CurAnswerTimeAction.Invoke(CurAnswerTime);
  return token;
}

std::int32_t CPlayerController::MapLevel() {
  // The store is asked once, on the first call. Level 1 stands when nothing is saved.
  if (!bInitMapLevelState) {
    CurMapLevel = 1;
    StateStorage::TryLoadData<std::int32_t>(Key(MapLevekKey.c_str()), CurMapLevel);
    bInitMapLevelState = true;
  }
  return CurMapLevel;
}

void CPlayerController::SetMapLevel(std::int32_t level) {
  CurMapLevel = level;
  // Setting the flag keeps a later MapLevel call from reading the store over this value. Level and
  // flag are in place before the letter conditions are tested, so a condition that asks for the
  // map level sees the new one.
  bInitMapLevelState = true;
  std::vector<const CEmailData*> letters;
  CGameDataMgr::Instance().EmailDataMgr.GetEmailData(2, static_cast<int>(MailConditionType_Enum::UnlockMap), letters);
  std::vector<const CEmailData*> released;
  for (const CEmailData* letter : letters)
    if (IsEmailConditionState(*letter)) released.push_back(letter);
  AddPlayerMailData(released);
  StateStorage::SaveData<std::int32_t>(Key(MapLevekKey.c_str()), CurMapLevel);
}

void CPlayerController::SetPlayerMissDaughterEventCount(std::int32_t value) {
  CurMissDaughterEventCount = value;
  // LoadLetters reads this same key back. The count is set and saved before the letter conditions
  // are tested.
  StateStorage::SaveData<std::int32_t>(Key("= MissDaughter == {0}"), CurMissDaughterEventCount);
  std::vector<const CEmailData*> letters;
  CGameDataMgr::Instance().EmailDataMgr.GetEmailData(
      2, static_cast<int>(MailConditionType_Enum::MissDaughterIncident), letters);
  std::vector<const CEmailData*> released;
  for (const CEmailData* letter : letters)
    if (IsEmailConditionState(*letter)) released.push_back(letter);
  AddPlayerMailData(released);
}

void CPlayerController::SetPlayerTurntableCount(std::int32_t value) {
  TurntableCount = value;
  StateStorage::SaveData<std::int32_t>(Key("_Turntalbe{0}_"), TurntableCount);
}

void CPlayerController::SetPlayerTurntableCountdown(std::int64_t value) {
  TurntableCountdown = value;
  StateStorage::SaveData<std::int64_t>(Key("_TurntableCountdown{0}_"), TurntableCountdown);
}

void CPlayerController::SetPlayerTurntableCouponsCount(std::int32_t value) {
  TurntableCouponsCount = value;
  // The mark is refreshed after the new count is in place, so an action that reads the count sees
  // the new one.
  if (CurTurntableMarkAvtion) CurTurntableMarkAvtion();
  StateStorage::SaveData<std::int32_t>(Key("_TurntableCouponsCount{0}_"), TurntableCouponsCount);
}

void CPlayerController::SetPlayerAnswerCount(std::int32_t value) {
  AnswerCount = value;
  StateStorage::SaveData<std::int32_t>(Key("= AnswerCount {0} ="), AnswerCount);
}

void CPlayerController::SetPlayerMailCount(std::int32_t value) {
  CurMailCount = value;
  // Until the star track's key exists the count lives in memory and does not survive a restart.
  if (StateStorage::HasKey(Key("StarLockState==={0}")))
    StateStorage::SaveData<std::int32_t>(Key("_MailCount{0}_"), CurMailCount);
}

// --- loading and teardown ----------------------------------------------------------

void CPlayerController::LoadLoginReward() {
  std::string text;
  if (!StateStorage::TryLoadData<std::string>(Key(LoginRewardKey.c_str()), text)) return;
  // The stored form is the day, one bar and the claimed count, as SaveLoginRewardData writes it.
  // With no bar or a second one, the text is ignored and both fields stay as they are.
  const std::size_t bar = text.find('|');
  if (bar == std::string::npos || text.find('|', bar + 1) != std::string::npos) return;
  const std::string day = text.substr(0, bar);
  const std::string count = text.substr(bar + 1);
  if (!datetext::TryParse(day, LoginRewardTime))
    engine::Log::Error("saved login-reward day \"" + day.substr(0, 64) + "\" cannot be read; it counts as absent");
  std::uint32_t claimed = 0;
  auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), claimed);
  // The whole text must be a number: "3x" stops early and "-1" is no unsigned value, so both count
  // as 0.
  if (ec != std::errc() || end != count.data() + count.size()) claimed = 0;
  LoginRewardCount = std::min(claimed, MaxLoginRewardCount);
}

void CPlayerController::RebuildIntervalLists() {
  // Rebuilt, not appended: each unlocked row counts once however often the
  // player logs in or changes map.
  std::vector<std::int32_t> wheel;
  std::vector<std::int32_t> quiz;
  const CStarUnlocDataMgr& rows = CGameDataMgr::Instance().StarUnlockMgr;
  // Waits are appended in the order the set yields the ids, and the quiz restore later picks one
  // by position. Ids without a table row add nothing.
  for (std::int32_t id : CurStarLockIDSet) {
    const CStarUnlockData* row = nullptr;
    if (!rows.GetStarUnlockData(id, row)) continue;
    if (row->UnlockType == StarUnlockType::Turntable)
      wheel.insert(wheel.end(), row->ParameterList.begin(), row->ParameterList.end());
    else if (row->UnlockType == StarUnlockType::Answer)
      quiz.insert(quiz.end(), row->ParameterList.begin(), row->ParameterList.end());
  }
  // The lists live in the tuning data and are replaced whole; where a list is not available the
  // write is skipped.
  if (auto* list = playertuning::TurntableIntervalDataList()) *list = std::move(wheel);
  if (auto* list = playertuning::AnswerIntervalDataList()) *list = std::move(quiz);
}

std::int32_t CPlayerController::TurntableIntervalCount() const {
  const auto* list = playertuning::TurntableIntervalDataList();
  // The number of waits is also the number of wheel spins given for a day.
  return list ? static_cast<std::int32_t>(list->size()) : 0;
}

const std::vector<std::int32_t>* CPlayerController::AnswerIntervals() const {
  return playertuning::AnswerIntervalDataList();
}

void CPlayerController::LoadGamePlayerData() {
  // The order of the steps below matters: the star unlocks come before RebuildIntervalLists, which
  // reads them, and the wheel and quiz counts come after it, since they depend on the lists'
  // sizes.
  LoadLoginReward();

  StateStorage::TryLoadData(fmt::format("{0}={1}", "_StarLockIDSet_", LocalPlayerData->PlayerID()), CurStarLockIDSet);
  RebuildIntervalLists();

  // Cleared first, so an absent key does not leave the countdown of an earlier login.
  TurntableCountdown = 0;
  StateStorage::TryLoadData<std::int64_t>(Key("_TurntableCountdown{0}_"), TurntableCountdown);

  const DateTime now = DateTime::Now();
  DateTime wheelDay;
  if (LoadDate(Key("_TurntalbeTime{0}_"), wheelDay)) {
    // A new day ends the countdown and gives the full number of spins; on the same day the saved
    // count returns. Without a stored day the spins are full too.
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
  // Today is written after the comparison above. Written earlier, it would replace the stored day
  // and no new day would ever be noticed.
  StateStorage::SaveData<std::string>(Key("_TurntalbeTime{0}_"), datetext::MidnightText(now));
  // The timer starts after the day check, so a countdown cleared by a new day does not run.
  if (TurntableCountdown > 0) RegisterTurntableTimer();

  TurntableCouponsCount = 0;
  StateStorage::TryLoadData<std::int32_t>(Key("_TurntableCouponsCount{0}_"), TurntableCouponsCount);

  const std::vector<std::int32_t>* quizWaits = AnswerIntervals();
  const auto quizzes = static_cast<std::int32_t>(quizWaits ? quizWaits->size() : 0);
  if (StateStorage::TryLoadData<std::int32_t>(Key("= AnswerCount {0} ="), AnswerCount)) {
    // A count above the number of quiz waits no longer fits the list and starts again at 0; an
    // equal count is kept.
    if (AnswerCount > quizzes) SetPlayerAnswerCount(0);
  } else {
    SetPlayerAnswerCount(0);
  }

  std::int32_t mailsToday = 0;
  if (StateStorage::TryLoadData<std::int32_t>(Key("_MailCount{0}_"), mailsToday)) SetPlayerMailCount(mailsToday);

  DateTime resetDay;
  // Wheel and quiz each keep their own day. Without a readable reset day nothing is reset here,
  // and today's date is stored for next time.
  if (LoadDate(Key("= AnswerResetTime {0} ="), resetDay) && datetext::DayPassed(resetDay, now)) {
    SetPlayerMailCount(0);
    SetPlayerAnswerCount(0);
  }
  StateStorage::SaveData<std::string>(Key("= AnswerResetTime {0} ="), datetext::MidnightText(now));

  if (LoadDate(Key("= AnswerTime {0} ="), AnswerTime)) {
    if (quizWaits && AnswerCount < quizzes) {
      // The running wait belongs to the entry before the count, or to entry 0 when the count is 0.
      // With waits of 60 and 120 seconds, a count of 1 and AnswerTime 45 seconds back, the wait is
      // 60 and 15 seconds remain.
      const std::int32_t i = std::max(0, AnswerCount - 1);
      const double since = datetext::SecondsBetween(AnswerTime, now);
      const std::int32_t wait = (*quizWaits)[static_cast<std::size_t>(i)];
      // A clock set back gives a negative time and starts no countdown, and neither does a wait
      // already over.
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
  LoadLetters();
}

void CPlayerController::LoadLetters() {
  std::vector<std::shared_ptr<CPlayerEmailData>> inbox;
  if (StateStorage::TryLoadData(Key("= MailKey == {0}"), inbox)) {
    // Letters of an earlier load are torn down before the list is replaced. When no inbox can be
    // loaded, the present list stays.
    for (auto& old : CurPlayerEmailDataList)
      if (old) old->DestoryPlayerEmailData();
    // Null entries go first, because the loop below uses each letter without a test.
    inbox.erase(std::remove(inbox.begin(), inbox.end(), nullptr), inbox.end());
    CurPlayerEmailDataList = std::move(inbox);
    for (auto& mail : CurPlayerEmailDataList) mail->InitEmailData();
  }
  // The held-back letters and the story count are read before the sweep and
  // the offer, which look at them.
  StateStorage::TryLoadData<std::int32_t>(Key("= MissDaughter == {0}"), CurMissDaughterEventCount);
  StateStorage::TryLoadData(Key("= PlayerEmailCacheData == {0}"), CurPlayerEmailCacheDataSet);
  RemoveInvalidPlayerEmailData();
  // The interval is in minutes and the time away in seconds: an interval of 30 needs 1800 seconds.
  // Widening before the multiplication keeps it from overflowing.
  if (LocalPlayerData->OfflineTime() >= std::int64_t{playertuning::MailIntervalTime()} * 60) GeneratePlayerMailData();
}

void CPlayerController::DestoryPlayerData() {
  CurFireFighterList.clear();
  CurDuplicateDataDictionary.clear();
  CurTaskAction = nullptr;
  DuplicateObject = {};
  DuplicateDynamicObject = {};
  DuplicateFireEffectObject = {};
  // The timer is flagged while the pointer still reaches it, then released.
  if (DuplicateTimerPersecondCall) DuplicateTimerPersecondCall->SetDeleteFlag(true);
  DuplicateTimerPersecondCall.reset();
  CurDuplicateTimeAction = nullptr;
  CurRaidHpAction = nullptr;
  RefreshRaidHpAction = nullptr;
  CurDuplicateResultAction = nullptr;
  CurDuplicateAction = nullptr;
  CurDuplicateStateAvtion = nullptr;
  CurTurntableCountdownAction.Clear();
  CurTurntableMarkAvtion = nullptr;
  CurAnswerTimeAction.Clear();
  LocalPlayerData->DestoryPlayerData();
  UnRegisterDogIconTimePesencond();
  // The teardown stops the camera glide with every routine; without this the
  // world input would stay locked on the next map.
  StopCameraMove();
}

// --- login reward ---------------------------------------------------------------------

bool CPlayerController::IsLoginRewardUIActive() const {
  // A player who has claimed nothing may claim at once; after that, the day of the last claim must
  // have passed.
  if (LoginRewardCount == 0) return true;
  return datetext::DayPassed(LoginRewardTime, DateTime::Now());
}

void CPlayerController::SaveLoginRewardData() {
  // At the maximum the count stops rising, but the claim day is still renewed.
  LoginRewardCount = std::min(LoginRewardCount + 1, MaxLoginRewardCount);
  const DateTime now = DateTime::Now();
  // Memory gets the same midnight that is written as text, so a later load compares against the
  // same day.
  LoginRewardTime = datetext::Midnight(now);
  StateStorage::SaveData<std::string>(Key(LoginRewardKey.c_str()),
                                      fmt::format("{0}|{1}", datetext::MidnightText(now), LoginRewardCount));
}

// --- star unlocks, tasks, income, camera -------------------------------------------

void CPlayerController::AddStarUnlockData(std::int32_t id) {
  // A repeated id leaves the set as it is. The wheel and quiz waits follow when
  // RebuildIntervalLists next runs.
  CurStarLockIDSet.insert(id);
  StateStorage::SaveData(fmt::format("{0}={1}", "_StarLockIDSet_", LocalPlayerData->PlayerID()), CurStarLockIDSet);
}

void CPlayerController::CheckTaskState() {
  CurTaskDataDictionary.clear();
  const CTaskDataMgr& tasks = CGameDataMgr::Instance().TaskDataMgr;
  auto& map = CGameMapManager::GetInstance();
  for (std::uint16_t id : LocalPlayerData->TaskIdList()) {
    const CTaskData* task = nullptr;
    // Ids without a table row get no entry, so this list can be shorter than the save model's.
    if (!tasks.GetTaskData(id, task)) continue;
    std::int32_t progress = 0;
    map.CheckGameTaskState(*task, progress);
    CurTaskDataDictionary.emplace_back(id, progress);
  }
  // Told last, when the list is complete.
  if (CurTaskAction) CurTaskAction();
}

float CPlayerController::GetPlayerIncomeRate() {
  CLocalPlayerData& player = *LocalPlayerData;
  // The terms are added, not multiplied: a base of 1 with 0.2 from staff, 0.1 from medals, 0.5
  // from the map and a magnification of 2 gives 3.8, and an adopted dog adds its share on top.
  float rate = player.GetAttributeValue(PropertyType_Enum::ConstructionRevenueType) + 1.0f;
  rate = rate + player.MedalIncomeRate();
  if (const CMapData* map = CGameMapManager::GetInstance().CurMapData()) rate = rate + map->MoneyRate;
  else engine::Log::Error("the income rate is asked without a current map row; its map term counts 0");
  rate = rate + static_cast<float>(player.PlayerCoinMagnification());
  const float dog = StateStorage::HasKey(Key("DogState - {0}")) ? playertuning::DogPercentageOfRevenue() : 0.0f;
  return dog + rate;
}

void CPlayerController::StopCameraMove() {
  if (cameraMove_) GameMain::ST(cameraMove_);
  // A stopped glide never reaches its `done` callback, so the handle and the flag are cleared
  // here.
  cameraMove_ = {};
  bCameraMoveState = false;
}

void CPlayerController::RefreshCameraPostion(glm::vec3 target, float seconds, bool move) {
  engine::Object* camera = GameMain::MainCamera().Get();
  if (!camera) {
    engine::Log::Error("the camera focus found no main camera");
    return;
  }
  const glm::vec3 from = camera->position();
  const float height = from.y;
  // The reach along the view is the height over the cosine of the height
  // taken in degrees; near 90 degrees that is no distance at all.
  const float cosine = std::cos(height * kDegreesToRadians);
  if (std::fabs(cosine) < 1e-4f) {
    engine::Log::Error(fmt::format("the camera focus cannot work from height {0}; the camera stays", height));
    return;
  }
  // At height 60 the cosine is 0.5, which makes the reach 120.
  const float reach = height / cosine;
  const glm::vec3 forward = camera->rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  const glm::vec3 p = target - forward * reach + playertuning::CameraOffset();
  // The camera keeps its height; just x and z move to bring the target into view.
  const glm::vec3 to(p.x, height, p.z);

  // Two glides running together would fight over the position, so the old one ends first, also
  // before a direct placement.
  StopCameraMove();
  if (!move) {
    camera->SetPosition(to);
    return;
  }
  bCameraMoveState = true;
  // The glide can outlive the controller, so its callback checks lifetime_ before touching
  // members.
  std::weak_ptr<int> alive = lifetime_;
  cameraMove_ = GameMain::SC(MoveCamera(GameMain::MainCamera(), from, to, seconds, [this, alive] {
    if (!alive.lock()) return;
    bCameraMoveState = false;
    cameraMove_ = {};
  }));
  if (!cameraMove_) {
    // No root to run the glide on: place it.
    camera->SetPosition(to);
    bCameraMoveState = false;
  }
}

engine::Camera* CPlayerController::GetMainCamera() {
  engine::Object* cached = CurMainCamera.Get();
  // The cached handle serves while its object exists and has a Camera. Otherwise the main camera
  // is looked up again, and the result is null when there is none.
  if (engine::Camera* camera = cached ? cached->GetComponent<engine::Camera>() : nullptr) return camera;
  CurMainCamera = GameMain::MainCamera();
  engine::Object* main = CurMainCamera.Get();
  return main ? main->GetComponent<engine::Camera>() : nullptr;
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
  // Rounding up shows 0.4 seconds left as 1, so the display does not reach 0 early. Each tick is
  // saved, and a restart resumes from the last value.
  SetPlayerTurntableCountdown(static_cast<std::int64_t>(std::ceil(SecondsLeft(args))));
  CurTurntableCountdownAction.Invoke(TurntableCountdown);
}

void CPlayerController::AnswerTimeCallBack(const std::vector<std::any>& args) {
  // This countdown is not saved; loading works it out again from AnswerTime.
  CurAnswerTime = static_cast<std::int32_t>(std::ceil(SecondsLeft(args)));
  CurAnswerTimeAction.Invoke(CurAnswerTime);
}

// --- analytics and the dog offer ----------------------------------------------------------

void CPlayerController::AddMouseClickEvent(std::int32_t n) {
  // Counting stops for good once the total has passed the 32-bit range.
  if (CurMouseClickCount > std::numeric_limits<std::int32_t>::max()) return;
  if (!StateStorage::HasKey(Key("ObstacleRestartState==={0}"))) return;
  CurMouseClickCount += n;
  // The tests are for equality, so a milestone is reported when the total lands on it and not
  // again as it grows. The total is saved and continues across restarts.
  if (CurMouseClickCount == 300) CIntergrateADSDK::ReportEvent(EventEnum_UpdateObj_300, 0);
  else if (CurMouseClickCount == 100) CIntergrateADSDK::ReportEvent(EventEnum_UpdateObj_100, 0);
  else if (CurMouseClickCount == 30) CIntergrateADSDK::ReportEvent(EventEnum_UpdateObj_30, 0);
  StateStorage::SaveData<std::int64_t>(Key("= MouseClickCount {0} ="), CurMouseClickCount);
}

bool CPlayerController::RegisterDogIconTimePersencond() {
  if (!TutorialDone()) return false;
  if (StateStorage::HasKey(Key("DogState - {0}"))) {
    // An adopted dog is shown again through the same path as a new adoption, and no offer is
    // running, hence false.
    ReceiveDogLogic();
    return false;
  }
  const DateTime now = DateTime::Now();
  const std::string offeredKey = Key("DogIconTime - {0}");
  double elapsed = 0;
  DateTime offered;
  // The first offer stores its moment, and later calls measure from it, so time away from the game
  // counts too.
  if (LoadDate(offeredKey, offered)) elapsed = datetext::SecondsBetween(offered, now);
  else StateStorage::SaveData<std::string>(offeredKey, datetext::MomentText(now));
  // With a lifetime of 30 minutes and an offer made 10 minutes ago, 1800 - 600 leaves 1200
  // seconds. Once expired, the offer stays closed because the stored moment remains.
  const double remaining = std::int64_t{playertuning::DogIocnLifeTime()} * 60.0 - elapsed;
  if (remaining <= 0) return false;
  // A second registration replaces the running countdown instead of adding one.
  if (DogIconTimePersencond) DogIconTimePersencond->SetDeleteFlag(true);
  DogIconTimePersencond = std::make_shared<CTimerPersecondCall>(static_cast<float>(remaining),
                                                                Guarded(&CPlayerController::DogTimeCallBack));
  CTimerManager::Instance().RegisterTimer(DogIconTimePersencond);
  return true;
}

void CPlayerController::DogTimeCallBack(const std::vector<std::any>& args) {
  const float left = SecondsLeft(args);
  if (DogIconTimeAction) DogIconTimeAction(static_cast<std::int32_t>(std::ceil(left)));
  // The action hears the last value before it is dropped; at exactly 0 it is still kept.
  if (left < 0) DogIconTimeAction = nullptr;
}

void CPlayerController::ReceiveDogLogic() {
  const std::string adoptedKey = Key("DogState - {0}");
  // The key is written before the revenue is recalculated below, since GetPlayerIncomeRate adds
  // the dog's share only when the key exists.
  if (!StateStorage::HasKey(adoptedKey)) StateStorage::SaveData<bool>(adoptedKey, true);
  auto& map = CGameMapManager::GetInstance();
  engine::ObjectHandle root;
  if (map.GetDuplicateParentTransform(root)) {
    engine::ObjectHandle house = root->Find("DogHouse");
    if (engine::Object* dogHouse = house.Get()) {
      dogHouse->SetActive(true);
      RefreshCameraPostion(dogHouse->position(), 0.3f, true);
      map.PlayerBuildingEffect(house, false);
    } else {
      engine::Log::Error("the building root has no DogHouse to show");
    }
  }
  // The listener is told -1 before UnRegisterDogIconTimePesencond clears it; the other way round
  // it would never hear that the offer ended.
  if (DogIconTimeAction) DogIconTimeAction(-1);
  UnRegisterDogIconTimePesencond();
  map.CalculationGameRevenue();
}

void CPlayerController::UnRegisterDogIconTimePesencond() {
  // Flagging comes before the release, as afterwards the timer could not be reached from here.
  // Calling this with no timer running is harmless.
  if (DogIconTimePersencond) DogIconTimePersencond->SetDeleteFlag(true);
  DogIconTimePersencond.reset();
  DogIconTimeAction = nullptr;
}

// --- fire raid ------------------------------------------------------------------------------

void CPlayerController::LoadDuplicateResource() { engine::Log::Info("the raid building is not available yet"); }

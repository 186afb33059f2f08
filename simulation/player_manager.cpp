/*
 * Moves characters through three holders: a queue of records waiting for the spawn timer, a map of
 * living characters, and a map of removed ones kept until the teardown. Both SpawnPlayer forms
 * draw an id first and hand a record to the factory form of GetPlayer; a character enters the
 * living map only once its CreatePlayer has succeeded. The timer's tick drains the queue from the
 * front and stops the timer with the last entry, and the next queued request wakes it.
 */
#include "simulation/player_manager.h"

#include "core/single_instance.h"

#include <algorithm>
#include <memory>

#include <fmt/format.h>

#include "core/single_time_base.h"
#include "core/timer_manager.h"
#include "engine/log/log.h"
#include "engine/time/time.h"
#include "simulation/building_path_manager.h"
#include "simulation/fireman.h"
#include "simulation/worker.h"

namespace {
// A few rooms' lines at once.
constexpr std::size_t kKeptLines = 8;

// Lives outside the manager, so dropping the instance leaves the count untouched.
std::uint32_t& IdCounter() {
  static std::uint32_t id = 0;
  return id;
}

// Looks for this very timer object in both service lists, because a registered timer may still be
// waiting rather than active.
bool TimerServiceHolds(const std::shared_ptr<CTimerCirculateCall>& timer) {
  const CTimerManager& service = CTimerManager::Instance();
  for (const auto* list : {&service.ActiveTimers(), &service.WaitingTimers()})
    if (std::find(list->begin(), list->end(), timer) != list->end()) return true;
  return false;
}
}  // namespace

CPlayerManager& CPlayerManager::GetInstance() { return SingleInstance<CPlayerManager>::Get(&CPlayerManager::ResetInstance); }

// Ids keep counting across resets: a character id is never reused.
void CPlayerManager::ResetInstance() {
  if (CPlayerManager* m = SingleInstance<CPlayerManager>::Existing()) m->DestoryPalyerManager();
  SingleInstance<CPlayerManager>::Drop();
}

CPlayerManager::CPlayerManager() { SpareLines_.reserve(kKeptLines); }
CPlayerManager::~CPlayerManager() = default;

// Increments before returning, so 0 is never the first id and can mean "nothing made" in the
// immediate SpawnPlayer.
std::uint32_t CPlayerManager::GetPlayerID() { return ++IdCounter(); }

// The returned id is no promise: lookups miss it until its tick, and for good if the making fails
// then.
std::uint32_t CPlayerManager::SpawnPlayer(int RoleID, RoleType_Enum RoleType, int BuildingID) {
  const std::uint32_t id = GetPlayerID();
  auto record = std::make_unique<CPlayerData>(id, RoleID, RoleType);
  if (!SpawnPlayerTimer || SpawnPlayerTimer->bFlagDelete) {
    if (!SpawnPlayerTimer) {
      // The callback finds the manager at tick time instead of capturing this, so it holds no
      // pointer that a reset could leave dangling.
      SpawnPlayerTimer = std::make_shared<CTimerCirculateCall>(
          1.0f, [](const std::vector<std::any>& args) { GetInstance().SpawnPlayerTimeCallBack(args); });
    }
    SpawnPlayerTimer->bFlagDelete = false;
    // A flagged timer the service still holds only needs waking: registering
    // it again would tick it twice a pass and release two characters a second.
    if (!TimerServiceHolds(SpawnPlayerTimer)) CTimerManager::Instance().RegisterTimer(SpawnPlayerTimer);
  }
  SpawnPlayeDictionary.emplace_back(std::move(record), BuildingID);
  return id;
}

std::uint32_t CPlayerManager::SpawnPlayer(int RoleID, RoleType_Enum RoleType, engine::ObjectHandle SpawnPointTransform) {
  const std::uint32_t id = GetPlayerID();
  std::unique_ptr<CPlayerBase> player;
  if (!GetPlayer(std::make_unique<CPlayerData>(id, RoleID, RoleType), player) || !player) return 0;
  // The point form belongs to no queue entry, so -1 goes where the queued form passes its building
  // id.
  if (!player->CreatePlayer(SpawnPointTransform, -1)) {
    // This character never reached the living map, so the teardown would not find it; it has to be
    // destroyed here.
    player->DestoryPlayer();
    return 0;
  }
  AliveDictionary_[id] = std::move(player);
  return id;
}

void CPlayerManager::SpawnPlayerTimeCallBack(const std::vector<std::any>&) {
  const std::size_t n = SpawnPlayeDictionary.size();
  // Tested before the entry is taken: with three queued, the ticks see 3, 2 and 1, and the third
  // flags the timer yet still releases the last character.
  if (n <= 1 && SpawnPlayerTimer) SpawnPlayerTimer->bFlagDelete = true;
  if (n == 0) return;
  // The entry leaves the queue before any step that can fail, so a failed request is dropped, not
  // retried, and cannot block those behind it.
  auto entry = std::move(SpawnPlayeDictionary.front());
  SpawnPlayeDictionary.erase(SpawnPlayeDictionary.begin());
  // Read now, because the factory call below takes the record away.
  const std::uint32_t id = entry.first ? entry.first->PlayerID() : 0;
  std::unique_ptr<CPlayerBase> player;
  if (!GetPlayer(std::move(entry.first), player) || !player) return;
  engine::ObjectHandle point = CBuildingPathManager::GetInstance().GetRandSpawnPointTransform(false);
  if (!point) {
    engine::Log::Error(fmt::format("character {0}: the map has no outside born point; it is not made", id));
    return;
  }
  if (!player->CreatePlayer(point, entry.second)) {
    player->DestoryPlayer();
    return;
  }
  AliveDictionary_[id] = std::move(player);
}

// The pointer handed out stays owned by the map; callers must not delete it.
bool CPlayerManager::GetPlayer(std::uint32_t PlayerID, CPlayerBase*& OutPlayer) const {
  auto it = AliveDictionary_.find(PlayerID);
  OutPlayer = it == AliveDictionary_.end() ? nullptr : it->second.get();
  return OutPlayer != nullptr;
}

bool CPlayerManager::GetPlayer(std::unique_ptr<CPlayerData> PlayerData, std::unique_ptr<CPlayerBase>& OutPlayer) {
  OutPlayer.reset();
  if (!PlayerData) return false;
  PlayerTopUI();
  if (!PlayerData->IsValid()) return false;  // logged by the record
  switch (PlayerData->PlayerType()) {
    case RoleType_Enum::FiremanType:
      OutPlayer = std::make_unique<CFireman>(std::move(PlayerData));
      return true;
    case RoleType_Enum::WorkerType:
      OutPlayer = std::make_unique<CWorker>(std::move(PlayerData));
      return true;
  }
  // Only the matching cases move the record away, so it can still be read here.
  engine::Log::Error(fmt::format("character {0} is of an unknown kind {1}: nothing is made", PlayerData->PlayerID(),
                                 static_cast<int>(PlayerData->PlayerType())));
  return false;
}

// The list is emptied first and filled in ascending id order, the order of the map.
bool CPlayerManager::GetPlayer(RoleType_Enum Type, std::vector<CPlayerBase*>& PlayerList) const {
  PlayerList.clear();
  for (const auto& [id, p] : AliveDictionary_)
    if (p->PlayerData().PlayerType() == Type) PlayerList.push_back(p.get());
  return !PlayerList.empty();
}

// The object is switched off but not freed, so pointers to it stay valid until the teardown.
// Lookups and DestoryPlayer search the living map only and no longer find it. An unknown id also
// answers true.
bool CPlayerManager::RemovePlayer(std::uint32_t PlayerID) {
  auto it = AliveDictionary_.find(PlayerID);
  if (it != AliveDictionary_.end()) {
    it->second->SetPlayerActiveState(false);
    DeathDictionary[PlayerID] = std::move(it->second);
    AliveDictionary_.erase(it);
  }
  return true;
}

bool CPlayerManager::DestoryPlayer(std::uint32_t PlayerID) {
  auto it = AliveDictionary_.find(PlayerID);
  if (it != AliveDictionary_.end()) {
    std::unique_ptr<CPlayerBase> p = std::move(it->second);
    // Erased before it is stopped, so a lookup made during its destruction misses it.
    AliveDictionary_.erase(it);
    p->DestoryPlayer();
  }
  return true;
}

void CPlayerManager::Update() {
  const float dt = engine::Time::deltaTime();
  for (auto& [id, p] : AliveDictionary_) p->ProcessTick(dt);
}

void CPlayerManager::DestoryPalyerManager() {
  // Flagged before our reference is dropped, since the service may hold its own and would go on
  // ticking.
  if (SpawnPlayerTimer) SpawnPlayerTimer->bFlagDelete = true;
  SpawnPlayerTimer.reset();
  // Out of the maps first, so a behaviour that looks a character up while
  // being stopped finds nothing half-destroyed.
  auto alive = std::move(AliveDictionary_);
  auto dead = std::move(DeathDictionary);
  // A moved-from map is valid but its content is unspecified; clearing makes it surely empty.
  AliveDictionary_.clear();
  DeathDictionary.clear();
  for (auto& [id, p] : alive) p->DestoryPlayer();
  for (auto& [id, p] : dead) p->DestoryPlayer();
  SpawnPlayeDictionary.clear();
}

IPlayerIndicators* CPlayerManager::PlayerTopUI() {
  // Asked each time: the panel may be rebuilt, a kept pointer would dangle.
  return IndicatorsProvider ? IndicatorsProvider() : nullptr;
}

/*
 * Runs one raid battle as a coroutine that ExecutionDuplicateLogic starts once the HP, the truck
 * and the listeners are set up. DuplicateLogic stages the approach, then registers a per-second
 * timer and waits. The timer's ticks reach RaidTimeCallBack, which either lets the crew hit or
 * raises bRaidTimeUp, and the routine wakes on that flag or on an HP of 0. The screens learn of
 * progress through the listener slots alone. LoadDuplicateResource has to come first, because
 * without a scene a battle is reported as lost.
 */
#include "simulation/raid_battle.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "data/audio_manager.h"
#include "core/game_main.h"
#include "core/timer_manager.h"
#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "engine/camera/camera.h"
#include "engine/log/log.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "simulation/building_assets.h"
#include "simulation/game_map_manager.h"
#include "engine/animation/animator.h"
#include "engine/waypoint/waypoint_mover.h"
#include "simulation/raid_rules.h"
#include "simulation/raid_win_action.h"

namespace {

// Bounds both the places looked up in the scene and the squad size, so each squad index has a
// place number of index + 1.
constexpr int kHosePlaces = 5;
// Upper limit, in seconds, for the drive and again for the crew's walk.
constexpr float kMoverWaitSeconds = 20.0f;
constexpr std::uint32_t kTruckSound = 1004;

// The first child's handle, null when there is none.
engine::ObjectHandle FirstChild(engine::ObjectHandle o) {
  const engine::Object* obj = o.Get();
  const engine::Object* first = obj ? obj->child(0) : nullptr;
  return first ? first->handle() : engine::ObjectHandle{};
}

// At the last waypoint of its path, or gone (a mover that no longer exists
// holds nothing up).
bool Arrived(engine::ObjectHandle o) {
  // A path of four points ends at index 3. A mover that halted at index 1 has not arrived, so
  // waits on this also need a time limit.
  engine::WaypointMover* mover = o.GetComponent<engine::WaypointMover>();
  return !mover || (!mover->moving() && mover->currentIndex() >= mover->count() - 1);
}

}  // namespace

CRaidBattle::CRaidBattle(CPlayerController& progress) : progress_(progress) {}

// The timer manager is handed the timer too, so releasing the pointer is not enough: the flag
// tells it to drop the timer.
CRaidBattle::~CRaidBattle() {
  if (DuplicateTimerPersecondCall) DuplicateTimerPersecondCall->SetDeleteFlag(true);
}

// The scene, truck and crew handles are only forgotten here, not destroyed. The test random
// source, the level and the HP keep their values.
void CRaidBattle::Clear() {
  CurFireFighterList.clear();
  CurDuplicateDataDictionary.clear();
  DuplicateObject = {};
  DuplicateDynamicObject = {};
  DuplicateFireEffectObject = {};
  if (DuplicateTimerPersecondCall) DuplicateTimerPersecondCall->SetDeleteFlag(true);
  DuplicateTimerPersecondCall.reset();
  CurDuplicateTimeAction.Clear();
  CurRaidHpAction.Clear();
  RefreshRaidHpAction.Clear();
  CurDuplicateResultAction.Clear();
  CurDuplicateAction.Clear();
  CurDuplicateStateAvtion.Clear();
  RaidCrewReadyAction.Clear();
  RaidDamageAction.Clear();
  RaidWinAction.Clear();
  if (CurDuplicateLogicIEnumerator) GameMain::ST(CurDuplicateLogicIEnumerator);
  CurDuplicateLogicIEnumerator = {};
}

void CRaidBattle::LoadDuplicateResource() {
  CurFireFighterList.clear();
  const CMapData* map = CGameMapManager::GetInstance().CurMapData();
  engine::ObjectHandle parent;
  if (!map || map->RaidPerfab.empty() || !CGameMapManager::GetInstance().GetDuplicateParentTransform(parent)) {
    engine::Log::Error("the map has no raid scene to load; raids end at once");
    return;
  }
  DuplicateObject = InstantiateBuildingAsset(map->RaidPerfab, parent);
  if (!DuplicateObject) return;
  DuplicateFireEffectObject = DuplicateObject.Find("House/FireEffect");
  DuplicateFireEffectObject.SetActive(false);
  // Places are numbered from 1 in the scene. A missing hose is skipped, so the list holds the
  // hoses that were found, in order, and may be shorter than five.
  for (int i = 1; i <= kHosePlaces; ++i) {
    engine::ObjectHandle hose = DuplicateObject.Find(fmt::format("FireFighterPoint/{0}/firehose_mesh", i));
    if (hose) CurFireFighterList.push_back(hose);
    hose.SetActive(false);
  }
}

void CRaidBattle::ExecutionDuplicateLogic(std::int32_t RaidID, const std::vector<std::uint8_t>& FiremanDataList) {
  CurRaidLevel = RaidID;
  // The table is keyed by a byte. Without the range check the cast would wrap, and level 256 would
  // read the row of level 0.
  const CFireRaidData* row =
      RaidID >= 0 && RaidID <= 0xFF
          ? CGameDataMgr::Instance().FireRaidDataMgr.GetFireRaidData(static_cast<std::uint8_t>(RaidID))
          : nullptr;
  if (!row) return;
  // The battle keeps its own squad, whatever the screen that made it does.
  CurRaidSquad = FiremanDataList;
  // A squad of seven keeps its first five members.
  if (CurRaidSquad.size() > static_cast<std::size_t>(kHosePlaces)) CurRaidSquad.resize(kHosePlaces);
  CurDuplicateStateAvtion.Invoke(true);
  CurDuplicateAction.Invoke(RaidID, CurRaidSquad);
  // The medal count is read once, so medals gained during the battle do not change its HP.
  CurRaidHpValue = RaidBattleHp(*row, progress_.PlayerData().MedalCount());
  RefreshRaidHpAction.Invoke(CurRaidHpValue);
  // Removes the truck of an earlier battle before a new one is made. False leaves the raid view
  // on, which was announced just above.
  DestoryDuplicate(false);
  if (DuplicateObject) {
    DuplicateDynamicObject = InstantiateBuildingAsset("firetruck", DuplicateObject);
    // The truck waits at the start of its road.
    engine::ObjectHandle road = DuplicateObject.Find("WayPoint/fire");
    engine::Object* start = FirstChild(road).Get();
    if (engine::Object* truck = DuplicateDynamicObject.Get(); truck && start) truck->SetPosition(start->position());
    if (engine::Object* camera = DuplicateDynamicObject.Find("Camera").Get()) progress_.UseCamera(camera->handle());
  }
  // The second argument tells the opening value (false) from the countdown's ticks (true).
  CurDuplicateTimeAction.Invoke(static_cast<float>(row->LimitTime), false);
  if (CurDuplicateLogicIEnumerator) GameMain::ST(CurDuplicateLogicIEnumerator);
  // Must be lowered before the new routine starts: a flag left from a battle lost on time would
  // end the next fight as soon as its wait begins.
  bRaidTimeUp = false;
  CurDuplicateLogicIEnumerator = GameMain::SC(DuplicateLogic(static_cast<float>(row->LimitTime), CurRaidSquad));
}

// The parameters are taken by value because the coroutine lives on after the starting call
// returns; its frame then owns the squad it works with.
engine::Routine CRaidBattle::DuplicateLogic(float RaidTime, std::vector<std::uint8_t> FiremanDataList) {
  auto& world = engine::World::Get();
  // DestoryDuplicate removes only the truck, so the previous crew's models stay in the scene until
  // the next battle clears them here.
  for (auto& [row, model] : CurDuplicateDataDictionary)
    if (model) world.Destroy(model);
  CurDuplicateDataDictionary.clear();
  engine::ObjectHandle body = DuplicateDynamicObject.Find("165_firetruck09");
  engine::ObjectHandle camera = DuplicateDynamicObject.Find("Camera");
  if (FiremanDataList.empty() || !DuplicateObject || !body || !camera) {
    engine::Log::Error(fmt::format("raid level {0} cannot be staged (squad, raid scene or truck missing); it is lost",
                                   CurRaidLevel));
    // The screen needs a result to offer the way back.
    EndDuplicateLogic();
    CurDuplicateResultAction.Invoke(false, CurRaidLevel);
    co_return;
  }
  co_await engine::WaitForSeconds(1.5f);

  // The truck drives in; the raid camera follows it.
  DuplicateFireEffectObject.SetActive(true);
  body.Find("Effect_smoke1").SetActive(true);
  body.Find("Effect_smoke2").SetActive(true);
  AudioManager::PlaySound(kTruckSound, true);
  // Either may have gone while the raid waited.
  const engine::Object* b0 = body.Get();
  const engine::Object* c0 = camera.Get();
  // Measured once, before the truck moves, and kept for the whole drive. If either object is gone
  // the offset is unused, as the follow step checks both again.
  const glm::vec3 offset = b0 && c0 ? c0->position() - b0->position() : glm::vec3(0.0f);
  if (engine::WaypointMover* mover = body.GetComponent<engine::WaypointMover>()) {
    mover->SetPath(DuplicateObject.Find("WayPoint/fire"));
    mover->StartMove();
  }
  // The condition also does work: each time it is evaluated it moves the camera along with the
  // truck, then tests for arrival or the time limit.
  auto driven = engine::WaitUntil([this, body, camera, offset, start = engine::Time::time()] {
    engine::Object* b = body.Get();
    engine::Object* c = camera.Get();
    if (b && c) c->SetPosition(b->position() + offset);
    return Arrived(body) || engine::Time::time() - start > kMoverWaitSeconds;
  });
  co_await driven;
  body.Find("Effect_smoke1").SetActive(false);
  body.Find("Effect_smoke2").SetActive(false);
  AudioManager::StopSound(kTruckSound);
  RaidCrewReadyAction.Invoke();

  // The crew walk from the truck to their hoses.
  const std::size_t crew = FiremanDataList.size();
  const auto& cards = CGameDataMgr::Instance().CardDataMgr;
  engine::ObjectHandle rolePoint = DuplicateObject.Find("FireFighterPoint/RolePoint");
  std::vector<engine::ObjectHandle> walkers;
  for (std::size_t i = 0; i < crew; ++i) {
    const CCardData* row = nullptr;
    // An unknown card or one without a prefab is left out; the others keep the place of their own
    // squad index.
    if (!cards.GetCardData(FiremanDataList[i], row) || row->Prefab.empty()) continue;
    engine::ObjectHandle place = DuplicateObject.Find(fmt::format("FireFighterPoint/{0}", i + 1));
    engine::ObjectHandle model = InstantiateBuildingAsset(row->Prefab, rolePoint ? rolePoint : DuplicateObject);
    if (!model) continue;
    if (!place) {
      // A model with no place to go would otherwise stand in the scene untracked, since only
      // models listed below are removed later.
      world.Destroy(model);
      continue;
    }
    engine::ObjectHandle path = FirstChild(place);
    engine::Object* start = FirstChild(path).Get();
    if (engine::Object* m = model.Get(); m && start) m->SetPosition(start->position());
    if (engine::WaypointMover* mover = model.GetComponent<engine::WaypointMover>()) {
      mover->SetPath(path);
      mover->StartMove();
      if (auto* animator = model.GetComponent<engine::Animator>()) animator->SetFloat("Spd", mover->speed);
    }
    // A model without a mover is listed as well; Arrived counts it as there, so it does not delay
    // the others.
    walkers.push_back(model);
    // This list is also the attack roster: RefreshDuplicRoleDamage lets one hit per entry land
    // each second.
    CurDuplicateDataDictionary.emplace_back(row, model);
  }
  auto walked = engine::WaitUntil([walkers, start = engine::Time::time()] {
    return engine::Time::time() - start > kMoverWaitSeconds ||
           std::all_of(walkers.begin(), walkers.end(), [](engine::ObjectHandle w) { return Arrived(w); });
  });
  co_await walked;
  for (engine::ObjectHandle w : walkers)
    if (engine::Object* o = w.Get())
      if (auto* animator = o->GetComponent<engine::Animator>()) {
        animator->SetFloat("Spd", 0.0f);
        animator->SetBool("Fire", true);
      }

  // The hose object goes on first, then its water column, then the splash, with short pauses
  // between. Both bounds matter, as the squad may be smaller or larger than the number of hoses
  // found.
  for (std::size_t i = 0; i < crew && i < CurFireFighterList.size(); ++i) CurFireFighterList[i].SetActive(true);
  co_await engine::WaitForSeconds(0.5f);
  for (std::size_t i = 0; i < crew && i < CurFireFighterList.size(); ++i)
    CurFireFighterList[i].Find("water column").SetActive(true);
  co_await engine::WaitForSeconds(0.2f);
  for (std::size_t i = 0; i < crew && i < CurFireFighterList.size(); ++i)
    CurFireFighterList[i].Find("LiquidExplosionWater").SetActive(true);

  // The fight against the clock: one damage step per second.
  std::weak_ptr<int> alive = lifetime_;
  DuplicateTimerPersecondCall = std::make_shared<CTimerPersecondCall>(
      RaidTime, [this, alive](const std::vector<std::any>& args) {
        if (alive.lock()) RaidTimeCallBack(args);
      });
  CTimerManager::Instance().RegisterTimer(DuplicateTimerPersecondCall);
  // Both values change in the timer's callback; the routine only watches them.
  auto fight = engine::WaitUntil([this] { return bRaidTimeUp || CurRaidHpValue <= 0; });
  co_await fight;

  for (std::size_t i = 0; i < crew && i < CurFireFighterList.size(); ++i) {
    CurFireFighterList[i].SetActive(false);
    CurFireFighterList[i].Find("water column").SetActive(false);
    CurFireFighterList[i].Find("LiquidExplosionWater").SetActive(false);
  }
  // HP alone decides the result, so a fire that is out counts as a win even if the time is up as
  // well.
  const bool won = CurRaidHpValue <= 0;
  if (won) {
    // The cast loses nothing, as the start refused levels outside 0 to 255. The win is recorded
    // before the pause and the result, so listeners of the result find it done.
    const CActionResult result = ExecuteRaidWin(static_cast<std::uint8_t>(CurRaidLevel), FiremanDataList);
    RaidWinAction.Invoke(result);
    DuplicateFireEffectObject.SetActive(false);
  }
  co_await engine::WaitForSeconds(1.0f);
  // Comes before the result so that the routine handle is already empty: RaidBattleRunning answers
  // false inside the listener, and a battle started from there finds no routine to stop.
  EndDuplicateLogic();
  CurDuplicateResultAction.Invoke(won, CurRaidLevel);
}

void CRaidBattle::EndDuplicateLogic() {
  if (engine::WaypointMover* mover =
          DuplicateDynamicObject.Find("165_firetruck09").GetComponent<engine::WaypointMover>())
    mover->Stop();
  // A time scale changed during the battle must not outlast it.
  engine::Time::SetTimeScale(1.0f);
  CurDuplicateLogicIEnumerator = {};
  if (DuplicateTimerPersecondCall) DuplicateTimerPersecondCall->SetDeleteFlag(true);
  DuplicateTimerPersecondCall.reset();
}

void CRaidBattle::RaidTimeCallBack(const std::vector<std::any>& args) {
  // The pointer form of any_cast gives null for another type instead of throwing. A missing or
  // non-float argument thus counts as 0 and ends the fight.
  const float* left = args.empty() ? nullptr : std::any_cast<float>(&args[0]);
  const float remaining = left ? *left : 0.0f;
  // The tick that reaches 0 deals no damage; it only ends the fight.
  if (remaining <= 0) bRaidTimeUp = true;
  else RefreshDuplicRoleDamage();
  CurDuplicateTimeAction.Invoke(remaining, true);
}

// Each entry draws the crit roll first and the spread second, an order that a scripted test source
// depends on. With 50 HP left and hits of 30, 40 and 25, the HP goes to 20, then 0, and the third
// member does not strike.
void CRaidBattle::RefreshDuplicRoleDamage() {
  const auto draw = [this](float lo, float hi) { return RaidRandom ? RaidRandom(lo, hi) : engine::Random::Range(lo, hi); };
  for (auto& [row, model] : CurDuplicateDataDictionary) {
    const RoleCardData* owned = nullptr;
    if (!row || !progress_.PlayerData().GetRoleCardData(row->ID, owned)) continue;
    const float crit = draw(0.0f, 1.0f);
    const float spread = draw(0.9f, 1.1f);
    const RaidHit hit = RaidDamageStep(*row, owned->nCardLv, crit, spread);
    // Clamped at 0, so listeners never see a negative HP and the equality test below is enough to
    // stop.
    CurRaidHpValue = std::max<std::int64_t>(0, CurRaidHpValue - hit.Damage);
    CurRaidHpAction.Invoke(CurRaidHpValue);
    engine::Object* m = model.Get();
    RaidDamageAction.Invoke(hit.Damage, m ? m->position() : glm::vec3(0.0f), hit.Critical);
    if (CurRaidHpValue == 0) break;
  }
}

void CRaidBattle::DestoryDuplicate(bool ResetState) {
  if (ResetState) {
    // The raid camera is part of the truck, so the view is released before the truck is destroyed.
    progress_.UseCamera({});
    CurDuplicateStateAvtion.Invoke(false);
    DuplicateFireEffectObject.SetActive(false);
  }
  if (DuplicateDynamicObject) engine::World::Get().Destroy(DuplicateDynamicObject);
  DuplicateDynamicObject = {};
}

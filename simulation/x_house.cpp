/*
 * Runs a visitor house: a looping routine waits out the time between visitors, drives a car in,
 * lets it stand, pays the visit into the purse and drives the car out to be parked for reuse.
 * LoadBuilding restores the item levels and the saved purse before it starts that routine, and
 * DestoryBuilding or the destructor stops it. Live visits and offline time take income and cap
 * from the same summed properties. Collecting turns the purse into player currency inside one
 * CActionSave that can put the old amount back.
 */
#include "simulation/x_house.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "core/game_main.h"
#include "core/state_storage.h"
#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "engine/log/log.h"
#include "engine/scene/object.h"
#include "engine/time/time.h"
#include "engine/waypoint/waypoint_mover.h"
#include "simulation/action_save.h"
#include "simulation/building_assets.h"
#include "simulation/game_map_manager.h"
#include "simulation/player_indicators.h"
#include "simulation/player_manager.h"

int XHouseFlowTime(float totalFlow) {
  if (!(totalFlow > 0.0f)) return std::numeric_limits<std::int32_t>::max();
  const float seconds = 1.0f / totalFlow;
  // The largest int rounds up to 2^31 as a float, so a value that passes this strict test fits an
  // int; casting a larger one would be undefined.
  if (!(seconds < static_cast<float>(std::numeric_limits<std::int32_t>::max())))
    return std::numeric_limits<std::int32_t>::max();
  // A flow above one a second would give 0: one visitor a second at most.
  return std::max(1, static_cast<int>(seconds));
}

// Adds in double, where a huge purse cannot overflow as an int64 sum would. With 90 in the purse,
// an income of 15.7 and a cap of 100, 90 + 15 is clamped to 100.
std::int64_t XHousePayVisit(std::int64_t purse, float income, float cap) {
  const double total = static_cast<double>(purse) + static_cast<double>(TruncateToInt64(income));
  return TruncateToInt64(std::clamp(total, 0.0, std::max(0.0, static_cast<double>(cap))));
}

// Only whole visits count: 3600 s at 7 s a visitor is 514, and the last 2 s are dropped. The
// flowTime test also rules out a division by zero.
std::int64_t XHouseOfflineVisits(std::int64_t offlineSeconds, int flowTime) {
  if (offlineSeconds < 1 || flowTime < 1) return 0;
  return offlineSeconds / flowTime;
}

// Truncates once, after the multiplication: a purse of 10 and 3 visits at 1.5 make 14.5, stored as
// 14 if the cap allows it.
std::int64_t XHouseOfflinePurse(std::int64_t purse, float income, float cap, std::int64_t visits) {
  const double total = static_cast<double>(purse) + static_cast<double>(income) * static_cast<double>(visits);
  return TruncateToInt64(std::clamp(total, 0.0, std::max(0.0, static_cast<double>(cap))));
}

namespace {

std::uint32_t PlayerID() { return CPlayerController::GetInstance().PlayerData().PlayerID(); }

// A random child of the model's path group, or none.
engine::ObjectHandle RandomPath(engine::ObjectHandle model, const char* group) {
  engine::Object* m = model.Get();
  engine::Object* paths = m ? m->Find(group).Get() : nullptr;
  if (!paths || paths->childCount() == 0) return {};
  return paths->child(engine::Random::Range(0, static_cast<int>(paths->childCount())))->handle();
}

// A car or mover that no longer exists counts as arrived, so a wait on this ends instead of
// holding the visit open for good.
bool AtLastPoint(engine::ObjectHandle car) {
  engine::Object* c = car.Get();
  auto* mover = c ? c->GetComponent<engine::WaypointMover>() : nullptr;
  // The mover stops itself at the path's last point.
  return !mover || !mover->moving();
}

void StopCar(engine::ObjectHandle car) {
  if (engine::Object* c = car.Get())
    if (auto* mover = c->GetComponent<engine::WaypointMover>()) mover->Stop();
}

// False only when the car itself is gone. The mover is added on the first drive and reused when a
// parked car returns.
bool DriveCar(engine::ObjectHandle car, engine::ObjectHandle path, bool fromStart) {
  engine::Object* c = car.Get();
  if (!c) return false;
  auto* mover = c->GetComponent<engine::WaypointMover>();
  if (!mover) mover = c->AddComponent<engine::WaypointMover>();
  mover->SetPath(path);
  // An arriving car starts at the road's first point, not inside the house.
  if (engine::Object* p = path.Get(); fromStart && p && p->childCount() > 0) c->SetPosition(p->child(0)->position());
  mover->StartMove();
  return true;
}

}  // namespace

CXHouse::CXHouse() = default;

CXHouse::~CXHouse() {
  // The map manager drops a house without DestoryBuilding.
  if (visitors_) GameMain::ST(visitors_);
}

// The player's ID is part of the key, so each player keeps a separate purse: house 7 of player 42
// is stored under "7==42==Xhouse".
std::string CXHouse::PurseKey(int BuildingID) { return fmt::format("{0}=={1}==Xhouse", BuildingID, PlayerID()); }

bool CXHouse::LoadBuilding(int BuildingID, engine::ObjectHandle root, bool FirstCreateState) {
  const bool built = CBuildingBase::LoadBuilding(BuildingID, root, FirstCreateState);
  if (!CurBuildingData) return built;
  const CObjectDataMgr& objects = CGameDataMgr::Instance().ObjectDataMgr;
  for (int id : CurBuildingData->BuildingAttributesList) {
    CFurniture* item = GetFurnitureObject(id);
    if (!item) continue;
    item->ID = id;
    // Integer division drops the last two digits of the id, so 90103 asks for the top level of
    // 901.
    item->MaxLevel = objects.GetObjectMaxLevel(id / 100);
    item->CurLevel = std::clamp(item->CurLevel, 0, item->MaxLevel);
    CalculationProperty(item);
    SaveBuildingData();
  }
  const std::string key = PurseKey(BuildingID);
  if (StateStorage::HasKey(key)) CurXhouseMoney = StateStorage::LoadData<std::int64_t>(key);
  // Loading again must not leave a second routine running beside the first, or two cars' visits
  // would be paid at once.
  if (visitors_) GameMain::ST(visitors_);
  visitors_ = GameMain::SC(CarHouseLogic());
  // A house built during play gets its bubble at once; at scene entry the
  // HUD is not listening yet and the entry sequence adds it later.
  AddHoueIconUI();
  return built;
}

engine::ObjectHandle CXHouse::GetBuindingUIParentTransform() {
  if (!CurUIParentTransform.IsValid())
    if (engine::Object* model = CurBuildingObject.Get()) CurUIParentTransform = model->Find(HeadPointName);
  return CurUIParentTransform;
}

void CXHouse::DestoryBuilding() {
  if (visitors_) GameMain::ST(visitors_);
  visitors_ = {};
  CBuildingBase::DestoryBuilding();
}

// Takes the first currency property found, in the order M, D, X, and ignores the others. Income is
// the row's base plus that property: 5 and 2.5 give 7.5.
void CXHouse::GetHousePropertyData(float& Income, float& MaxIncome) const {
  Income = 0;
  MaxIncome = 0;
  const auto& p = CurPropertyDictionary;
  if (!CurBuildingData || !p.count(ArticlePropertyType_Enum::PassengerFlow)) return;
  for (auto kind : {ArticlePropertyType_Enum::PerCapitaConsumptionM, ArticlePropertyType_Enum::PerCapitaConsumptionD,
                    ArticlePropertyType_Enum::PerCapitaConsumptionX}) {
    auto it = p.find(kind);
    if (it == p.end()) continue;
    Income = CurBuildingData->PerCapitaConsumption + it->second;
    if (auto limit = p.find(ArticlePropertyType_Enum::MoneyLimit); limit != p.end())
      MaxIncome = limit->second + static_cast<float>(CurBuildingData->MoneyUpperLimit);
    return;
  }
}

int CXHouse::GetPassengerFlowTime() const {
  if (!CurBuildingData) return XHouseFlowTime(0);
  float flow = CurBuildingData->PassengerFlow;
  if (auto it = CurPropertyDictionary.find(ArticlePropertyType_Enum::PassengerFlow); it != CurPropertyDictionary.end())
    flow += it->second;
  return XHouseFlowTime(flow);
}

// Tests the properties in the same order as GetHousePropertyData, so the amount and the currency
// come from the same one.
bool CXHouse::PurseCurrency(RewardCurrency& out) const {
  const auto& p = CurPropertyDictionary;
  if (p.count(ArticlePropertyType_Enum::PerCapitaConsumptionM)) out = RewardCurrency::Coin;
  else if (p.count(ArticlePropertyType_Enum::PerCapitaConsumptionD)) out = RewardCurrency::Diamond;
  else if (p.count(ArticlePropertyType_Enum::PerCapitaConsumptionX)) out = RewardCurrency::Wood;
  else return false;
  return true;
}

void CXHouse::SavePurse() const {
  if (CurBuildingData) StateStorage::SaveData<std::int64_t>(PurseKey(CurBuildingData->ID), CurXhouseMoney);
}

void CXHouse::RefreshIcon() const {
  if (!CurBuildingData) return;
  float income = 0, cap = 0;
  GetHousePropertyData(income, cap);
  // A cap of 0 is sent as 1, so a listener can divide the purse by it.
  CGameMapManager::GetInstance().HouseIconRefreshAction().Invoke(CurBuildingData->ID,
                                                                 static_cast<float>(CurXhouseMoney),
                                                                 cap == 0 ? 1.0f : cap);
}

void CXHouse::PayVisit() {
  // Read now: upgrades made while the car stood count.
  float income = 0, cap = 0;
  GetHousePropertyData(income, cap);
  const std::int64_t purse = XHousePayVisit(CurXhouseMoney, income, cap);
  // A full purse stays as it is: nothing to write.
  if (purse != CurXhouseMoney) {
    CurXhouseMoney = purse;
    SavePurse();
  }
  RefreshIcon();
}

// One pass is one visit, and only one car is out at a time. A co_return ends the visits until the
// building is loaded again; continue goes back to the wait at the top, so skipping a visit never
// spins.
engine::Routine CXHouse::CarHouseLogic() {
  for (;;) {
    co_await engine::WaitForSeconds(static_cast<float>(GetPassengerFlowTime()));
    if (!CurBuildingData || CurBuildingData->BuildingActorList.empty()) co_return;
    const auto& cars = CurBuildingData->BuildingActorList;
    // One visit at a time: the kept name keeps its room from visit to visit.
    visitingCar_ = cars[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(cars.size())))];
    const std::string& name = visitingCar_;
    if (name.empty()) continue;
    // The way in is picked before a car is taken, so a house without one creates no car.
    const engine::ObjectHandle come = RandomPath(CurBuildingObject, ComePathName);
    if (!come) co_return;
    const engine::ObjectHandle car = TakeCar(name);
    if (!DriveCar(car, come, true)) co_return;  // a missing car template is logged once, not every visit
    auto arrived = engine::WaitUntil([car] { return AtLastPoint(car); });
    co_await arrived;
    StopCar(car);
    const float stay = CurBuildingData->InteractiveTime;
    if (engine::Object* c = car.Get()) {
      engine::Object* head = c->Find(HeadPointName).Get();
      if (IPlayerIndicators* top = CPlayerManager::GetInstance().PlayerTopUI())
        top->AddAcotrTimeIconUI(stay, head ? head->position() : c->position());
    }
    co_await engine::WaitForSeconds(stay);
    // Paid once the stay is over and before the way out is looked up, so a house without an exit
    // path still gets this visit's income.
    PayVisit();
    const engine::ObjectHandle go = RandomPath(CurBuildingObject, GoPathName);
    if (!go) co_return;  // the car stays where it is
    if (!DriveCar(car, go, false)) continue;
    co_await engine::WaitForSeconds(0.1f);
    auto left = engine::WaitUntil([car] { return AtLastPoint(car); });
    co_await left;
    StopCar(car);
    ParkCar(name, car);
  }
}

// The exchange empties the slot but leaves its name there, so a car on the road is not handed out
// twice and its slot is open to ParkCar. A parked car that was destroyed has an invalid handle and
// is passed over.
engine::ObjectHandle CXHouse::TakeCar(const std::string& name) {
  for (auto& [parked, car] : parkedCars_) {
    if (!car.IsValid() || parked != name) continue;
    const engine::ObjectHandle taken = std::exchange(car, engine::ObjectHandle{});
    taken.SetActive(true);
    return taken;
  }
  return InstantiateBuildingAsset(name, CurBuildingObject);
}

void CXHouse::ParkCar(const std::string& name, engine::ObjectHandle car) {
  engine::Object* c = car.Get();
  if (!c) return;
  c->SetActive(false);
  // A slot whose car drove off (or is gone) takes it, with its name's room.
  for (auto& [parked, slot] : parkedCars_)
    if (!slot.IsValid()) {
      parked = name;
      slot = car;
      return;
    }
  parkedCars_.emplace_back(name, car);
}

// Nothing here resets the offline time, hence the single call per scene entry. Example: 3600 s at
// 20 s a visitor is 180 visits; at 5.5 each on a purse of 100 that makes 1090, cut to a cap of
// 800.
void CXHouse::ComputeOfflineIncome() {
  if (!CurBuildingData) return;
  const std::int64_t away = CPlayerController::GetInstance().PlayerData().OfflineTime();
  if (away < 1) return;
  // Saved even when the time away holds no whole visit.
  const std::int64_t visits = XHouseOfflineVisits(away, GetPassengerFlowTime());
  float income = 0, cap = 0;
  GetHousePropertyData(income, cap);
  CurXhouseMoney = XHouseOfflinePurse(CurXhouseMoney, income, cap, visits);
  SavePurse();
}

void CXHouse::AddHoueIconUI() {
  if (!CurBuildingData) return;
  const int id = CurBuildingData->ID;
  // The bubble may outlive this house (the map is dropped before the HUD):
  // it finds the house again by id.
  CGameMapManager::GetInstance().HouseIconAddedAction().Invoke(id, [id] {
    CBuildingBase* building = nullptr;
    CGameMapManager::GetInstance().GetBuilding(id, building);
    auto* house = dynamic_cast<CXHouse*>(building);
    return house ? house->OnClickBuildingEvent() : CActionResult{};
  });
  RefreshIcon();
}

CActionResult CXHouse::QueryCollection() const {
  CActionResult q;
  if (!CurBuildingData) return q;
  q.Row = CurBuildingData->ID;
  q.Status = CurXhouseMoney > 0 ? ActionStatus::Done : ActionStatus::NotNow;
  RewardCurrency currency{};
  if (q.Allowed() && PurseCurrency(currency)) {
    if (currency == RewardCurrency::Coin) q.Granted.Coins = CurXhouseMoney;
    else if (currency == RewardCurrency::Diamond) q.Granted.Diamonds = CurXhouseMoney;
    else q.Granted.Wood = CurXhouseMoney;
  }
  return q;
}

CActionResult CXHouse::ExecuteCollection() {
  const CActionResult q = QueryCollection();
  if (!q.Allowed()) return q;
  CActionSave save("a visitor-house collection");
  const std::int64_t purse = CurXhouseMoney;
  // Registered before the first credit, so that a refused save gives the purse its old amount
  // back.
  save.OnRollback([this, purse] { CurXhouseMoney = purse; });
  // At most one of the three amounts is above 0, since the query fills in a single currency.
  CreditReward(RewardCurrency::Coin, q.Granted.Coins);
  CreditReward(RewardCurrency::Diamond, q.Granted.Diamonds);
  CreditReward(RewardCurrency::Wood, q.Granted.Wood);
  CurXhouseMoney = 0;
  SavePurse();
  if (!save.Commit()) return Refused(q);
  return q;
}

CActionResult CXHouse::OnClickBuildingEvent() {
  const CActionResult done = ExecuteCollection();
  if (!done.Allowed()) return done;  // a refused save is logged; the purse stays
  RefreshIcon();
  // Read from the result, since the purse itself is already 0 here. Wood raises no collected
  // action.
  if (done.Granted.Coins > 0)
    CGameMapManager::GetInstance().HouseCollectedAction().Invoke(CurBuildingData->ID, RewardCurrency::Coin,
                                                                 done.Granted.Coins);
  else if (done.Granted.Diamonds > 0)
    CGameMapManager::GetInstance().HouseCollectedAction().Invoke(CurBuildingData->ID, RewardCurrency::Diamond,
                                                                 done.Granted.Diamonds);
  return done;
}

/*
 * Sums an item's properties from the object table and replaces its scene model when asked. Both
 * halves read the level fields, which a purchase moves: the sums follow CurLevel and CurSubLevel,
 * while the model comes from the template the caller names. The model build also fires the item's
 * callbacks, so they must be set before it to be heard.
 */
#include "simulation/furniture.h"

#include <algorithm>
#include <vector>

#include "data/game_data_mgr.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "simulation/building_assets.h"
#include "simulation/furniture_capacity.h"
#include "simulation/game_map_manager.h"

namespace {

constexpr int kHotlineDeskType = 118;
constexpr int kFireTruckType = 119;
constexpr int kAmbulanceType = 120;

// A level whose SubLevel is 0 still takes one step.
float StepsOf(const CObjectData& row) { return static_cast<float>(row.SubLevel == 0 ? 1 : row.SubLevel); }

void AddAttributes(CFurniture::PropertyMap& sums, const CObjectData& row, float times) {
  for (const auto& [kind, value] : row.AttributeDictionary) {
    // The lookup creates a zero entry even when times is 0, so the next level's properties are
    // listed before its first step is bought.
    float& sum = sums[static_cast<ArticlePropertyType_Enum>(kind)];
    if (times != 0) sum += times * value;
  }
}

}  // namespace

void CFurniture::IdSet::insert(std::uint32_t id) {
  // Ids stay sorted and unique, so a repeated insert changes nothing and size() counts distinct
  // users, which the free-seat test relies on.
  auto at = std::lower_bound(ids_.begin(), ids_.end(), id);
  if (at == ids_.end() || *at != id) ids_.insert(at, id);
}

void CFurniture::IdSet::erase(std::uint32_t id) {
  auto at = std::lower_bound(ids_.begin(), ids_.end(), id);
  if (at != ids_.end() && *at == id) ids_.erase(at);
}

const CObjectData* CFurniture::LevelRow(int level) const {
  const CObjectData* row = nullptr;
  // std::clamp is undefined when its upper bound is below its lower one, so an item without levels
  // must leave here.
  if (MaxLevel < 1) return nullptr;
  CGameDataMgr::Instance().ObjectDataMgr.GetObjectData(Kind(), std::clamp(level, 1, MaxLevel), row);
  return row;
}

void CFurniture::CalculationProperty() {
  if (!bPropertyState) {
    // With CurLevel 2, CurSubLevel 3 and SubLevel values 0, 4 and 10, row 1 counts once, row 2
    // four times and row 3 three times.
    for (int k = 1; k <= CurLevel + 1; ++k) {
      const CObjectData* row = LevelRow(k);
      if (!row) continue;
      // Steps toward the level in progress count also before the first level
      // is complete, so a reload gives what the steps gave.
      const float times = k <= CurLevel ? StepsOf(*row) : static_cast<float>(CurSubLevel);
      AddAttributes(ArticlePropertyDictionary, *row, times);
    }
    bPropertyState = true;
    return;
  }
  // A finished item has no level in progress: a step beyond it adds nothing.
  if (CurLevel >= MaxLevel) return;
  if (const CObjectData* row = LevelRow(CurLevel + 1)) AddAttributes(ArticlePropertyDictionary, *row, 1.0f);
}

bool CFurniture::IsUpgradeState() const {
  // A map cap of 5 stops an item with MaxLevel 8 at level 5; with no current map only MaxLevel
  // counts.
  int cap = MaxLevel;
  if (const CMapData* map = CGameMapManager::GetInstance().CurMapData()) cap = std::min(map->ObjMaxLevel, MaxLevel);
  return CurLevel < cap;
}

void CFurniture::Create(const std::string& templateName) {
  if (templateName.empty() || !ParentRootTransform.IsValid()) return;
  auto& world = engine::World::Get();
  bool active = true;
  bool firstModel = false;
  if (engine::Object* old = FurnitureObject.Get()) {
    active = old->activeSelf();
    // A character seated or parked on the old model must not go with it.
    std::vector<engine::NavMeshAgent*> bodies;
    old->GetComponentsInChildren(bodies);
    for (engine::NavMeshAgent* body : bodies)
      if (&body->object() != old) body->object().SetParent(ParentRootTransform, true);
    world.Destroy(FurnitureObject);
  } else {
    // No live model was found, so a built item counts as a first build; rebuilds leave this false
    // and do not ask for staff again.
    firstModel = CurLevel > 0;
  }
  FurnitureObject = {};
  if (ShadowObject.IsValid()) world.Destroy(ShadowObject);
  ShadowObject = {};

  FurnitureObject = InstantiateBuildingAsset(templateName, ParentRootTransform);
  if (engine::Object* model = FurnitureObject.Get()) {
    model->SetActive(active);
    InteractivePalyerIDSet.reserve(static_cast<std::size_t>(FurnitureCapacity::SeatCount(*this)));
  }
  // An item at level 0 can have a model, but it gets no callbacks and no shadow.
  if (CurLevel <= 0) return;

  const CObjectDataMgr& objects = CGameDataMgr::Instance().ObjectDataMgr;
  const CObjectData* first = nullptr;
  if (objects.GetObjectData(Kind(), 1, first)) {
    if (first->RelatedRoleId != 0 && firstModel && RoleCountAction) RoleCountAction(ID);
    if ((first->ObjectType == kFireTruckType || first->ObjectType == kAmbulanceType) && FireTruckAction)
      FireTruckAction(*this);
    if (first->ObjectType == kHotlineDeskType && CommanderAction) CommanderAction(*this);
  }
  const CObjectData* current = nullptr;
  if (objects.GetObjectData(Kind(), CurLevel, current) && !current->ShadowPrefab.empty()) {
    ShadowObject = InstantiateBuildingAsset(current->ShadowPrefab, ParentRootTransform);
    if (engine::Object* shadow = ShadowObject.Get()) shadow->SetActive(active);
  }
}

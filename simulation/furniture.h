// One furniture item of a building: its level, the purchase steps done
// toward the next level, its scene model per level and the properties
// summed from the object table over the levels it has reached.
//
//   CFurniture* sofa = nullptr;
//   if (building->GetFurniture(4100, sofa) && sofa->IsUpgradeState()) ...
//
// Identity: ID = object kind x 100 + occurrence in the building (Kind(),
// Occurrence()). Levels: CurLevel 0 is "not built"; CurSubLevel counts the
// steps toward CurLevel + 1. The building owns its items; the model and the
// shadow live in the scene under the item's anchor (ParentRootTransform)
// and are replaced at every rebuild. Only ID and the three levels are saved
// (the XmlValue trait below). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "core/xml_value.h"
#include "data/object_data_mgr.h"
#include "engine/scene/handle.h"

class CFurniture {
 public:
  using PropertyMap = std::map<ArticlePropertyType_Enum, float>;

  // The players using an item: a few ids, sorted, in a vector that keeps
  // its room as users come and go (a tree would make a node per user).
  class IdSet {
   public:
    void insert(std::uint32_t id);
    void erase(std::uint32_t id);
    void clear() { ids_.clear(); }
    void reserve(std::size_t n) { ids_.reserve(n); }
    std::size_t size() const { return ids_.size(); }
    bool empty() const { return ids_.empty(); }

   private:
    std::vector<std::uint32_t> ids_;
  };

  int Kind() const { return ID / 100; }
  int Occurrence() const { return ID % 100; }

  // Builds the model of the current level under the anchor (a rebuild keeps
  // the old model's active flag); a built item's first model also asks for
  // its staff, and every build of a vehicle or hotline desk tells its owner.
  void Create(const std::string& templateName);
  // The first call sums every reached level; each later call is one
  // purchase step of the level in progress (nothing at the maximum level).
  void CalculationProperty();
  // Below both the map's furniture cap and the table maximum.
  bool IsUpgradeState() const;
  // True while the item has no model.
  bool IsExistState() const { return !FurnitureObject.IsValid(); }

  std::int32_t ID = 0;
  std::int32_t CurLevel = 0;
  std::int32_t CurSubLevel = 0;
  std::int32_t MaxLevel = 0;
  bool bPropertyState = false;
  PropertyMap ArticlePropertyDictionary;
  engine::ObjectHandle ParentRootTransform;
  engine::ObjectHandle FurnitureObject;
  engine::ObjectHandle ShadowObject;
  std::function<void(int)> RoleCountAction;
  std::function<void(CFurniture&)> FireTruckAction;
  std::function<void(CFurniture&)> CommanderAction;
  // Room for one per seat is made with the model.
  IdSet InteractivePalyerIDSet;

 private:
  // The object row of this kind at `level` clamped to 1..MaxLevel.
  const CObjectData* LevelRow(int level) const;
};

template <>
struct XmlValue<CFurniture> : XmlClass<CFurniture> {
  static std::string Name() { return "CFurniture"; }
  static auto Members() {
    return std::tuple{XmlField("ID", &CFurniture::ID), XmlField("CurLevel", &CFurniture::CurLevel),
                      XmlField("CurSubLevel", &CFurniture::CurSubLevel), XmlField("MaxLevel", &CFurniture::MaxLevel)};
  }
};

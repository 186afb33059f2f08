// The lint of the station's templates and scene as the packer shipped them:
// every child the code looks up is there (the lists stand beside the code
// that looks them up), taps land only where the code listens, and the map
// scene holds what the map manager finds.
#include <gtest/gtest.h>

#include <set>

#include "data/game_data_mgr.h"
#include "engine/assets/asset_bundle.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/graphic.h"
#include "simulation/building_path_manager.h"
#include "support/booted_station_fixture.h"
#include "simulation/x_house.h"
#include "activities/fire_raid_ui.h"
#include "activities/raid_operation_ui.h"
#include "screens/card_ui.h"
#include "screens/dog_ui.h"
#include "screens/medal_ui.h"
#include "screens/shop_ui.h"
#include "ui/information_ui.h"
#include "ui/main_ui.h"

namespace {

// Loads the packed bundles from disk and holds them against the names, child paths and data rows
// that the game code exposes, so a gap in the content shows up here under its own name. The checks
// look in two ways: Make builds a live object whose handle can be searched, while FindSpec and
// HasComponent read the stored ObjectSpec tree without building anything. Tests that walk the data
// tables call BootIntoGame first, since CGameDataMgr is a singleton the boot fills; the tests of
// plain HUD templates need only the bundle. SCOPED_TRACE adds the template, map or building being
// checked to a failure message.
std::unique_ptr<engine::AssetBundle> Packed(const char* name) {
  return engine::AssetBundle::LoadFromFile(std::string(FIRESTATION_PACKAGE_DIR) + "/bundles/" + name);
}

// A name the bundle lacks gives an empty handle instead of a crash, so callers test the handle
// before they search in it.
engine::ObjectHandle Make(const engine::AssetBundle& bundle, const std::string& name) {
  auto tmpl = bundle.LoadTemplate(name);
  return tmpl ? engine::Instantiate(*tmpl) : engine::ObjectHandle{};
}

// An object without a graphic counts as not taking taps, the same as one whose graphic has
// raycastTarget off.
bool Raycast(const engine::Object& o) {
  auto* g = o.GetComponent<engine::ui::Graphic>();
  return g && g->raycastTarget;
}

// Every object under `root` (itself included) whose graphic takes taps.
void RaycastTargets(engine::Object& o, std::set<std::string>& out, const std::string& path = "") {
  // The root is recorded as the empty string, which is why the expected sets write "" for it.
  // Hidden objects are recorded too: StarUnlock is listed as a target of MainUI although it must
  // start inactive.
  if (Raycast(o)) out.insert(path);
  // Paths are relative to the root: its own children get their bare name, and deeper ones are
  // joined with a slash, as in "Right" and then "Right/Btn_Task". Since the result is a set, two
  // siblings of the same name leave one entry.
  for (engine::ObjectHandle c : o.children())
    RaycastTargets(*c.Get(), out, path.empty() ? c.Get()->name() : path + "/" + c.Get()->name());
}

// Walks the path one name at a time, starting among the roots themselves. The result points into
// the caller's specs, so the template or scene that owns them must stay alive while it is used.
// Among siblings of the same name the first one wins, and the search does not come back to try the
// next.
const engine::ObjectSpec* FindSpec(const std::vector<engine::ObjectSpec>& roots, const std::string& path) {
  const std::vector<engine::ObjectSpec>* level = &roots;
  const engine::ObjectSpec* found = nullptr;
  std::size_t start = 0;
  while (start <= path.size()) {
    // With no slash left, find gives npos and the min turns it into the path's length. For
    // "CameraRoleShow/3" (16 characters) the first round takes 0 to 14, the second starts at 15
    // and takes "3", and the next start, 17, ends the loop.
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string name = path.substr(start, end - start);
    // Cleared on each round, so a match from the level above cannot be returned for a name that is
    // missing further down.
    found = nullptr;
    for (const auto& s : *level)
      if (s.name == name) {
        found = &s;
        break;
      }
    if (!found) return nullptr;
    level = &found->children;
    start = end + 1;
  }
  return found;
}

// Looks at this object's own components only, never at its children, and needs the exact type
// name.
bool HasComponent(const engine::ObjectSpec& s, const std::string& type) {
  for (const auto& c : s.components)
    if (c.type == type) return true;
  return false;
}

class StationTemplates : public StationFixture {};

TEST_F(StationTemplates, HudTemplatesHoldEveryLookedUpChild) {
  auto ui = Packed("ui.resource");
  ASSERT_NE(ui, nullptr);
  // The paths come from the UI classes themselves, so a lookup added to one of these lists is
  // checked here without a change to the test.
  std::vector<TemplateChildPaths> all = CMainUI::TemplatePaths();
  for (auto& t : CInformationUI::TemplatePaths()) all.push_back(t);
  // The static functions share one signature, so their addresses fit in a single braced list and
  // the loop can call them one after another.
  for (auto* paths : {&CShopUI::TemplatePaths, &CCardUI::TemplatePaths, &CDogUI::TemplatePaths,
                      &CMedalUI::TemplatePaths, &CFireRaidUI::TemplatePaths, &CRaidOperationUI::TemplatePaths})
    for (auto& t : paths()) all.push_back(t);
  for (const TemplateChildPaths& t : all) {
    SCOPED_TRACE(t.templateName);
    engine::ObjectHandle root = Make(*ui, t.templateName);
    // A missing template ends the test, since there would be no root to search. Missing children
    // only use EXPECT, so all the gaps of one template are reported together.
    ASSERT_TRUE(root) << "no template";
    // An empty path stands for the root itself, which was found just above.
    for (const std::string& p : t.paths) EXPECT_TRUE(p.empty() || root.Find(p)) << p;
  }
}

TEST_F(StationTemplates, TapsLandOnlyWhereTheHudListens) {
  auto ui = Packed("ui.resource");
  // One template with the full set of its tap targets. An empty set says that nothing in the
  // template may take a tap.
  struct Row {
    const char* templateName;
    std::set<std::string> targets;  // "" is the root
  };
  const Row rows[] = {
      {"MainUI",
       {"", "Right/Btn_Task", "Right/Btn_Card", "Right/Btn_Raid", "Right/Btn_Mail", "Task_Shortcut",
        "Bottom/Right/Btn_people", "Bottom/Right/Image", "Bottom/Hasten", "Bottom/HastenAdv", "Top/Right/Setting/Button",
        "Top/Right/Map/Button", "Top/Right/Login/Button", "Button_turntable", "Button_Answer/Btn_Image", "Button_Gift",
        "Image_DoubleBuff", "StarUnlock", "EventRight/EventBtn", "EventRight/EventBtn (1)"}},
      // The counters only block: a tap on the bar never reaches the station.
      {"GameInfoUI", {"Medal", "Panel/Money", "Panel/Diamond", "Panel/wood", "Panel/Statistics", "Star"}},
      {"HouseMoney", {"BG/Happy"}},
      {"MoneyPerHours", {}},
      {"Tips_TextStar", {}},
      {"Money", {}}, {"Diamond", {}}, {"Wood", {}}, {"Star", {}}, {"Medal", {}},
      // The star pop-up's backdrop swallows taps while it shows: the panel it
      // closed is gone, and a tap meant for it must not reach the station.
      {"SystemUnlock", {""}},
      {"MailReward", {""}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.templateName);
    engine::ObjectHandle root = Make(*ui, r.templateName);
    ASSERT_TRUE(root);
    std::set<std::string> targets;
    RaycastTargets(*root.Get(), targets);
    // The sets must match exactly: a decoration that starts to take taps fails just as a button
    // that stopped taking them does. A new button therefore needs its path in the row above.
    EXPECT_EQ(targets, r.targets);
  }
  // Red dots, lock images and the things the code shows start hidden.
  engine::ObjectHandle hud = Make(*ui, "MainUI");
  // activeSelf reads the object's own flag, not that of its parents. StarUnlock/UnlockInfo must
  // therefore be switched off itself, although StarUnlock above it is hidden as well; otherwise it
  // would appear together with its parent.
  for (const char* p : {"Right/Btn_Task/Image_tanhao", "Right/Btn_Card/Image_Lock", "Top/Right/Map/Image_Tanhao",
                        "Button_Answer/Image_Lock", "Task_Shortcut/TaskTargetFinsih", "Image_DoubleBuff", "Button_Gift",
                        "StarUnlock", "StarUnlock/UnlockInfo", "Image_DoubleBuff/BuffInfo"})
    EXPECT_FALSE(hud.Find(p).Get()->activeSelf()) << p;
}

// Goes down from map to floor, to building model, to furniture anchor, and last to the prefabs of
// each furniture level. The paths are made by the same constants and functions the game uses, so a
// renamed child in the content fails here.
TEST_F(StationTemplates, RoomModelsHoldTheAnchorsOfTheirFurniture) {
  BootIntoGame();  // the tables
  auto building = Packed("building.resource");
  ASSERT_NE(building, nullptr);
  const CGameDataMgr& data = CGameDataMgr::Instance();
  // Only asks whether the template loads; nothing is built, which is enough for prefabs whose
  // inner parts are not looked at here.
  auto has = [&](const std::string& name) { return building->LoadTemplate(name) != nullptr; };
  for (const char* t : {CGameMapManager::SmokeEffectTemplate, CGameMapManager::LevelUpEffectTemplate,
                        CGameMapManager::FountainCoinTemplate})
    EXPECT_TRUE(has(t)) << t;

  std::vector<const CMapData*> maps;
  data.MapDataMgr.GetAllMapData(maps);
  for (const CMapData* map : maps) {
    SCOPED_TRACE(testing::Message() << "map " << map->ID << " level " << map->Level);
    engine::ObjectHandle floor = Make(*building, map->FloorPrefab);
    ASSERT_TRUE(floor);
    engine::ObjectHandle coin = floor.Find(CGameMapManager::FountainMoneyPath);
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin.Get()->tag(), "Money");
    EXPECT_NE(coin.GetComponent<engine::BoxCollider>(), nullptr);

    // Rooms that start locked are checked along with the default ones, since their models and
    // anchors are needed once they are opened.
    std::vector<int> ids = map->DefaultBuildIDList;
    ids.insert(ids.end(), map->LockBuildIDList.begin(), map->LockBuildIDList.end());
    for (int id : ids) {
      SCOPED_TRACE(testing::Message() << "building " << id);
      const CBuildingData* row = nullptr;
      ASSERT_TRUE(data.BuildingDataMgr.GetBuidingData(id, row));
      // The model is chosen by the map's level, so a building needs an entry for the level of each
      // map that lists it.
      auto model = row->BuildPrefabDictionary.find(map->Level);
      ASSERT_NE(model, row->BuildPrefabDictionary.end());
      engine::ObjectHandle m = Make(*building, model->second);
      ASSERT_TRUE(m) << model->second;
      // The tag goes on the root, so the tap collider must be there too.
      EXPECT_NE(m.GetComponent<engine::BoxCollider>(), nullptr);
      EXPECT_TRUE(m.Find(CBuildingBase::EnterTriggerPointName));
      if (row->BuildingType == static_cast<int>(BuildingType_Enum::XHouseType)) {
        EXPECT_TRUE(m.Find(CXHouse::HeadPointName));
      }
      // This path is searched in the floor, not in the building's model, and the object it names
      // has to start hidden. An empty path means the building has no such object.
      if (!row->UnlockObjectPath.empty()) {
        ASSERT_TRUE(floor.Find(row->UnlockObjectPath));
        EXPECT_FALSE(floor.Find(row->UnlockObjectPath).Get()->activeSelf());
      }
      // Only a building from the lock list needs a lock prefab; a default one may leave the cell
      // unused.
      if (std::find(map->LockBuildIDList.begin(), map->LockBuildIDList.end(), id) != map->LockBuildIDList.end()) {
        EXPECT_TRUE(has(row->LockPrefab)) << row->LockPrefab;
      }
      std::vector<CBuildingObjectData> items = row->DefaultObjectIDList;
      items.insert(items.end(), row->ObjectIDList.begin(), row->ObjectIDList.end());
      for (const CBuildingObjectData& item : items) {
        // Furniture meant for a higher map level needs no anchor yet: an item with MapLevel 2 is
        // passed over on a map of level 1 and checked on a map of level 2.
        if (item.MapLevel > map->Level) continue;
        const std::string path = CBuildingBase::FurnitureAnchorPath(*row, item.ID);
        SCOPED_TRACE(path);
        engine::ObjectHandle anchor = m.Find(path);
        ASSERT_TRUE(anchor);
        const CObjectData* first = nullptr;
        // Dividing by 100 drops the last two digits of the item's ID and leaves the kind, so 10203
        // would give kind 102. The row of level 1 then speaks for the kind's type, role and event.
        ASSERT_TRUE(data.ObjectDataMgr.GetObjectData(item.ID / 100, 1, first));
        const bool vehicle = first->ObjectType == 119 || first->ObjectType == 120;
        // Furniture with a related role needs a place for that person. Vehicles are left out,
        // because their crew is covered by the NpcSlot count below.
        if (first->RelatedRoleId != 0 && !vehicle) {
          EXPECT_TRUE(anchor.Find(CBuildingBase::StaffSlotName));
        }
        // Seats, lines and effects hang from the anchor, never from the model.
        for (const char* child : {"NpcSlot", "TriggerPoint"}) EXPECT_TRUE(anchor.Find(child)) << child;
        for (engine::ObjectHandle seat : anchor.Find("NpcSlot").Get()->children())
          EXPECT_EQ(seat.Get()->childCount(), 0u);
        if (vehicle) {
          // Four is also the smallest crew that TheCrewCycleHasWhatItNeeds accepts for a vehicle,
          // so the two limits belong together.
          EXPECT_GE(anchor.Find("NpcSlot").Get()->childCount(), 4u);
          ASSERT_TRUE(anchor.Find("Waypoint"));
          EXPECT_GE(anchor.Find("Waypoint").Get()->childCount(), 2u);
        }
        // Only furniture with this event type must carry the water effect, and it has to be off
        // until something switches it on.
        if (first->EventType == 4) {
          ASSERT_TRUE(anchor.Find("EffectWater"));
          EXPECT_FALSE(anchor.Find("EffectWater").Get()->activeSelf());
        }
        // Levels count from 1 and the last one is included: a highest level of 3 means rows 1, 2
        // and 3 must all exist. The shadow prefab is optional, but one that is named must load.
        for (int level = 1; level <= data.ObjectDataMgr.GetObjectMaxLevel(item.ID / 100); ++level) {
          const CObjectData* o = nullptr;
          ASSERT_TRUE(data.ObjectDataMgr.GetObjectData(item.ID / 100, level, o));
          EXPECT_TRUE(has(o->ObjectPrefab)) << o->ObjectPrefab;
          if (!o->ShadowPrefab.empty()) {
            EXPECT_TRUE(has(o->ShadowPrefab)) << o->ShadowPrefab;
          }
        }
      }
    }
  }
  // The event icons go into HUD slots: no tap target, the double mark first and hidden.
  for (const auto& [id, event] : data.EventDataMgr.EventDataDictionary) {
    // The icons are shown in the HUD but packed in the building bundle, so they are loaded from
    // there and not from ui.resource.
    engine::ObjectHandle icon = Make(*building, event.PopUIIcon);
    ASSERT_TRUE(icon) << event.PopUIIcon;
    std::set<std::string> targets;
    RaycastTargets(*icon.Get(), targets);
    EXPECT_TRUE(targets.empty()) << event.PopUIIcon;
    ASSERT_GE(icon.Get()->childCount(), 1u);
    EXPECT_FALSE(icon.Get()->child(0)->activeSelf());
  }
}

// Reads the scene's stored specs without building the scene, so flags, tags and component lists
// are seen exactly as packed.
TEST_F(StationTemplates, TheMapSceneHoldsWhatTheMapManagerFinds) {
  BootIntoGame();
  auto scenes = Packed("scene.resource");
  ASSERT_NE(scenes, nullptr);
  std::vector<const CMapData*> maps;
  CGameDataMgr::Instance().MapDataMgr.GetAllMapData(maps);
  for (const CMapData* map : maps) {
    SCOPED_TRACE(map->ScenePerfab);
    auto scene = scenes->LoadScene(map->ScenePerfab);
    ASSERT_NE(scene, nullptr);
    const auto& roots = scene->roots;
    const std::string root = CGameMapManager::BuildingRootName;
    EXPECT_NE(FindSpec(roots, "CamPosition"), nullptr);
    ASSERT_NE(FindSpec(roots, "CamBox"), nullptr);
    EXPECT_TRUE(HasComponent(*FindSpec(roots, "CamBox"), "BoxCollider"));
    for (const char* born : {CBuildingPathManager::BornPointName, CBuildingPathManager::BornPointInsideName}) {
      const engine::ObjectSpec* points = FindSpec(roots, root + "/" + born);
      // The born point object is only a holder: it must have at least one child, as the children
      // are the actual points.
      ASSERT_NE(points, nullptr) << born;
      EXPECT_FALSE(points->children.empty()) << born;
    }
    // Each building's place is found by its number as a name, so building 12 would need a child
    // called "12" under the building root.
    for (int id : map->DefaultBuildIDList) EXPECT_NE(FindSpec(roots, root + "/" + std::to_string(id)), nullptr) << id;
    for (int id : map->LockBuildIDList) {
      // A locked building's anchor sits one level deeper than its place, and carries the collider
      // itself.
      const engine::ObjectSpec* lock =
          FindSpec(roots, root + "/" + std::to_string(id) + "/" + CGameMapManager::LockAnchorName);
      ASSERT_NE(lock, nullptr) << id;
      EXPECT_TRUE(HasComponent(*lock, "BoxCollider"));
      EXPECT_TRUE(lock->children.empty());  // a child would count as an icon already placed
    }
    const engine::ObjectSpec* dog = FindSpec(roots, root + "/DogHouse");
    ASSERT_NE(dog, nullptr);
    EXPECT_FALSE(dog->active);
    // The dog's corner a tap reaches: tagged, with a collider for the ray.
    const engine::ObjectSpec* zone = FindSpec(roots, root + "/DogZone");
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->tag, "ZoneLock");
    EXPECT_TRUE(zone->active && HasComponent(*zone, "BoxCollider"));
    for (int i = 1; i <= 5; ++i) EXPECT_NE(FindSpec(roots, "CameraRoleShow/" + std::to_string(i)), nullptr) << i;
    // Only components on the root objects are looked at, and the last LightManager met decides.
    // The key is counted before it is read because at() throws on a missing one; a missing curve
    // and an empty curve both leave the flag false.
    bool light = false;
    for (const auto& r : roots)
      for (const auto& c : r.components)
        if (c.type == "LightManager") light = !c.lists.count("IntensityCurve") ? false : !c.lists.at("IntensityCurve").empty();
    EXPECT_TRUE(light);
  }
}

}  // namespace

namespace {

class CrewContent : public StationFixture {};

TEST_F(CrewContent, TheIndicatorTemplatesHoldTheirChildren) {
  auto ui = Packed("ui.resource");
  auto building = Packed("building.resource");
  ASSERT_TRUE(ui && building);
  // Child paths start below the template's root, which is why the search begins in root.children.
  // An empty list asks only that the template exists.
  const std::pair<const char*, std::vector<const char*>> templates[] = {
      {"PlayerTopUI", {}},
      {"TimeIndicator", {"TimeIndicator_fill"}},
      {"TimeIndicator_Car", {"TimeIndicator_fill"}},
      {"Emoji_head", {"BG", "BG/Happy"}},
      {"Talk_head", {"Text"}},
      {"Attribute_money", {"MoneyIcon", "MoneyIcon/Text"}},
      {"MoneyText", {"MoneyIcon", "MoneyIcon/Text"}},
      {"Damge", {"Panel/ImageIsCrit", "Panel/Text_Damge"}},
  };
  for (const auto& [name, children] : templates) {
    auto t = ui->LoadTemplate(name);
    ASSERT_TRUE(t) << name;
    for (const char* child : children) EXPECT_TRUE(FindSpec(t->root.children, child)) << name << "/" << child;
  }
  auto burst = building->LoadTemplate("EffectGetMoneysmall");
  ASSERT_TRUE(burst);
  EXPECT_TRUE(HasComponent(burst->root, "ParticleEffect"));
  for (const char* effect : {CGameMapManager::SmokeEffectTemplate, CGameMapManager::LevelUpEffectTemplate})
    EXPECT_TRUE(HasComponent(building->LoadTemplate(effect)->root, "ParticleEffect")) << effect;
}

// Gaps here would leave a fireman waiting for ever without a word.
TEST_F(CrewContent, TheCrewCycleHasWhatItNeeds) {
  BootIntoGame();  // the tables
  auto building = Packed("building.resource");
  ASSERT_NE(building, nullptr);
  const CGameDataMgr& data = CGameDataMgr::Instance();
  std::vector<const CMapData*> maps;
  data.MapDataMgr.GetAllMapData(maps);
  for (const CMapData* map : maps) {
    SCOPED_TRACE(testing::Message() << "map " << map->ID << " level " << map->Level);
    std::vector<int> ids = map->DefaultBuildIDList;
    ids.insert(ids.end(), map->LockBuildIDList.begin(), map->LockBuildIDList.end());
    // True when at least one building of the list passes the test. The && keeps an ID without a
    // row from reaching the test, where the null pointer would be read.
    auto standing = [&](const std::vector<int>& list, auto&& ok) {
      return std::any_of(list.begin(), list.end(), [&](int id) {
        const CBuildingData* b = nullptr;
        return data.BuildingDataMgr.GetBuidingData(id, b) && ok(*b);
      });
    };
    // Both kinds of room are looked for in the default list alone: one that has to be unlocked
    // first would not help a crew that is there from the start.
    EXPECT_TRUE(standing(map->DefaultBuildIDList, [](const CBuildingData& b) { return b.Kind == 2; })) << "an idle room from the start";
    EXPECT_TRUE(standing(map->DefaultBuildIDList, [](const CBuildingData& b) { return b.Kind == 1; })) << "a rest room from the start";
    for (int id : ids) {
      const CBuildingData* row = nullptr;
      ASSERT_TRUE(data.BuildingDataMgr.GetBuidingData(id, row));
      // Types 1 and 8 are the garages, and each has its own equipment room: type 1 needs type 6,
      // and type 8 needs type 7. Other buildings have nothing more to check here.
      if (row->BuildingType != 1 && row->BuildingType != 8) continue;
      const int gear = row->BuildingType == 8 ? 7 : 6;
      // The gear room must stand whenever the garage can: from the start for a default garage.
      const auto& where = std::find(map->DefaultBuildIDList.begin(), map->DefaultBuildIDList.end(), id) != map->DefaultBuildIDList.end()
                              ? map->DefaultBuildIDList
                              : ids;
      // For a garage that starts locked, the equipment room may come from either list.
      EXPECT_TRUE(standing(where, [&](const CBuildingData& b) { return b.BuildingType == gear; }))
          << "garage " << id << " has no equipment room of type " << gear;
      for (const CBuildingObjectData& item : row->DefaultObjectIDList) {
        const CObjectData* o = nullptr;
        ASSERT_TRUE(data.ObjectDataMgr.GetObjectData(item.ID / 100, 1, o));
        if (o->ObjectType != 119 && o->ObjectType != 120) continue;
        EXPECT_GE(o->RelatedRoleNumber, 4) << "a crew of at least four for vehicle " << item.ID;
        auto model = building->LoadTemplate(o->ObjectPrefab);
        ASSERT_TRUE(model) << o->ObjectPrefab;
        EXPECT_TRUE(HasComponent(model->root, "WaypointMover")) << o->ObjectPrefab << " cannot drive";
      }
    }
  }
  // Every body: an agent, an animator, its picture; firemen also their helmet.
  for (const auto& [id, look] : data.RolePrefabDataMgr.RolePrefabDataDictionary) {
    // Read as a spec, so the components are checked without starting an agent or an animator.
    auto body = building->LoadTemplate(look.PrefabeName);
    ASSERT_TRUE(body) << look.PrefabeName;
    EXPECT_TRUE(HasComponent(body->root, "NavMeshAgent")) << look.PrefabeName;
    EXPECT_TRUE(HasComponent(body->root, "Animator")) << look.PrefabeName;
    ASSERT_TRUE(FindSpec(body->root.children, "body")) << look.PrefabeName;
  }
  auto fireman = building->LoadTemplate("Fireman");
  ASSERT_TRUE(fireman);
  ASSERT_TRUE(FindSpec(fireman->root.children, "hat"));
  // The helmet must be there but hidden at first, so a fireman does not appear already wearing it.
  EXPECT_FALSE(FindSpec(fireman->root.children, "hat")->active);
  // Every animator parameter an action cell sets has a state in the body that plays it.
  auto parameters = [&](const std::string& prefab) {
    // Collects the parameter names from the Animator's States list, where a state names its
    // parameter under the key "bool", "trigger", "int" or "float". A prefab that does not load
    // gives an empty set, so the checks of its action cells fail instead of crashing.
    std::set<std::string> names;
    if (auto t = building->LoadTemplate(prefab))
      for (const auto& c : t->root.components)
        if (c.type == "Animator")
          for (const auto& state : c.lists.at("States"))
            for (const char* key : {"bool", "trigger", "int", "float"})
              if (auto it = state.find(key); it != state.end()) names.insert(it->second);
    return names;
  };
  const auto firemanParams = parameters("Fireman");
  for (const auto& [kind, levels] : data.ObjectDataMgr.ObjectDataDictionary) {
    const CObjectData* o = nullptr;
    ASSERT_TRUE(data.ObjectDataMgr.GetObjectData(kind, 1, o));
    // These two cells are played by the fireman who uses the furniture, so they are held against
    // the Fireman body.
    for (const std::string* cell : {&o->StartAction, &o->EndAction})
      if (!cell->empty()) {
        // The parameter name is the part before the bar: "Sit|1" would give "Sit". Without a bar,
        // find returns npos and substr keeps the whole cell.
        EXPECT_TRUE(firemanParams.count(cell->substr(0, cell->find('|')))) << kind << ": " << *cell;
      }
    if (o->RelatedRoleId == 0 || o->RelatedRoleStartAction.empty()) continue;
    const CRoleData* role = nullptr;
    ASSERT_TRUE(data.RoleDataMgr.GetRoleData(o->RelatedRoleId, role));
    const CRolePrefabData* look = nullptr;
    // The role's first prefab stands for the role, so its list must not be empty.
    ASSERT_TRUE(data.RolePrefabDataMgr.GetRolePrefabData(role->PrefabIDList.front(), look));
    const auto related = parameters(look->PrefabeName);
    for (const std::string* cell : {&o->RelatedRoleStartAction, &o->RelatedRoleEndAction})
      if (!cell->empty()) {
        // The related role plays these cells with its own body, so a parameter that only the
        // fireman has does not count.
        EXPECT_TRUE(related.count(cell->substr(0, cell->find('|')))) << kind << ": " << *cell;
      }
  }
}

}  // namespace

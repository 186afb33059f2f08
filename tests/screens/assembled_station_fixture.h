// A station of map 101 at map level 1, built by the real map manager from
// the shipped tables, the shipped UI, sound and table bundles, and a
// building bundle made here: every room model has the anchors its table
// lists (and a tap collider), every furniture model two coloured parts.
// The persistent root carries the tuning values (with a colour list of
// eight distinct colours) and the audio sources, so sounds can be read
// off the sources. There is no root component: routines and fly-ins are
// skipped and their credits paid at once.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/audio_manager.h"
#include "core/game_constant.h"
#include "wiring/game_controller.h"
#include "core/state_storage.h"
#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/camera/camera.h"
#include "engine/prefs/preferences.h"
#include "screens/building_ui.h"
#include "simulation/building_base.h"
#include "simulation/building_path_manager.h"
#include "simulation/furniture.h"
#include "simulation/game_map_manager.h"
#include "simulation/player_manager.h"
#include "ui/pending_reward_credits.h"
#include "ui/ui_test_world.h"

namespace stationtest {

inline std::unique_ptr<engine::AssetBundle> PackedBundle(const std::string& name) {
  return engine::AssetBundle::LoadFromFile(std::string(FIRESTATION_PACKAGE_DIR) + "/bundles/" + name);
}

inline void AddPackedBundle(const std::string& name) {
  AssetBundleRef ref;
  ref.assetBundle = PackedBundle(name);
  ref.abname = name;
  AssetBundleManager::AddAssetBundle(name, std::move(ref));
}

// Objects of a template from "/"-separated paths (nested as written).
struct Node {
  std::map<std::string, Node> children;
  void Add(const std::string& path) {
    const auto slash = path.find('/');
    Node& child = children[path.substr(0, slash)];
    if (slash != std::string::npos) child.Add(path.substr(slash + 1));
  }
  void Write(std::ostringstream& out) const {
    for (const auto& [name, node] : children) {
      out << "<object name=\"" << name << "\">";
      node.Write(out);
      out << "</object>";
    }
  }
};

// Room models with their anchors, furniture models, floor, effects, lock.
inline std::map<std::string, std::string> BuildingBundleEntries() {
  auto& tables = CGameDataMgr::Instance();
  std::map<std::string, Node> rooms;
  for (const auto& [id, row] : tables.BuildingDataMgr.GameBuildingDataDictionary) {
    for (const auto& [level, model] : row.BuildPrefabDictionary) {
      Node& root = rooms[model];
      for (const auto* list : {&row.DefaultObjectIDList, &row.ObjectIDList})
        for (const CBuildingObjectData& entry : *list) root.Add(CBuildingBase::FurnitureAnchorPath(row, entry.ID));
      root.Add("EnterTriggerPoint");
    }
  }
  std::map<std::string, std::string> entries;
  for (const auto& [model, node] : rooms) {
    std::ostringstream out;
    out << "<object name=\"" << model << "\"><component type=\"BoxCollider\" size=\"8 4 8\"/>";
    node.Write(out);
    out << "</object>";
    entries[model + ".prefab"] = out.str();
  }
  std::set<std::string> furniture;
  for (const auto& [id, levels] : tables.ObjectDataMgr.ObjectDataDictionary)
    for (const auto& [level, row] : levels) furniture.insert(row.ObjectPrefab);
  for (const std::string& model : furniture)
    entries[model + ".prefab"] =
        "<object name=\"" + model +
        "\"><component type=\"ShapeRenderer\" shape=\"Box\" color=\"0.8 0.2 0.2 1\"/>"
        "<object name=\"Part\"><component type=\"ShapeRenderer\" shape=\"Box\" color=\"0.1 0.3 0.9 1\"/></object>"
        "</object>";
  entries["Floor101.prefab"] =
      "<object name=\"Floor101\"><object name=\"fountain_jt\"><object name=\"money\" tag=\"Money\">"
      "<component type=\"BoxCollider\" size=\"2 2 2\"/></object></object></object>";
  for (const char* simple : {"Effect_smoke", "EffectLevelUp", "LockIcon", "money"})
    entries[std::string(simple) + ".prefab"] = std::string("<object name=\"") + simple + "\"/>";
  return entries;
}

class Station : public uitest::UIWorld {
 protected:
  void SetUp() override {
    UIWorld::SetUp();
    ResetGame();
    tuning = always.Get()->AddComponent<GameConstant>();
    for (int i = 0; i < 9; ++i)
      tuning->ColorDataList.push_back({glm::vec4(0.1f * static_cast<float>(i), 0.5f, 1.0f - 0.1f * static_cast<float>(i), 1.0f), ""});
    for (int i = 0; i < 5; ++i) always.Get()->AddComponent<engine::AudioSource>();
    for (const char* name : {"csv.resource", "ui.resource", "audio.resource"}) AddPackedBundle(name);
    CGameDataMgr::Instance().LoadAllCsv();
    uitest::AddBundle("building.resource", BuildingBundleEntries());
    AudioManager::InitAudioMgr(always);
    BuildScene();
    LoadStation();
  }
  void TearDown() override {
    ResetGame();
    UIWorld::TearDown();
  }
  static void ResetGame() {
    CGameMapManager::ResetInstance();
    CBuildingPathManager::ResetInstance();
    CPlayerManager::ResetInstance();
    CPendingRewardCredits::ResetInstance();
    CPlayerController::ResetInstance();
    CGameController::ResetInstance();
    CGameDataMgr::ResetInstance();
    AudioManager::ResetInstance();
    engine::Preferences::DeleteAll();
  }

  // The map scene's side: the camera, the building nodes and lock anchors.
  void BuildScene() {
    auto& world = engine::World::Get();
    camera = world.CreateObject("Camera_Main");
    camera.Get()->transform().localPosition = {0, 40, -40};
    camera.Get()->SetRotation(glm::quat(glm::radians(glm::vec3(45, 0, 0))));
    camera.Get()->AddComponent<engine::Camera>()->orthographicSize = 45;
    auto root = world.CreateObject("BuildingRoot");
    world.CreateObject("1", world.CreateObject("BornPoint", root));
    world.CreateObject("1", world.CreateObject("BornPointInside", root));
    int x = -30;
    for (int id : {101, 102, 103, 104, 105, 106, 200, 108, 107}) {
      auto node = world.CreateObject(std::to_string(id), root);
      node.Get()->transform().localPosition = {static_cast<float>(x), 0, 10};
      x += 8;
      if (id == 200 || id == 108 || id == 107) world.CreateObject("EffectLock", node);
    }
  }
  // The login's order: the save model, the progress, then the map.
  void LoadStation() {
    auto& progress = CPlayerController::GetInstance();
    progress.PlayerData().ReadPlayerLocalData();
    progress.LoadGamePlayerData();
    auto& map = CGameMapManager::GetInstance();
    map.LoadMapData(101);
    map.LoadGameMap(101);
  }

  static CLocalPlayerData& Player() { return CPlayerController::GetInstance().PlayerData(); }
  static void SetCoins(std::int64_t coins) { Player().ChangePlayerCoin(coins - Player().PlayerCoin()); }
  void FinishTutorial() { StateStorage::SaveData<std::int32_t>(Player().GuideKey(), 1); }
  static CBuildingBase* Building(int id) {
    CBuildingBase* b = nullptr;
    return CGameMapManager::GetInstance().GetBuilding(id, b) ? b : nullptr;
  }
  static CFurniture* Item(int building, int item) {
    CFurniture* f = nullptr;
    return CGameMapManager::GetInstance().GetFurniture(building, item, f) ? f : nullptr;
  }

  // Opens the building panel as a tap on the room does, and lets it settle.
  CBuildingUI* Open(int building, int task = 0) {
    auto* panel = dynamic_cast<CBuildingUI*>(CGameUIManager::GetInstance().GetGameUIObject(GameUIEnum::BuildingUI));
    if (!panel) return nullptr;
    panel->SetMainCamera(camera);
    panel->InitBuildingData(building, task, {});
    panel->ShowUI(true);
    Step(0.1f, 5);
    return panel;
  }
  engine::ObjectHandle Card(CBuildingUI* panel, const std::string& path) const {
    return panel->GetRootMainUI().Find(std::string("Bg/BuildingContent/ObjInfo/") + path);
  }
  void ClickBuy(CBuildingUI* panel) {
    Click(panel->GetRootMainUI(), "Bg/BuildingContent/ObjInfo/btn_build/Button_build");
  }
  void ClickTile(CBuildingUI* panel, int item) {
    auto tile = panel->TileOf(item);
    ASSERT_TRUE(tile) << "no tile for " << item;
    const glm::vec2 p = CenterOf(tile);
    engine::Input::QueuePointerDown(p);
    engine::Input::QueuePointerUp(p);
    Step();
  }

  // The clips that are playing now, by clip name.
  std::vector<std::string> PlayingClips() const {
    std::vector<std::string> names;
    for (auto* s : always.Get()->GetComponents<engine::AudioSource>())
      if (s->isPlaying() && s->clip()) names.push_back(s->clip()->name);
    return names;
  }
  // Lets every effect sound end.
  static void Quiet() { Step(0.5f, 8); }

  glm::vec4 ColourEntry(std::size_t i) const { return tuning->ColorDataList[i].color; }

  GameConstant* tuning = nullptr;
  engine::ObjectHandle camera;
};

}  // namespace stationtest

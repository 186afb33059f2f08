// The real game booted headless into map 101, with short cuts to the parts
// of the station the tests look at.
#pragma once

#include <string>

#include "core/state_storage.h"
#include "simulation/player_controller.h"
#include "engine/scene/object.h"
#include "simulation/building_base.h"
#include "simulation/game_map_manager.h"
#include "simulation/player_manager.h"
#include "support/game_fixture.h"
#include "ui/game_ui_manager.h"

class StationFixture : public GameFixture {
 protected:
  // Boots and steps until the game state runs on map 101.
  void BootIntoGame() {
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(StepUntil([&] { return InGame(); }));
    // These tests play the station, not the first-run tutorial: its overlay
    // would take their clicks. The tutorial-done key stays unwritten.
    CGameUIManager::GetInstance().DestoryGameUIOjbect(GameUIEnum::GuideUI);
    Step();
  }
  static CGameMapManager& Map() { return CGameMapManager::GetInstance(); }
  static CLocalPlayerData& Player() { return CPlayerController::GetInstance().PlayerData(); }
  static CBuildingBase* Building(int id) {
    CBuildingBase* b = nullptr;
    Map().GetBuilding(id, b);
    return b;
  }
  static CFurniture* Item(int building, int item) {
    CFurniture* f = nullptr;
    Map().GetFurniture(building, item, f);
    return f;
  }
  template <class Panel>
  static Panel* PanelOf(GameUIEnum which) {
    return dynamic_cast<Panel*>(CGameUIManager::GetInstance().GetGameUIObject(which));
  }
  static engine::Object* BuildingRoot() { return engine::World::Get().Find("BuildingRoot").Get(); }
  // Steps whole seconds of game time.
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 30.0f + 0.5f)); }
  // Firemen earn coins on their own; a test that counts every coin takes
  // the characters off the map first.
  static void TakeCharactersOff() { CPlayerManager::GetInstance().DestoryPalyerManager(); }
  // Marks the tutorial as done, so the gated values are saved from now on.
  static void FinishTutorial() { StateStorage::SaveData<bool>(Player().GuideKey(), true); }
};

// The map select screen: template "MapSelect" under "UI". Every map row:
// the maps passed, the current one, those to come with their star condition
// and coin price, and those still locked. The next map is unlocked for
// coins once enough stars are held; the game then reloads on it.
//
// Rules: each opening builds the list afresh; while it shows only the unlock
// buttons follow the coins. An item's price comes from its row. The coin
// listener goes with the screen.
#pragma once

#include <any>
#include <cstdint>
#include <utility>
#include <vector>

#include "ui/base_ui.h"
#include "ui/game_event_trigger_type.h"
#include "ui/template_paths.h"

struct CMapData;
namespace engine::ui {
struct PointerEventData;
}

class CSceneUpgradeUI : public CBaseUI {
 public:
  static constexpr const char* TemplateName = "MapSelect";
  static constexpr const char* ItemTemplate = "MapLevel";
  static constexpr const char* IconTemplate = "MapNewObj";
  static constexpr const char* List = "BG/Gridlayout/ViewPort/Content";

  CSceneUpgradeUI() : CBaseUI(GameUIEnum::SceneUpgradeUI) {}
  void InitUI() override;
  void ShowUI(bool activeState) override;
  void CloseUI() override;

  void InitMapData();
  void RefreshMapText(engine::ObjectHandle CurMapDataObject, const CMapData& CurMapData);
  void RefreshUpgradeUI(std::int64_t Money);
  void OnSceneUpgradeEvent(GameEventTriggerType type, const std::any& message, engine::ui::PointerEventData* data);
  void OnCloseUIEvent(GameEventTriggerType type, const std::any& message, engine::ui::PointerEventData* data);

  static std::vector<TemplateChildPaths> TemplatePaths();

 private:
  // After the player said yes: pays, raises the map level and reloads.
  void UnlockMap(const CMapData& row);

  engine::ObjectHandle bg_;  // kept for the closing slide
  bool unlocking_ = false;

  float SceneUpgradeY = 0;
  engine::ObjectHandle BgTransfrom;
  std::vector<std::pair<engine::ObjectHandle, const CMapData*>> CurMapDataDictionary;
};

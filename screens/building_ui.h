// The building panel: template "BuildingPop" under "UI", a sheet that
// slides up when the player opens a room. It lists the room's furniture as
// tiles (level, "can rise", affordable, star lock), shows the selected
// item's card (name, text, picture, sub-level bar, the price of its next
// step, the buy button, its properties with the next step's gain) and the
// room's card (name, completion, summed properties), marks the selected
// item in the world (its own model tinted, or a ghost of an unbuilt one)
// and zooms the camera in while it is open. The buy button buys one step
// (building_ui_purchase.cpp).
//
//   auto* panel = CGameUIManager::GetInstance().Get<CBuildingUI>();
//   panel->InitBuildingData(104, 0, {});    // the room, no task, no action
//   panel->ShowUI(true);
//
// Rules:
// - One price for a step (furniture_step_price.h): what a tile marks as
//   affordable, what the card shows and what the buy charges.
// - The buy button carries the room and the item it was bound for; a click
//   acts on exactly those, whatever room the panel shows by then.
// - Rooms and items are held by id and looked up when used, so nothing
//   dangles once the map is gone.
// - Built once, hidden on close and reused at the next opening; its
//   listeners on the save model live as long as the panel.
// Main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/handle.h"
#include "engine/tween/tween.h"
#include "simulation/furniture_step_price.h"
#include "ui/base_ui.h"
#include "ui/game_event_trigger_type.h"
#include "ui/template_paths.h"

namespace engine {
class Camera;
namespace ui {
struct PointerEventData;
}
}  // namespace engine
struct CBuildingData;
struct CBuildingObjectData;
struct CObjectData;
struct CTaskData;
class CBuildingBase;
class CFurniture;
enum class ArticlePropertyType_Enum : int;

class CBuildingUI : public CBaseUI {
 public:
  // What the buy button carries.
  struct BuyMessage {
    int BuildingID = 0;
    int FurnitureID = 0;
  };
  using PropertyMap = std::map<ArticlePropertyType_Enum, float>;

  static constexpr float SheetSeconds = 0.3f;
  static constexpr float CameraMoveSeconds = 0.3f;

  CBuildingUI() : CBaseUI(GameUIEnum::BuildingUI) {}

  void InitUI() override;
  // Opens the panel; nothing while it is already showing (a panel still
  // sliding out opens again). False hides it at once, as the registry does
  // with every panel when the scene changes.
  void ShowUI(bool activeState) override;
  // Hides the panel after its slide; the panel stays for the next opening.
  void CloseUI() override;

  void InitBuildingData(int BuildingID, int TaskID, std::function<void()> TaskAction);
  // Rebuilds the tiles for the room and selects one.
  void RefreshBuilding();
  void OnBuildingIconClickEvent(int ID);
  // Fills the object card for the item, CurBuildMoney included.
  void RefreshFurniture(CFurniture& Furniture);
  void RefreshFurnitureUI(engine::ObjectHandle tile, const CFurniture& Furniture, bool CurrencyState,
                          CurrencyType Type);
  void RefreshFurnitureProperty(const PropertyMap& properties, const CObjectData* ObjectData, bool UpgradeState,
                                engine::ObjectHandle PropertyTransform);
  void RefreshBuildingLevel();
  void RefreshSubLevelFillAmount(float CurSubLevel, float MaxSubLevel);
  // Takes the preview off the last item; then, with an item, tints its
  // model or shows a ghost of `PrefabName` for an unbuilt one.
  void RefreshBuildMaterial(CFurniture* CurFurniture, const std::string& PrefabName);
  // The coin and diamond listener: repaints every tile.
  void RefreshAllFurnitureUI(std::int64_t Money);
  // The star listener.
  void ReferedGameStarData(std::int64_t StarValue);

  void OnCloseClickEvent(GameEventTriggerType type, const std::any& message, engine::ui::PointerEventData* data);
  void OnBuildingCleanClickEvent(GameEventTriggerType type, const std::any& message,
                                 engine::ui::PointerEventData* data);
  // The buy button: one purchase step of the item in the message.
  void OnBuildingClickEvent(GameEventTriggerType type, const std::any& message, engine::ui::PointerEventData* data);

  // The child paths this panel looks up, per template (the content lint).
  static std::vector<TemplateChildPaths> TemplatePaths();

  // The room being shown, looked up by id; nullptr without one.
  CBuildingBase* CurBuilding() const;
  int CurBuildingID() const { return curBuildingID_; }
  int SelectedFurnitureID() const { return selectedFurnitureID_; }
  engine::ObjectHandle TileOf(int FurnitureID) const;
  // Item ids of the tiles, in the order they were made.
  std::vector<int> TileFurnitureIDs() const;
  engine::ObjectHandle PreviewObject() const { return CurPreCreatedObject; }
  bool PreviewIsGhost() const { return previewGhost_; }

  // The price of the selected item's next step, in its currency.
  std::int64_t GetCurBuildMoney() const { return CurBuildMoney; }
  // The room's table row; nullptr without one.
  const CBuildingData* GetCurBuildingData() const { return CurBuildingData; }
  // The task the panel was opened for and the action its purchase runs.
  const CTaskData* GetCurTaskData() const { return CurTaskData; }
  const std::function<void()>& GetCurTaskAction() const { return CurTaskAction; }
  // The camera the panel zooms: the world's main camera unless one is set.
  void SetMainCamera(engine::ObjectHandle camera) { MainCamera = camera; }

 private:
  struct Tile {
    int FurnitureID = 0;
    engine::ObjectHandle Object;
    engine::ObjectHandle Icon;
    engine::ObjectHandle Lock;
  };

  engine::ObjectHandle Card(const char* path) const;
  engine::ObjectHandle Room(const char* path) const;
  engine::Camera* Camera();
  // The build, step by step: the sheet's parts, then the save model's listeners.
  void FindSheetParts();
  void InitSaveListeners();
  CFurniture* FindFurniture(int BuildingID, int FurnitureID) const;
  const Tile* FindTile(int FurnitureID) const;
  bool TileLockShown(int FurnitureID) const;
  void OnTileToggled(int FurnitureID, bool on);
  void PaintTile(const Tile& tile, CFurniture& Furniture);
  void ClearObjectCard();
  void BindBuyButton(BuyMessage message);
  void PaintBuyButton(bool affordable, bool locked);
  void ZoomCamera(float to, std::function<void()> ended = {});
  void HideAtOnce();
  void OnOpeningPartEnded();
  // The purchase's own steps (building_ui_purchase.cpp).
  void OfferCurrencyEvent(CurrencyType type);
  void StartLevelTutorial(const CFurniture& Furniture);

  std::vector<Tile> CurBuildingDictionary;
  int curBuildingID_ = 0;
  int selectedFurnitureID_ = 0;
  // The item whose model carries the preview, as (room, item).
  std::pair<int, int> CurOldFurniture{0, 0};
  bool previewGhost_ = false;
  bool closing_ = false;
  // Set while the tiles are being made: their toggles select nothing yet.
  bool buildingTiles_ = false;
  bool sheetOpened_ = false;
  bool zoomEnded_ = false;
  engine::Tween zoomTween_;

  float MoveFormYValue = 0;
  float MoveToYValue = 0;
  std::int64_t CurBuildMoney = 0;
  CurrencyType CurBuildCurrency = CurrencyType::Gold;
  float CurCameraFov = 0;
  // Where the camera stood at the opening; it glides back there on close.
  glm::vec3 cameraHome_{0.0f};
  engine::ObjectHandle CurSubLevelImage;
  engine::ObjectHandle CurSubLevelText;
  engine::ObjectHandle MainCamera;
  const CBuildingData* CurBuildingData = nullptr;
  const CTaskData* CurTaskData = nullptr;
  std::function<void()> CurTaskAction;
  engine::ObjectHandle BuildingObjectParentPoint;
  engine::ObjectHandle ObjectTransform;
  engine::ObjectHandle BuildingTransform;
  engine::ObjectHandle BgTransform;
  engine::ObjectHandle BgColseEventTransform;
  engine::ObjectHandle CurSelectObject;
  engine::ObjectHandle CurPreCreatedObject;
  engine::ObjectHandle CurStarObject;
  std::map<int, int> CurObstacleDataDictionary;
};

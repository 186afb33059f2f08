/*
 * Runs the sheet where a room's furniture is listed, previewed and offered for the next step.
 * InitBuildingData must come before each ShowUI: it sets the room, its table row and an optional
 * task, from which RefreshBuilding lays out the tiles and picks the first selection. A selection,
 * by tap or by code, goes through OnBuildingIconClickEvent, which pans the camera, fills the item
 * card, sets up the preview in the world and binds the buy button. Changes of coins, diamonds or
 * stars only repaint the tiles and the button. Closing clears CurBuildingData, and the repaints
 * and selections do nothing while it is null.
 */
#include "screens/building_ui.h"
#include "data/tips_text.h"
#include "simulation/furniture_purchase.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/game_common.h"
#include "core/game_constant.h"
#include "core/game_main.h"
#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "engine/camera/camera.h"
#include "engine/graphics/shape_renderer.h"
#include "engine/log/log.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "screens/building_ui_paths.h"
#include "simulation/building_assets.h"
#include "simulation/building_base.h"
#include "simulation/furniture.h"
#include "simulation/game_map_manager.h"
#include "ui/click_sound.h"
#include "ui/widget_access.h"
#include "ui/x_point_event.h"

namespace {

using namespace buildingui;

// Colour list entries (GameConstant::ColorDataList).
enum ColourEntry : std::size_t {
  SelectedIcon = 0,
  BuiltIcon = 1,    // also the lock mark of an unselected tile
  CannotPay = 2,
  CanPay = 3,
  Badge = 4,        // also an unbuilt tile's background, the selected tile's lock mark
  BuiltTile = 5,
  UnbuiltIcon = 6,
  DiamondStepIcon = 7,
  // The number of entries the tuning list needs, not a colour; FindSheetParts logs an error when
  // the list is shorter.
  ColourEntries = 8,
};

// The preview's looks: a built model lights up, a ghost is see-through.
constexpr glm::vec4 kFlicker{1.0f, 0.95f, 0.55f, 1.0f};
// Half way from the original colour to kFlicker: pure white turns into 1.0, 0.975, 0.775.
constexpr float kFlickerMix = 0.5f;
constexpr float kGhostAlpha = 0.45f;
// Renderers with this name are switched on and off by the preview and are never tinted.
constexpr const char* kShadowRendererName = "shadow.002";

CLocalPlayerData& Player() { return CPlayerController::GetInstance().PlayerData(); }

// Falls back to white when the tuning object is absent or its list is too short, so a painter can
// pass any entry without checking the size.
glm::vec4 Colour(std::size_t entry) {
  const GameConstant* tuning = GameConstant::GetInstance();
  if (!tuning || entry >= tuning->ColorDataList.size()) return glm::vec4(1.0f);
  return tuning->ColorDataList[entry].color;
}

void SetColour(engine::ObjectHandle control, glm::vec4 colour) {
  if (engine::Object* o = control.Get())
    if (auto* g = o->GetComponent<engine::ui::Graphic>()) g->color = colour;
}

engine::ui::Toggle* ToggleOf(engine::ObjectHandle tile) {
  engine::Object* o = tile.Get();
  return o ? o->GetComponent<engine::ui::Toggle>() : nullptr;
}

void Rebuild(engine::ObjectHandle h) {
  if (engine::Object* o = h.Get()) engine::ui::LayoutRebuilder::ForceRebuild(*o);
}

}  // namespace

std::vector<TemplateChildPaths> CBuildingUI::TemplatePaths() {
  const auto card = [](const char* child) { return std::string(ObjectCard) + "/" + child; };
  const auto room = [](const char* child) { return std::string(RoomCard) + "/" + child; };
  return {
      {Template,
       {"", Sheet, CloseCatcher, BuildingView, StaffView, StaffTab, TileParent, ObjectCard, RoomCard, card(ObjName),
        card(ObjDescribe), card(ObjImage), card(SubLevelHolder), card(SubLevelFill), card(SubLevelText),
        card(BuyButton), card(BuyButtonText), card(BuyCurrencyIcon), card(BuyPrice), card(BuyPriceRow),
        card(TopLevelMark), card(StarMark), card(StarLock), card(StarLockText), card(CleanGroup), card(CleanButton),
        card(ObjProperties), room(RoomName), room(RoomLevelText), room(RoomLevelFill), room(RoomProperties)}},
      {TileTemplate, {"", TileIcon, TileLock, TileBadge, TileLevel, TileArrow, TileAdd}},
      {PropertyRowTemplate, {"", RowIcon, RowTextBg, RowText}},
  };
}

// --- lookups -------------------------------------------------------------------------------

CBuildingBase* CBuildingUI::CurBuilding() const {
  // The room is looked up by id on each call and no pointer to it is kept in the panel. Id 0 means
  // no room, and callers must handle null.
  CBuildingBase* building = nullptr;
  if (curBuildingID_ == 0 || !CGameMapManager::GetInstance().GetBuilding(curBuildingID_, building)) return nullptr;
  return building;
}

CFurniture* CBuildingUI::FindFurniture(int BuildingID, int FurnitureID) const {
  CFurniture* item = nullptr;
  if (BuildingID == 0 || !CGameMapManager::GetInstance().GetFurniture(BuildingID, FurnitureID, item)) return nullptr;
  return item;
}

// The pointer leads into CurBuildingDictionary, so it holds only until that vector is next cleared
// or grows, both of which happen in RefreshBuilding.
const CBuildingUI::Tile* CBuildingUI::FindTile(int FurnitureID) const {
  for (const Tile& t : CurBuildingDictionary)
    if (t.FurnitureID == FurnitureID) return &t;
  return nullptr;
}

engine::ObjectHandle CBuildingUI::TileOf(int FurnitureID) const {
  const Tile* t = FindTile(FurnitureID);
  return t ? t->Object : engine::ObjectHandle{};
}

std::vector<int> CBuildingUI::TileFurnitureIDs() const {
  std::vector<int> ids;
  for (const Tile& t : CurBuildingDictionary) ids.push_back(t.FurnitureID);
  return ids;
}

// Reads the lock widget itself, not the star rule. The answer is as fresh as the last painting of
// the tile, and an item without a tile counts as unlocked.
bool CBuildingUI::TileLockShown(int FurnitureID) const {
  const Tile* t = FindTile(FurnitureID);
  engine::Object* lock = t ? t->Lock.Get() : nullptr;
  return lock && lock->activeSelf();
}

// The path is relative to the item card, not to the panel root; Room does the same for the room
// card. Both give an empty handle until FindSheetParts has found their card.
engine::ObjectHandle CBuildingUI::Card(const char* path) const {
  engine::Object* card = ObjectTransform.Get();
  return card ? card->Find(path) : engine::ObjectHandle{};
}

engine::ObjectHandle CBuildingUI::Room(const char* path) const {
  engine::Object* card = BuildingTransform.Get();
  return card ? card->Find(path) : engine::ObjectHandle{};
}

engine::Camera* CBuildingUI::Camera() {
  if (!MainCamera) MainCamera = GameMain::MainCamera();
  engine::Object* o = MainCamera.Get();
  return o ? o->GetComponent<engine::Camera>() : nullptr;
}

// --- building, opening and closing ---------------------------------------------------------

void CBuildingUI::InitUI() {
  if (!MainCamera) MainCamera = GameMain::MainCamera();
  if (!BuildFromTemplate(Template, "UI")) return;
  FindSheetParts();
  InitSaveListeners();
}

// Runs right after the template was built, so the root is taken as present. A missing child is
// logged and its handle stays empty, which later code checks for.
void CBuildingUI::FindSheetParts() {
  engine::Object* root = RootMainUI.Get();
  const auto find = [root](const char* path) {
    engine::ObjectHandle h = root->Find(path);
    if (!h) engine::Log::Error(fmt::format("{0} has no {1}", Template, path));
    return h;
  };
  BgTransform = find(Sheet);
  BgColseEventTransform = find(CloseCatcher);
  if (engine::Object* bg = BgTransform.Get()) {
    MoveToYValue = engine::ui::LocalRectOf(*bg).height;
    // Must be read once, while the sheet still rests where the template put it. A sheet 900 high
    // resting at y -900 gives an open position of 0, and the closing slide goes to -900.
    MoveFormYValue = MoveToYValue + bg->transform().localPosition.y;
  }
  SetWidgetActive(find(BuildingView), true);
  SetWidgetActive(find(StaffView), false);
  SetWidgetActive(find(StaffTab), false);
  BuildingObjectParentPoint = find(TileParent);
  ObjectTransform = find(ObjectCard);
  BuildingTransform = find(RoomCard);
  // Card searches below ObjectTransform, so these three lookups have to follow its assignment.
  CurSubLevelImage = Card(SubLevelFill);
  CurSubLevelText = Card(SubLevelText);
  CurStarObject = Card(StarMark);
  if (const GameConstant* tuning = GameConstant::GetInstance(); !tuning || tuning->ColorDataList.size() < ColourEntries)
    engine::Log::Error("the tuning colour list has fewer than 8 entries: the building panel paints in white");
}

void CBuildingUI::InitSaveListeners() {
  CLocalPlayerData& player = Player();
  // The tiles compare prices with the balance itself, so a count-up repaints
  // them once, when the shown value reaches the balance.
  KeepListener(player.AddListenerPlayerCoinAction(Guard([this](std::int64_t v) {
    if (v == Player().PlayerCoin()) RefreshAllFurnitureUI(v);
  })));
  // The cast brings the balance to the listener's type, so that the two values are compared as
  // signed 64-bit numbers.
  KeepListener(player.AddListenerPlayerDiamondAction(Guard([this](std::int64_t v) {
    if (v == static_cast<std::int64_t>(Player().PlayerDiamond())) RefreshAllFurnitureUI(v);
  })));
  KeepListener(player.AddListenerPlayerStarAction(Guard([this](std::int64_t v) { ReferedGameStarData(v); })));
}

// Each lookup that fails is logged and leaves its member null or 0, so the panel can still open,
// with RefreshBuilding doing nothing if the room or its row is absent.
void CBuildingUI::InitBuildingData(int BuildingID, int TaskID, std::function<void()> TaskAction) {
  CurTaskAction = std::move(TaskAction);
  auto& tables = CGameDataMgr::Instance();
  CurBuildingData = nullptr;
  if (!tables.BuildingDataMgr.GetBuidingData(BuildingID, CurBuildingData)) {
    // The lookup takes the pointer by reference; setting it to null again makes sure a failed call
    // leaves nothing in it.
    CurBuildingData = nullptr;
    engine::Log::Error(fmt::format("the building panel found no table row for building {0}", BuildingID));
  }
  // CurBuilding searches by this id, so it is set first and taken back to 0 if the map has no such
  // room.
  curBuildingID_ = BuildingID;
  if (!CurBuilding()) {
    curBuildingID_ = 0;
    engine::Log::Error(fmt::format("the building panel found no building {0} on the map", BuildingID));
  }
  CurTaskData = nullptr;
  // Task 0 means no task, and RefreshBuilding then selects the first tile instead of the item the
  // task asks for.
  if (TaskID != 0 && !tables.TaskDataMgr.GetTaskData(TaskID, CurTaskData)) {
    CurTaskData = nullptr;
    engine::Log::Error(fmt::format("the building panel found no task {0} to preselect", TaskID));
  }
}

void CBuildingUI::ShowUI(bool activeState) {
  if (!activeState) {
    HideAtOnce();
    return;
  }
  // A sheet that is open or opening is left as it is; one that is sliding out goes on and is
  // turned round.
  if (IsActiveState() && !closing_) return;
  if (!RootMainUI) InitUI();
  engine::Object* root = RootMainUI.Get();
  if (!root) return;
  // Remembered before closing_ is cleared, because the camera block further down still needs to
  // know.
  const bool reopening = closing_;
  if (closing_) {
    // The closing slide ends by hiding the root, which must not happen to a sheet that has just
    // been reopened.
    engine::Tweens::Kill(BgTransform);
    closing_ = false;
  }
  root->SetActive(true);
  RefreshBuilding();
  // Reopened while sliding out, the camera is still on its way back to
  // the size it had before the last opening.
  if (engine::Camera* cam = Camera(); cam && !reopening) {
    // Read in the middle of the return, the size could be 38 instead of the 50 it started from,
    // and the next close would stop at 38.
    CurCameraFov = cam->orthographicSize;
    cameraHome_ = cam->object().position();
  }
  // The three flags are reset before the zoom starts: ZoomCamera calls its end handler at once
  // when there is no camera or no duration, and a later reset would wipe that out and leave
  // UIAnimationState false for good.
  UIAnimationState = false;
  sheetOpened_ = false;
  zoomEnded_ = false;
  // Taps beside the sheet do nothing until it has arrived; the opened step below attaches the
  // close handler again.
  if (XPointEvent* e = XPointEvent::AutoGetPointEvent(BgColseEventTransform)) e->funCallBack = nullptr;
  const GameConstant* tuning = GameConstant::GetInstance();
  ZoomCamera(tuning ? tuning->FovMinValue : 30.0f, Guard([this] {
               zoomEnded_ = true;
               OnOpeningPartEnded();
             }));
  const auto opened = Guard([this] {
    XPointEvent::AutoAddListener(BgColseEventTransform,
                                 Guard([this](GameEventTriggerType t, const std::any& m, engine::ui::PointerEventData* d) {
                                   OnCloseClickEvent(t, m, d);
                                 }));
    sheetOpened_ = true;
    OnOpeningPartEnded();
  });
  // Without a sheet to slide the end step runs directly, so the catcher still gets its handler and
  // the opening can finish.
  if (!BgTransform.Get()) {
    opened();
    return;
  }
  engine::Tweens::LocalMoveY(BgTransform, MoveFormYValue, SheetSeconds).OnComplete(opened);
}

// The slide and the zoom have different durations and either may end first; whichever comes second
// sets the state.
void CBuildingUI::OnOpeningPartEnded() {
  if (sheetOpened_ && zoomEnded_) UIAnimationState = true;
}

// Starts from the camera's current size, so a zoom that is interrupted turns round without a jump.
void CBuildingUI::ZoomCamera(float to, std::function<void()> ended) {
  zoomTween_.Kill();
  engine::Camera* cam = Camera();
  const GameConstant* tuning = GameConstant::GetInstance();
  const float seconds = tuning ? tuning->FovTime : 0.1f;
  // Written as a negated comparison so that a NaN duration also takes the direct path, together
  // with zero and negative ones.
  if (!cam || !(seconds > 0)) {
    if (cam) cam->orthographicSize = to;
    if (ended) ended();
    return;
  }
  // The tween holds a handle to the camera and looks it up at each step, so it neither touches the
  // panel nor relies on the camera staying alive.
  const engine::ObjectHandle camera = MainCamera;
  zoomTween_ = engine::Tweens::Value(
      cam->orthographicSize, to, seconds,
      [camera](float size) {
        if (engine::Object* o = camera.Get())
          if (auto* c = o->GetComponent<engine::Camera>()) c->orthographicSize = size;
      },
      camera);
  if (ended) zoomTween_.OnComplete(std::move(ended));
}

void CBuildingUI::CloseUI() {
  // A second close during the slide is ignored; it would otherwise start the slide and the camera
  // move over again.
  if (!IsActiveState() || closing_) return;
  // With the row gone, a change of balance during the slide repaints nothing.
  CurBuildingData = nullptr;
  // Takes the preview out of the world now, not at the end of the slide: a ghost is destroyed and
  // a built model gets its colours back.
  RefreshBuildMaterial(nullptr, "");
  // ShowUI reads this flag to tell a sheet on its way out from an open one, since the root stays
  // active until hide runs.
  closing_ = true;
  UIAnimationState = false;
  if (XPointEvent* e = XPointEvent::AutoGetPointEvent(BgColseEventTransform)) e->funCallBack = nullptr;
  const auto hide = Guard([this] {
    closing_ = false;
    SetWidgetActive(RootMainUI, false);
  });
  ZoomCamera(CurCameraFov);
  // The room's focus pans the camera; closing puts the station back in view.
  if (Camera()) CPlayerController::GetInstance().GlideCameraTo(cameraHome_, CameraMoveSeconds);
  if (!BgTransform.Get()) {
    hide();
    return;
  }
  // An opening slide that is still running would move the same y against the closing one.
  engine::Tweens::Kill(BgTransform);
  engine::Tweens::LocalMoveY(BgTransform, -MoveToYValue, SheetSeconds).OnComplete(hide);
}

// The close without animation: the sheet is put at the position the closing slide would reach, so
// the next opening slides in from there.
void CBuildingUI::HideAtOnce() {
  if (!IsActiveState()) return;
  CurBuildingData = nullptr;
  RefreshBuildMaterial(nullptr, "");
  closing_ = false;
  UIAnimationState = false;
  engine::Tweens::Kill(BgTransform);
  if (engine::Object* bg = BgTransform.Get()) bg->transform().localPosition.y = -MoveToYValue;
  // Stopped before the size is written below, or its next step would overwrite that size.
  zoomTween_.Kill();
  // Open or on its way back, the camera returns to its size at the opening.
  if (engine::Camera* cam = Camera()) cam->orthographicSize = CurCameraFov;
  SetWidgetActive(RootMainUI, false);
}

void CBuildingUI::OnCloseClickEvent(GameEventTriggerType type, const std::any&, engine::ui::PointerEventData*) {
  if (type != GameEventTriggerType::PointerClick) return;
  PlayClickSound();
  CloseUI();
}

void CBuildingUI::OnBuildingCleanClickEvent(GameEventTriggerType type, const std::any& message,
                                            engine::ui::PointerEventData*) {
  // The tap has to carry the message that BindBuyButton attached; one without it is ignored.
  if (type != GameEventTriggerType::PointerClick || !message.has_value()) return;
  CloseUI();
  PlayClickSound();
}

// --- tiles -----------------------------------------------------------------------------------

void CBuildingUI::RefreshBuilding() {
  // Lays out one tile for each usable entry, the default items first, and reuses the tiles already
  // under the parent. If the room, its row or the parent is absent it returns before clearing
  // anything.
  CBuildingBase* building = CurBuilding();
  engine::Object* parent = BuildingObjectParentPoint.Get();
  if (!CurBuildingData || !building || !parent) return;
  CurBuildingDictionary.clear();
  CurObstacleDataDictionary.clear();
  CurSelectObject = {};
  // -1 means that no tile has been chosen yet.
  int selected = -1;
  std::size_t i = 0;
  const int mapLevel = CPlayerController::GetInstance().MapLevel();
  const auto visit = [&](const CBuildingObjectData& entry) {
    // Entries meant for a higher map level get no tile; an entry at exactly the current level
    // does.
    if (entry.MapLevel > mapLevel) return;
    // Both lists pass through here, so an id that appears in each of them, or twice in one, keeps
    // its first tile.
    if (FindTile(entry.ID)) {
      engine::Log::Error(fmt::format("物品对象ID ={0}在数据表中重复!!!", entry.ID));
      return;
    }
    CFurniture* item = FindFurniture(curBuildingID_, entry.ID);
    if (!item) return;
    const CObjectData* row = nullptr;
    if (!CFurniturePurchase::GetStepRow(*item, row)) {
      engine::Log::Error(fmt::format("物品对象ID ={0}数据表查找不到!!!", entry.ID));
      return;
    }
    engine::ObjectHandle tileObject;
    // i counts the tiles finished so far, so child i is the next free one. With 5 children, a room
    // of 3 items reuses 3 and hides 2 below, while a room of 7 reuses 5 and creates 2.
    const bool reused = i < parent->childCount();
    if (reused) tileObject = parent->child(i)->handle();
    else tileObject = InstantiateUI(TileTemplate, BuildingObjectParentPoint);
    engine::Object* t = tileObject.Get();
    if (!t) return;
    t->SetActive(true);
    engine::ui::Toggle* toggle = t->GetComponent<engine::ui::Toggle>();
    if (toggle) {
      // A reused tile still has the handler with its former item's id, which must be gone before
      // SetIsOn is called further down.
      toggle->onValueChanged.RemoveAllListeners();
      if (!reused) toggle->SetGroup(BuildingObjectParentPoint);
    }
    Tile tile{entry.ID, tileObject, t->Find(TileIcon), t->Find(TileLock)};
    // The star need, the lock mark and the tile entry are all stored before PaintTile and before
    // the toggle is set, because painting reads the first two and OnTileToggled finds the tile
    // through the third.
    CurObstacleDataDictionary[entry.ID] = entry.ObstacleID;
    SetWidgetActive(tile.Lock, CFurniturePurchase::IsStarLocked(*building, *item));
    CurBuildingDictionary.push_back(tile);
    PaintTile(tile, *item);
    SetWidgetSprite(tile.Icon, row->Icon);
    if (toggle) {
      toggle->onValueChanged.AddPersistentListener(Guard([this, id = entry.ID](bool on) { OnTileToggled(id, on); }));
      // While this is set, a toggle that switches on only repaints its tile. Otherwise each
      // SetIsOn could run a full selection, with sound and camera pan, in a half-built list.
      buildingTiles_ = true;
      if (CurTaskData) {
        toggle->SetIsOn(false);
        // The first tile whose next step belongs to the task's object, and whose level is still
        // below the target, wins. For a target of level 3, an item at level 2 matches and one at
        // level 3 does not.
        if (selected == -1 && CurTaskData->ObjectID == row->ID && item->CurLevel < CurTaskData->ObjectParam) {
          toggle->SetIsOn(true);
          selected = entry.ID;
        }
      } else {
        toggle->SetIsOn(i == 0);
        if (i == 0) selected = entry.ID;
      }
      // Cleared after each tile, so taps by the player select again.
      buildingTiles_ = false;
    } else if (!CurTaskData && i == 0) {
      // A tile without a toggle cannot be switched on, but as the first one it is still selected.
      selected = entry.ID;
    }
    t->SetSiblingIndex(static_cast<int>(i));
    ++i;
  };
  for (const CBuildingObjectData& entry : CurBuildingData->DefaultObjectIDList) visit(entry);
  for (const CBuildingObjectData& entry : CurBuildingData->ObjectIDList) visit(entry);
  // Tiles left over from a larger room.
  for (std::size_t k = i; k < parent->childCount(); ++k) {
    engine::ObjectHandle extra = parent->child(k)->handle();
    if (engine::ui::Toggle* toggle = ToggleOf(extra)) {
      // Handlers go first, so that switching the spare tile off calls nothing for an item of the
      // earlier room.
      toggle->onValueChanged.RemoveAllListeners();
      toggle->SetIsOn(false);
    }
    SetWidgetActive(extra, false);
  }
  RefreshBuildingLevel();
  // The first selection takes the same path as a tap, once all tiles exist. With a task that
  // matches no tile nothing is selected and the card is cleared, even though tiles are shown.
  if (selected != -1) OnBuildingIconClickEvent(selected);
  else ClearObjectCard();
  SetWidgetText(Room(RoomName), CurBuildingData->Name);
}

// Only a tile switched on outside the build of the list becomes the selection; in the other cases
// the tile is just repainted.
void CBuildingUI::OnTileToggled(int FurnitureID, bool on) {
  if (on && !buildingTiles_) {
    OnBuildingIconClickEvent(FurnitureID);
  } else if (const Tile* tile = FindTile(FurnitureID)) {
    if (CFurniture* item = FindFurniture(curBuildingID_, FurnitureID)) PaintTile(*tile, *item);
  }
  XPointEvent::ExcuteCallBackState = true;
}

// Works out price and balance for one tile. An item held back by stars is painted as not payable,
// however large the balance is.
void CBuildingUI::PaintTile(const Tile& tile, CFurniture& Furniture) {
  CBuildingBase* building = CurBuilding();
  const CObjectData* row = nullptr;
  if (!building || !CFurniturePurchase::GetStepRow(Furniture, row)) return;
  const CFurnitureStepPrice price = CFurniturePurchase::StepPrice(*building, Furniture, *row);
  const bool affordable = CanPayFurnitureStep(price, Player()) && !CFurniturePurchase::IsStarLocked(*building, Furniture);
  RefreshFurnitureUI(tile.Object, Furniture, affordable, price.Currency);
}

void CBuildingUI::RefreshFurnitureUI(engine::ObjectHandle tile, const CFurniture& Furniture, bool CurrencyState,
                                     CurrencyType Type) {
  engine::Object* t = tile.Get();
  if (!t) return;
  const engine::ObjectHandle lock = t->Find(TileLock);
  // Runs before the lock is read below, so the plus mark follows the new state. An item whose star
  // need is 0 keeps the lock mark it was given when the tile was laid out.
  if (auto it = CurObstacleDataDictionary.find(Furniture.ID); it != CurObstacleDataDictionary.end() && it->second != 0)
    if (CBuildingBase* building = CurBuilding()) SetWidgetActive(lock, CFurniturePurchase::IsStarLocked(*building, Furniture));
  const bool canRise = Furniture.IsUpgradeState();
  // IsExistState is true for an item that is not built yet, hence the negation; the button caption
  // in RefreshFurniture reads it the same way.
  const bool built = !Furniture.IsExistState();
  const bool selected = tile == CurSelectObject;
  SetWidgetText(t->Find(TileLevel), Furniture.CurLevel > 0 ? std::to_string(Furniture.CurLevel) : std::string());
  SetWidgetActive(t->Find(TileArrow), canRise);
  const engine::ObjectHandle badge = t->Find(TileBadge);
  SetWidgetActive(badge, built);
  // The badge shows the payable colour only if a further step exists; at the top level it keeps
  // its plain colour whatever the balance.
  SetColour(badge, Colour(CurrencyState && canRise ? CanPay : Badge));
  const engine::Object* lockObject = lock.Get();
  const bool lockShown = lockObject && lockObject->activeSelf();
  const engine::ObjectHandle add = t->Find(TileAdd);
  // The plus invites a first build, so it is hidden on built items and on locked ones, where the
  // lock mark takes its place.
  SetWidgetActive(add, !built && !lockShown);
  SetColour(add, Colour(CurrencyState ? CanPay : CannotPay));
  SetColour(tile, Colour(built ? BuiltTile : Badge));
  std::size_t icon = selected ? SelectedIcon : (!built ? UnbuiltIcon : BuiltIcon);
  // Comes after the choice above and overrides it, so a step paid in diamonds keeps its own icon
  // colour even on the selected tile.
  if (Type == CurrencyType::Diamond) icon = DiamondStepIcon;
  SetColour(t->Find(TileIcon), Colour(icon));
  SetColour(lock, Colour(selected ? Badge : BuiltIcon));
}

// The amount passed in is not used: the prices are compared with the saved balance, which lets
// callers pass 0 just to force a repaint.
void CBuildingUI::RefreshAllFurnitureUI(std::int64_t) {
  if (!CurBuildingData) return;
  CBuildingBase* building = CurBuilding();
  if (!building) return;
  // Goes through a copy, so the loop stays valid even if the list is changed while a tile is being
  // painted.
  for (const Tile& tile : std::vector<Tile>(CurBuildingDictionary))
    if (CFurniture* item = FindFurniture(curBuildingID_, tile.FurnitureID)) PaintTile(tile, *item);
  if (CFurniture* item = FindFurniture(curBuildingID_, selectedFurnitureID_)) {
    const CObjectData* row = nullptr;
    if (CFurniturePurchase::GetStepRow(*item, row)) {
      const CFurnitureStepPrice price = CFurniturePurchase::StepPrice(*building, *item, *row);
      // The price check here leaves the lock out, so the lock is passed separately; PaintBuyButton
      // needs both to be in favour.
      PaintBuyButton(CanPayFurnitureStep(price, Player()), TileLockShown(item->ID));
    }
  }
}

void CBuildingUI::ReferedGameStarData(std::int64_t) {
  // The HUD checks the star track on the same change and closes this panel
  // when something unlocked.
  RefreshAllFurnitureUI(0);
}

// --- the selected item -----------------------------------------------------------------------

void CBuildingUI::OnBuildingIconClickEvent(int ID) {
  // Selects an item, for a tap as well as for the first selection. If the item, the card or the
  // item's anchor in the world is missing, it returns before changing anything and the former
  // selection stays.
  CFurniture* item = FindFurniture(curBuildingID_, ID);
  if (!CurBuildingData || !item || !ObjectTransform) return;
  engine::Object* anchor = item->ParentRootTransform.Get();
  if (!anchor) return;
  PlayClickSound();
  CPlayerController::GetInstance().RefreshCameraPostion(anchor->position(), CameraMoveSeconds, true);
  selectedFurnitureID_ = ID;
  RefreshFurniture(*item);
  // Has to be set before the repaint at the end, which finds the selected tile by comparing
  // handles with this one.
  CurSelectObject = TileOf(ID);
  // Bound anew at each selection, because the message with room and item is stored with the
  // listener.
  BindBuyButton({curBuildingID_, ID});
  // The selection mark moves to this tile.
  RefreshAllFurnitureUI(0);
}

// The message travels with the tap, so the handlers learn the room and the item from it. Either
// button may be absent and is then skipped.
void CBuildingUI::BindBuyButton(BuyMessage message) {
  const auto buy = Guard([this](GameEventTriggerType t, const std::any& m, engine::ui::PointerEventData* d) {
    OnBuildingClickEvent(t, m, d);
  });
  const auto clean = Guard([this](GameEventTriggerType t, const std::any& m, engine::ui::PointerEventData* d) {
    OnBuildingCleanClickEvent(t, m, d);
  });
  if (engine::ObjectHandle button = Card(BuyButton)) XPointEvent::AutoAddListener(button, buy, std::any(message));
  if (engine::ObjectHandle button = Card(CleanButton)) XPointEvent::AutoAddListener(button, clean, std::any(message));
}

// A locked item gets the colour for not payable even when the balance would cover the step.
void CBuildingUI::PaintBuyButton(bool affordable, bool locked) {
  SetColour(Card(BuyButton), Colour(affordable && !locked ? CanPay : CannotPay));
}

void CBuildingUI::ClearObjectCard() {
  // No item of this room is selected: nothing on the card can be bought.
  selectedFurnitureID_ = 0;
  CurSelectObject = {};
  CurBuildMoney = 0;
  // Null ends the preview without starting another.
  RefreshBuildMaterial(nullptr, "");
  for (const char* path : {ObjName, ObjDescribe, BuyPrice}) SetWidgetText(Card(path), "");
  SetWidgetSprite(Card(ObjImage), "");
  for (const char* path : {BuyButton, TopLevelMark, StarMark, StarLock, CleanGroup, SubLevelHolder})
    SetWidgetActive(Card(path), false);
  // An empty property map makes the helper hide the rows left from the last item.
  RefreshFurnitureProperty({}, nullptr, false, Card(ObjProperties));
  // The room card is still filled, since its totals do not depend on a selection; without a step
  // row no gains are added to them.
  if (CBuildingBase* building = CurBuilding())
    RefreshFurnitureProperty(building->CurPropertyDictionary, nullptr, false, Room(RoomProperties));
  // Replaces the message of the last item, so a tap can no longer carry its ids.
  BindBuyButton({});
}

// Fills the card from two table rows: the item's own one for name, text and picture, and the next
// step's for price, progress and gains.
void CBuildingUI::RefreshFurniture(CFurniture& Furniture) {
  CBuildingBase* building = CurBuilding();
  const CObjectData* own = nullptr;
  if (!building ||
      !CGameDataMgr::Instance().ObjectDataMgr.GetObjectData(Furniture.Kind(), std::max(Furniture.CurLevel, 1), own) ||
      !own) {
    engine::Log::Error(fmt::format("the building panel found no object row for item {0}", Furniture.ID));
    return;
  }
  // Comes after the row check because it needs the prefab name, from which an unbuilt item gets
  // its ghost.
  RefreshBuildMaterial(&Furniture, own->ObjectPrefab);
  SetWidgetText(Card(ObjName), own->Name);
  SetWidgetText(Card(ObjDescribe), own->Describe);
  SetWidgetSprite(Card(ObjImage), own->Icon);
  const bool canRise = Furniture.IsUpgradeState();
  SetWidgetActive(Card(BuyButton), canRise);
  SetWidgetActive(Card(TopLevelMark), !canRise);
  SetWidgetText(Card(BuyButtonText), Furniture.IsExistState() ? "建造" : "升级");
  // Taken from the tile's lock mark, so the tile must have been laid out before the card is
  // filled.
  const bool locked = TileLockShown(Furniture.ID);
  SetWidgetActive(Card(StarLock), locked);
  const auto need = CurObstacleDataDictionary.find(Furniture.ID);
  // The star text is written only for a need other than 0; otherwise it is emptied, so no number
  // stays from the item before.
  SetWidgetText(Card(StarLockText), need != CurObstacleDataDictionary.end() && need->second != 0
                                        ? TipsText(1013, {std::any(need->second)})
                                        : std::string());
  SetWidgetActive(Card(CleanGroup), false);

  // The next step's row: the own row at the top level.
  const CObjectData* row = own;
  // At the top level no next row is found and the own row stands in, which keeps the price and
  // progress code below free of null checks.
  if (const CObjectData* next = nullptr; CFurniturePurchase::GetStepRow(Furniture, next)) row = next;
  const CFurnitureStepPrice price = CFurniturePurchase::StepPrice(*building, Furniture, *row);
  CurBuildMoney = price.Amount;
  CurBuildCurrency = price.Currency;

  // The star mark: the next step completes a level (and earns a star).
  const bool completesLevel =
      Furniture.CurLevel == 0 || Furniture.CurSubLevel == row->SubLevel - 1 || row->SubLevel == 0;
  // If the next row has SubLevel 4, the mark shows at CurSubLevel 3 but not at 2. An unbuilt item,
  // or a row without sub-levels, completes a level with its next step; at the top level canRise
  // hides the mark.
  const engine::ObjectHandle star = Card(StarMark);
  SetWidgetActive(star, canRise && completesLevel);
  if (engine::Object* s = star.Get()) s->SetAsLastSibling();

  RefreshSubLevelFillAmount(static_cast<float>(Furniture.CurSubLevel), static_cast<float>(row->SubLevel));
  // A level that is reached in one step has no partial progress to show.
  SetWidgetActive(Card(SubLevelHolder), row->SubLevel != 0);
  SetWidgetSprite(Card(BuyCurrencyIcon), price.Currency == CurrencyType::Diamond ? DiamondIcon : CoinIcon);
  SetWidgetText(Card(BuyPrice), GameCommon::MoneyConvertUnitToText(CurBuildMoney));
  // Laid out again after the icon and the price are set, as a longer amount changes the width of
  // the row.
  Rebuild(Card(BuyPriceRow));
  PaintBuyButton(CanPayFurnitureStep(price, Player()), locked);
  RefreshBuildingLevel();
  RefreshFurnitureProperty(Furniture.ArticlePropertyDictionary, row, canRise, Card(ObjProperties));
  // The same step row goes to both cards, so the room's totals show the gain that the selected
  // item would bring.
  RefreshFurnitureProperty(building->CurPropertyDictionary, row, canRise, Room(RoomProperties));
}

// Writes one row per property, reusing the rows under the parent in order. UpgradeState and
// ObjectData together decide whether the gain of the next step is added to the text.
void CBuildingUI::RefreshFurnitureProperty(const PropertyMap& properties, const CObjectData* ObjectData,
                                           bool UpgradeState, engine::ObjectHandle PropertyTransform) {
  engine::Object* parent = PropertyTransform.Get();
  if (!parent) return;
  CBuildingBase* building = CurBuilding();
  std::size_t k = 0;
  for (const auto& [kind, v] : properties) {
    engine::ObjectHandle row =
        k < parent->childCount() ? parent->child(k)->handle() : InstantiateUI(PropertyRowTemplate, PropertyTransform);
    engine::Object* r = row.Get();
    // If a row cannot be created the loop ends here, and the rows written so far stay valid.
    if (!r) break;
    r->SetActive(true);
    const engine::ObjectHandle icon = r->Find(RowIcon);
    float rate = 1.0f;
    float value = 0.0f;
    if (kind == ArticlePropertyType_Enum::MoneyType) {
      SetWidgetSprite(icon, IncomeIcon);
      // The rate is kept for the gain below, so that both are on one scale: with a rate of 1.5, a
      // value of 20 shows as 30 and a gain of 4 as 6.
      rate = CPlayerController::GetInstance().GetPlayerIncomeRate();
      value = rate * v;
    } else if (kind == ArticlePropertyType_Enum::InteractionTime) {
      SetWidgetSprite(icon, TimeIcon);
      if (building && CurBuildingData) {
        // The room's visit length in seconds, the same on both cards.
        rate = building->GetBuildingInteractionTimePercentage();
        // The rate applies to the sum of the table's time and the room's change to it: 10 and -2
        // at a rate of 0.5 give 4 seconds.
        value = rate * (CurBuildingData->InteractiveTime + building->GetBuildingInteractionTime());
      }
    }
    SetWidgetActive(icon, kind == ArticlePropertyType_Enum::MoneyType ||
                              kind == ArticlePropertyType_Enum::InteractionTime);
    std::string text;
    float delta = 0;
    // The gain table is keyed by the property kind as an integer; a kind that the next step does
    // not list keeps a gain of 0.
    if (UpgradeState && ObjectData) {
      if (auto gain = ObjectData->AttributeDictionary.find(static_cast<int>(kind));
          gain != ObjectData->AttributeDictionary.end())
        delta = rate * gain->second;
    }
    // Sign and size are passed apart, so a gain of -0.5 arrives as a minus and 0.5. A gain of 0
    // uses the text that has no second number.
    if (delta != 0) text = TipsText(2003, {std::any(value), std::any(std::string(delta >= 0 ? "+" : "-")),
                                       std::any(std::fabs(delta))});
    else text = TipsText(2000, {std::any(value)});
    SetWidgetText(r->Find(RowText), text);
    // The background inside the row is laid out first, so the row around it is measured with the
    // new text width.
    Rebuild(r->Find(RowTextBg));
    Rebuild(row);
    ++k;
  }
  // Rows beyond the last property are hidden, not destroyed, and serve the next item with more
  // properties.
  for (std::size_t n = k; n < parent->childCount(); ++n) SetWidgetActive(parent->child(n)->handle(), false);
}

void CBuildingUI::RefreshBuildingLevel() {
  CBuildingBase* building = CurBuilding();
  // A room that is missing or has a maximum of 0 counts as 0, which avoids the division.
  const float ratio =
      building && building->fMaxBuildingLevel != 0 ? building->fCurBuildingLevel / building->fMaxBuildingLevel : 0.0f;
  // Rounded down, so 0.996 reads 99% and 100% appears only when the room is complete; the bar
  // itself gets the exact ratio.
  SetWidgetText(Room(RoomLevelText), fmt::format("{0}%", static_cast<int>(std::floor(ratio * 100.0f))));
  SetWidgetFill(Room(RoomLevelFill), ratio);
}

void CBuildingUI::RefreshSubLevelFillAmount(float CurSubLevel, float MaxSubLevel) {
  // A fill still running for the item selected before would work against the new one.
  engine::Tweens::Kill(CurSubLevelImage);
  // Avoids a division by zero for levels without sub-levels; an item with 0 of 0 then reads 0/1.
  if (MaxSubLevel <= 0) MaxSubLevel = 1;
  if (CurSubLevelImage) engine::Tweens::FillAmount(CurSubLevelImage, CurSubLevel / MaxSubLevel, 0.3f).SetDelay(0.1f);
  // The text changes at once, while the bar starts after 0.1 seconds and takes 0.3; 3 of 4 fills
  // it to 0.75.
  SetWidgetText(CurSubLevelText, fmt::format("{0}/{1}", static_cast<int>(CurSubLevel), static_cast<int>(MaxSubLevel)));
}

// --- the preview in the world ------------------------------------------------------------------

void CBuildingUI::RefreshBuildMaterial(CFurniture* CurFurniture, const std::string& PrefabName) {
  // Works in two halves: the former preview is undone first, then the new one is set up. An item
  // id of 0 in CurOldFurniture means there is nothing to undo.
  if (engine::Object* preview = CurPreCreatedObject.Get(); preview && CurOldFurniture.second != 0) {
    // A ghost was created here and is destroyed here. A built model belongs to its item, so it is
    // only given back its colours and its shadow.
    if (previewGhost_) {
      engine::World::Get().Destroy(CurPreCreatedObject);
    } else {
      std::vector<engine::ShapeRenderer*> renderers;
      preview->GetComponentsInChildren(renderers);
      for (engine::ShapeRenderer* r : renderers) {
        if (r->object().name() == kShadowRendererName) r->object().SetActive(true);
        else r->color = r->originalColor;
      }
    }
  }
  // Reset before the null check, so a call with null is a complete undo and repeating it does no
  // harm.
  CurPreCreatedObject = {};
  previewGhost_ = false;
  CurOldFurniture = {0, 0};
  if (!CurFurniture) return;

  const bool built = CurFurniture->CurLevel > 0;
  if (built) {
    // Borrowed from the item, so it must not be destroyed by the panel; previewGhost_ stays false
    // to mark that.
    CurPreCreatedObject = CurFurniture->FurnitureObject;
  } else if (CurFurniture->ParentRootTransform) {
    CurPreCreatedObject = InstantiateBuildingAsset(PrefabName, CurFurniture->ParentRootTransform);
    // Set only if the asset was really created, so the flag never claims an object that does not
    // exist.
    previewGhost_ = static_cast<bool>(CurPreCreatedObject);
  }
  CurOldFurniture = {curBuildingID_, CurFurniture->ID};
  engine::Object* preview = CurPreCreatedObject.Get();
  if (!preview) return;
  const bool locked = TileLockShown(CurFurniture->ID);
  // The ghost of a locked item stays hidden, while a built model is never hidden here, only
  // switched on when it is not locked.
  if (previewGhost_) preview->SetActive(!locked);
  else if (!locked) preview->SetActive(true);
  std::vector<engine::ShapeRenderer*> renderers;
  preview->GetComponentsInChildren(renderers);
  for (engine::ShapeRenderer* r : renderers) {
    if (r->object().name() == kShadowRendererName) {
      // A ghost casts no shadow; a built model keeps it.
      r->object().SetActive(built);
    } else if (built) {
      // Mixed from the original colour, not from the current one, so selecting the same item again
      // does not brighten it further.
      r->color = glm::mix(r->originalColor, kFlicker, kFlickerMix);
    } else {
      // Each channel moves 30% towards white, so 0.5 becomes 0.65, and the original alpha is
      // replaced by the ghost's.
      r->color = glm::vec4(glm::mix(glm::vec3(r->originalColor), glm::vec3(1.0f), 0.3f), kGhostAlpha);
    }
  }
}

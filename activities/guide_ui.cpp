/*
 * Plays a tutorial group row by row: it frames a target, shows a text or moves the camera, and
 * then waits for the player or for time to pass. `ShowUI` starts `GuideLogicEnumerator` or queues
 * the group behind the running one; that routine prepares the overlay with `SetUpStep`, hands the
 * row to `RunStep` and ends in `FinishGuide`, which removes the panel, records the group and
 * starts the queued ones. The panel can go while a routine is suspended, so routines carry its
 * serial and fetch it again through `Alive` after a wait. Two shared marks,
 * `XPointEvent::ExcuteCallBackState` and `CBaseUI::GuideUIClickState`, report the player's action
 * and must be cleared before the wait that watches them.
 */
#include "activities/guide_ui.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "activities/guide_base.h"
#include "core/game_main.h"
#include "core/state_storage.h"
#include "data/building_data_mgr.h"
#include "data/game_data_mgr.h"
#include "data/guide_data_mgr.h"
#include "data/local_player_data.h"
#include "simulation/player_controller.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"
#include "engine/ui/material.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/intergrate_ad_sdk.h"
#include "simulation/building_base.h"
#include "engine/waypoint/waypoint_mover.h"
#include "simulation/game_map_manager.h"
#include "simulation/garage.h"
#include "simulation/player_base.h"
#include "simulation/tutorial_end.h"
#include "ui/action_refusal.h"
#include "ui/game_ui_manager.h"
#include "ui/x_point_event.h"

namespace {

constexpr float kPanelSettle = 0.6f;
// `WaitDelay` sleeps in slices of this length, so a tap on a dialog is noticed within about a
// tenth of a second.
constexpr float kDelayStep = 0.1f;
constexpr float kCameraGlide = 0.3f;
// Must stay longer than `kCameraGlide`, because the marker is placed by projecting through the
// camera, which has to be at rest by then.
constexpr float kSceneSettle = 0.5f;
constexpr float kFingerGap = 8.0f;
const glm::vec4 kOffScreenHole{-100000.0f, -100000.0f, 0.0f, 0.0f};

// Takes the overlay's presses and clicks so that a blocked click reaches
// nothing below and marks no click as handled.
class GuideOverlayClick : public engine::Component,
                          public engine::ui::IPointerDownHandler,
                          public engine::ui::IPointerClickHandler {
 public:
  // Empty means that the tap is swallowed without effect. Callbacks put here should hold the
  // panel's serial, not its pointer.
  std::function<void(const engine::ui::PointerEventData&)> onClick;
  void OnPointerDown(engine::ui::PointerEventData&) override {}
  void OnPointerClick(engine::ui::PointerEventData& e) override {
    if (onClick) onClick(e);
  }
};

// A run-log line built on the stack (a line of ordinary length needs no heap).
template <class... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
  fmt::memory_buffer line;
  fmt::format_to(std::back_inserter(line), format, std::forward<Args>(args)...);
  engine::Log::Info(std::string_view(line.data(), line.size()));
}

engine::ObjectHandle FindByName(const std::string& name) {
  if (name.empty()) return {};
  return engine::World::Get().Find(name);
}

// The box collider of an object or, failing that, of its first child that has one.
engine::BoxCollider* ColliderOf(engine::Object* o) {
  if (!o) return nullptr;
  if (auto* c = o->GetComponent<engine::BoxCollider>()) return c;
  // Depth first: a child's whole subtree is searched before its next sibling, so child order
  // decides which of several colliders is framed.
  for (std::size_t i = 0; i < o->childCount(); ++i)
    if (auto* c = ColliderOf(o->child(i))) return c;
  return nullptr;
}

glm::vec3 ColliderCentre(const engine::BoxCollider& box) {
  return glm::vec3(box.object().WorldMatrix() * glm::vec4(box.center, 1.0f));
}

// The HUD's image that the tutorial moves over scene objects to frame them.
engine::ui::RectTransform* SceneMarker() {
  auto& reg = CGameUIManager::GetInstance();
  CBaseUI* hud = reg.IsGameUIObject(GameUIEnum::MainUI) ? reg.GetGameUIObject(GameUIEnum::MainUI) : nullptr;
  // Null without a HUD or without that image, so callers have to check the answer.
  return hud ? hud->GetUIComponentRectTransform("GuideSceneImage") : nullptr;
}

bool ParseInt(const std::string& s, int& out) {
  try {
    std::size_t used = 0;
    out = std::stoi(s, &used);
    // The whole text must be the number: "12" passes, while "12a" is refused although `out` then
    // already holds 12. Callers must ignore `out` on false. Empty or oversized input makes `stoi`
    // throw and also ends as false.
    return used == s.size();
  } catch (...) {
    return false;
  }
}

// Whether the player looks at the bare station: no panel but the HUD, the
// currency bar and the indicator layer is shown.
bool StationUncovered() {
  auto& reg = CGameUIManager::GetInstance();
  if (reg.AnyPopupOpen()) return false;
  const CBaseUI* building = reg.IsGameUIObject(GameUIEnum::BuildingUI) ? reg.GetGameUIObject(GameUIEnum::BuildingUI) : nullptr;
  return !building || !building->IsActiveState();
}

// The day's login reward after the first tutorial: the tutorial's last step
// may have opened a panel, which the popup must not cover; it follows once
// the player has closed it.
engine::Routine ShowLoginRewardOnceUncovered() {
  auto uncovered = engine::WaitUntil([] { return StationUncovered(); });
  co_await uncovered;
  // Asked again after the wait, since the reward may have been settled or its panel shown while
  // the player was still busy elsewhere.
  if (!CPlayerController::GetInstance().IsLoginRewardUIActive()) co_return;
  auto& reg = CGameUIManager::GetInstance();
  if (reg.IsGameUIObject(GameUIEnum::LoginRewardUI) && reg.GetGameUIObject(GameUIEnum::LoginRewardUI)->IsActiveState())
    co_return;
  if (CBaseUI* login = reg.GetGameUIObject(GameUIEnum::LoginRewardUI)) login->ShowUI(true);
}

// The groups that came while one ran, once the player has closed what its
// last step opened: the next run would close that panel at its start and so
// take the tap the finished one asked for.
engine::Routine ShowPendingOnceUncovered(std::deque<int> pending) {
  auto uncovered = engine::WaitUntil([] { return StationUncovered(); });
  co_await uncovered;
  // `ShowUI` queues whatever comes while a group runs, so these groups still play one after
  // another in list order.
  for (int group : pending) ShowGuideGroup(group);
}

}  // namespace

struct CGuideUI::StepState {
  // Borrowed from the guide table, whose rows must stay in place for the whole run.
  const CGuideData* row = nullptr;
  int GuideID = 0;
  GameUIEnum panel = GameUIEnum::MainUI;
  bool hasPanel = false;
  float delay = 0.0f;
  // Chooses the time limit in `WaitHandledClick`: `kClickTimeout` with a target, `kStepTimeout`
  // without one.
  bool targetFound = false;
  // Set when the step's panel did not open in time; `RunStep` then leaves the step without guiding
  // to anything.
  bool skip = false;
};

// --- panel ----------------------------------------------------------------------

void CGuideUI::InitUI() {
  // A failed build leaves the panel without its root, which `ShowUI` checks before it starts a
  // run.
  if (!BuildFromTemplate("Guide", "")) return;
  engine::Object* root = RootMainUI.Get();
  CurMaskImage = root->GetComponent<engine::ui::Image>();
  if (!CurMaskImage) CurMaskImage = root->AddComponent<engine::ui::Image>();
  CurCircleGuide = root->GetComponent<CircleGuide>();
  if (!CurCircleGuide) CurCircleGuide = root->AddComponent<CircleGuide>();
  CurRectGuide = root->GetComponent<RectGuide>();
  if (!CurRectGuide) CurRectGuide = root->AddComponent<RectGuide>();
  root->AddComponent<GuideOverlayClick>();
  // The follow steps ask for the garages every frame; up to four fit in this list without a new
  // allocation.
  garages_.reserve(4);
  // The hole's shader properties; the renderer draws the dark layer around them.
  RectMaterial = std::make_shared<engine::ui::Material>("UI_RectGuide");
  CircleMaterial = std::make_shared<engine::ui::Material>("UI_CircleGuide");
  // Both shapes sit on one object and share its Image, so at most one may be enabled. `SetUpStep`
  // picks it for each row.
  CurCircleGuide->SetEnabled(false);
  CurRectGuide->SetEnabled(false);
  // Kept because a transparent row overwrites the Image's colour, and the next ordinary row needs
  // the template's colour back.
  DefaultColor = CurMaskImage->color;
  CurFingerTransform = root->Find("Finger");
  DialogBox = root->Find("TextDialog");
  PromptBox = root->Find("PromptDialog");
  if (auto t = root->Find("TextDialog/Text")) DialogText = t.GetComponent<engine::ui::Text>();
  if (auto t = root->Find("PromptDialog/Text")) PromptText = t.GetComponent<engine::ui::Text>();
  // A lacking part is only logged: later code checks these handles and pointers before use, and
  // the run goes on without the part.
  if (!CurFingerTransform || !DialogText || !PromptText)
    engine::Log::Error("template Guide lacks Finger, TextDialog/Text or PromptDialog/Text");
  SetFingerDirectionActive(-1);
  if (DialogText) DialogText->text = std::string();
  if (PromptText) PromptText->text = std::string();
  if (auto* d = DialogBox.Get()) d->SetActive(false);
  if (auto* p = PromptBox.Get()) p->SetActive(false);
}

// `CurGuideID` must be set before the call: it names the group to start, to queue or, without an
// overlay, to end at once.
void CGuideUI::ShowUI(bool activeState) {
  CBaseUI::ShowUI(activeState);
  if (!activeState) return;
  if (!RootMainUI) {
    // Without its overlay the run cannot lead anyone; a new player would
    // otherwise never reach the end that starts the saving.
    engine::Log::Error(fmt::format("the tutorial overlay cannot be built: group {0} ends at once", CurGuideID));
    // This destroys the panel the call is running in, so no member may be touched afterwards.
    FinishGuide(serial(), CurGuideID);
    return;
  }
  // If group 7 is asked for while group 3 runs, 7 goes to the end of the queue and `CurGuideID`
  // returns to 3.
  if (running_) {
    // The queued group waits; the panel still names the one it runs.
    pendingGroups_.push_back(CurGuideID);
    CurGuideID = runningGuideID_;
    return;
  }
  // Both marks are set before the routine starts, so a group asked for at any point of the run is
  // queued rather than started beside it.
  running_ = true;
  runningGuideID_ = CurGuideID;
  RootMainUI.SetAsLastSibling();
  GameMain::SC(GuideLogicEnumerator(serial(), CurGuideID));
}

void CGuideUI::Update(float) {
  engine::Object* finger = CurFingerTransform.Get();
  if (!finger || !finger->activeSelf() || !CurGuide) return;
  // Read back from the material rather than from `center`, so the finger travels along with a
  // glide instead of waiting at its end.
  const glm::vec3 centre = CurGuide->Center();
  finger->transform().localPosition = centre;
  // The pointer stands beside the hole, never over the target's label.
  glm::vec2 half{0.0f};
  // The final radius is used, not the shrinking one, so the pointer keeps its distance while the
  // hole closes in.
  if (auto* circle = dynamic_cast<const CircleGuide*>(CurGuide)) half = glm::vec2(circle->r);
  else if (auto* rect = dynamic_cast<const RectGuide*>(CurGuide)) half = {rect->width, rect->height};
  const engine::ui::Canvas* canvas = UICanvas();
  const glm::vec2 screenHalf = canvas ? canvas->referenceResolution.get() * 0.5f : glm::vec2(375.0f, 667.0f);
  for (std::size_t i = 0; i < finger->childCount() && i < 4; ++i) {
    engine::Object* pointer = finger->child(i);
    if (!pointer->activeSelf()) continue;
    auto* rt = pointer->GetComponent<engine::ui::RectTransform>();
    if (!rt) continue;
    // Child order: 0 above pointing down, 1 below pointing up, 2 right
    // pointing left, 3 left pointing right.
    const bool vertical = i < 2;
    const float sign = (i == 0 || i == 2) ? 1.0f : -1.0f;
    // Distance from the hole's centre to the pointer's: a half height of 40 and a pointer 60 high
    // give 40 + 30 + 8 = 78.
    const float reach = (vertical ? half.y + rt->sizeDelta->y * 0.5f : half.x + rt->sizeDelta->x * 0.5f) + kFingerGap;
    const float along = vertical ? centre.y : centre.x;
    // The farthest the pointer's centre may lie with the pointer still whole on screen. With a
    // half height of 667 and a pointer 60 high that is 637: a hole at 600 would put the upper
    // pointer at 678, so it goes below the hole, to 522.
    const float limit = (vertical ? screenHalf.y - rt->sizeDelta->y * 0.5f : screenHalf.x - rt->sizeDelta->x * 0.5f);
    // A hole at the screen's edge gets its pointer from the other side.
    const float s = std::abs(along + sign * reach) > limit ? -sign : sign;
    rt->anchoredPosition = vertical ? glm::vec2(0.0f, s * reach) : glm::vec2(s * reach, 0.0f);
    // `s * sign` is -1 only for a pointer that changed sides; the mirroring turns it round to
    // point at the hole again.
    pointer->transform().localScale = vertical ? glm::vec3(1.0f, s * sign, 1.0f) : glm::vec3(s * sign, 1.0f, 1.0f);
  }
}

void CGuideUI::SetFingerDirectionActive(int FingerIndex) {
  engine::Object* finger = CurFingerTransform.Get();
  if (!finger) return;
  // An index of -1 matches no child and so hides every pointer, without the warning below.
  for (std::size_t i = 0; i < finger->childCount(); ++i)
    finger->child(i)->SetActive(static_cast<int>(i) == FingerIndex);
  if (FingerIndex >= static_cast<int>(finger->childCount()))
    engine::Log::Warning(fmt::format("tutorial finger {0} does not exist", FingerIndex));
}

CGuideUI* CGuideUI::Alive(std::uint64_t serial) {
  auto& reg = CGameUIManager::GetInstance();
  if (!reg.IsGameUIObject(GameUIEnum::GuideUI)) return nullptr;
  auto* ui = reg.Get<CGuideUI>();
  // The serial tells a newly built panel from the one the routine began with, which the panel's
  // enum value cannot do. Use the returned pointer only up to the next `co_await`.
  return ui && ui->serial() == serial && ui->RootMainUI ? ui : nullptr;
}

void CGuideUI::SetUpStep(const CGuideData& row) {
  if (DialogText) DialogText->text = std::string();
  const bool circle = row.Shape == 1;
  CurGuide = circle ? static_cast<GuideBase*>(CurCircleGuide) : static_cast<GuideBase*>(CurRectGuide);
  // This must come before the step's `Guide` call, which takes its material from the Image;
  // otherwise the centre and size would go to the previous row's material.
  CurMaskImage->material = circle ? CircleMaterial : RectMaterial;
  CurCircleGuide->SetEnabled(circle);
  CurRectGuide->SetEnabled(!circle);
  if (auto* click = RootMainUI.GetComponent<GuideOverlayClick>()) click->onClick = nullptr;
  // A tap held for the previous target must not be replayed on the new one.
  heldTap_.reset();
  // The target stays blocked until `WaitHandledClick` opens it, so an early tap cannot act while
  // the hole is still on its way.
  CurGuide->bRaycastEnable = true;
  CurMaskImage->raycastTarget = true;
  // A transparent row hides the dark layer only; the overlay remains a raycast target and goes on
  // blocking clicks.
  CurMaskImage->color = row.Transparent ? glm::vec4(0.0f) : DefaultColor;
  // A direct row does not glide from the old place, so the old hole is moved far away until
  // `Guide` sets the centre for a target.
  if (row.MoveType == static_cast<int>(TranslateType::Direct)) CurMaskImage->material->SetVector("_Center", kOffScreenHole);
  if (auto* d = DialogBox.Get()) d->SetActive(row.UIEnum == -3);
  if (PromptText) PromptText->text = row.PromptText;
  if (auto* p = PromptBox.Get()) {
    p->SetActive(!row.PromptText.empty());
    p->transform().localPosition = row.PromptPostion;
  }
}

void CGuideUI::SpotlightFollowed(const CGuideData& row, glm::vec3 world) {
  engine::ui::RectTransform* marker = SceneMarker();
  const engine::ui::Canvas* canvas = UICanvas();
  if (row.Transparent || !CurGuide || !marker || !canvas) return;
  // Called every frame by the follow steps. The marker is moved here already, so `Guide` gets no
  // collider and measures the marker's corners, and the zero times keep a glide or shrink from
  // starting anew each frame.
  const glm::vec2 shown = GuideBase::MoveMarkerOver(*canvas, *marker, world);
  const glm::vec2 half = canvas->referenceResolution.get() * 0.5f;
  // Off screen (the truck at the call site) the whole station shows, as
  // with no target, rather than a screen all dark.
  const bool onScreen = std::abs(shown.x) <= half.x && std::abs(shown.y) <= half.y;
  CurGuide->Guide(*canvas, onScreen ? marker : nullptr, TranslateType::Direct, 0.0f, 0.0f, 0.0f, nullptr);
}

void CGuideUI::HoldTapsOnTarget(std::uint64_t serial) {
  auto* click = RootMainUI.GetComponent<GuideOverlayClick>();
  if (!click) return;
  heldTap_.reset();
  // Only the latest tap inside the target is kept, with its pointer id, for `WaitHandledClick` to
  // replay. The callback holds the serial because it can outlive the panel pointer.
  click->onClick = [serial](const engine::ui::PointerEventData& e) {
    CGuideUI* ui = Alive(serial);
    if (!ui || !ui->CurGuide) return;
    const auto* rect = ui->CurGuide->target.GetComponent<engine::ui::RectTransform>();
    if (rect && rect->ContainsCanvasPoint(e.position)) ui->heldTap_ = HeldTap{e.position, e.pointerId};
  };
}

void CGuideUI::GuideTo(engine::ui::RectTransform* target, const CGuideData& row, const engine::ObjectHandle& collider) {
  const engine::ui::Canvas* canvas = UICanvas();
  if (!canvas || !CurGuide) return;
  // If the handle yields no object, `Guide` gets no collider and measures the target's own corners
  // instead.
  const engine::Object* c = collider.Get();
  CurGuide->Guide(*canvas, target, static_cast<TranslateType>(row.MoveType), row.MoveTime, row.ShapeScale,
                  row.ScaleTime, c ? c->GetComponent<engine::BoxCollider>() : nullptr);
}

// --- the run --------------------------------------------------------------------

engine::Routine CGuideUI::GuideLogicEnumerator(std::uint64_t serial, int GuideID) {
  std::vector<const CGuideData*> steps;
  CGameDataMgr::Instance().GuideDataMgr.GetGuideData(GuideID, steps);
  CGameUIManager::GetInstance().CloseAllNoGuideUI();
  // One state for the run, set anew for each step (a step's routines end with it).
  const auto st = std::make_shared<StepState>();
  // A group without rows passes straight to `FinishGuide` and is recorded as complete.
  for (std::size_t index = 0; index < steps.size(); ++index) {
    CGuideUI* ui = Alive(serial);
    if (!ui) co_return;
    *st = StepState{};
    st->row = steps[index];
    st->GuideID = GuideID;
    const int kind = st->row->UIEnum;
    // The longer of glide and shrink: 0.5 s and 0.3 s give 0.5 s, so both have ended before the
    // target takes clicks.
    st->delay = std::max(st->row->MoveTime, st->row->ScaleTime);
    if (kind >= 0) {
      st->hasPanel = true;
      // The hundreds choose the kind of step and the rest names the panel: 5, 105 and 205 all wait
      // for panel 5 but are handled by different branches.
      st->panel = static_cast<GameUIEnum>(kind > 100 ? kind % 100 : kind);
    }
    ui->SetUpStep(*st->row);
    co_await RunStep(serial, st);
    ui = Alive(serial);
    if (!ui) co_return;
    ui->SetFingerDirectionActive(-1);
    // The player's click may have closed the panel already, so it is closed here only if it still
    // exists and is active.
    if (st->row->AutomaticCloseUIEvent && st->hasPanel) {
      auto& reg = CGameUIManager::GetInstance();
      if (reg.IsGameUIObject(st->panel)) {
        CBaseUI* panel = reg.GetGameUIObject(st->panel);
        if (panel && panel->IsActiveState()) panel->CloseUI();
      }
    }
  }
  FinishGuide(serial, GuideID);
}

// The kind decides what `UIPath` means: a control of the panel (0 to 99), a path from the canvas
// (200 and up), a scene object's name (-1, -4, -5), a building's id (-2), the dialog's text (-3)
// or a waypoint index (-6). Kinds 101 to 199 leave the player free in the panel and do not use it.
engine::Routine CGuideUI::RunStep(std::uint64_t serial, std::shared_ptr<StepState> st) {
  const CGuideData& row = *st->row;
  const int kind = row.UIEnum;
  CGuideUI* ui = Alive(serial);
  if (!ui) co_return;

  if (kind >= 0 && kind <= 99) {
    co_await WaitPanelOpened(serial, st);
    if (st->skip || !(ui = Alive(serial))) co_return;
    CBaseUI* panel = CGameUIManager::GetInstance().GetGameUIObject(st->panel);
    engine::ui::RectTransform* target = panel ? panel->GetUIComponentRectTransform(row.UIPath) : nullptr;
    // A missing control does not end the step: it is logged, and the click wait then uses the
    // shorter limit.
    st->targetFound = target != nullptr;
    if (target) ui->GuideTo(target, row);
    else engine::Log::Error(fmt::format("tutorial step of group {0}: panel {1} has no control {2}", st->GuideID,
                                        static_cast<int>(st->panel), row.UIPath));
    ui->SetFingerDirectionActive(row.ShowDirection);
    ui->HoldTapsOnTarget(serial);
    co_await WaitDelay(serial, st);
    co_await WaitHandledClick(serial, st);
  } else if (kind >= 101 && kind <= 199) {
    co_await WaitPanelOpened(serial, st);
    if (st->skip || !(ui = Alive(serial))) co_return;
    // Free play: every click goes to the panel until a screen raises the mark.
    ui->CurMaskImage->raycastTarget = false;
    // A mark left over from an earlier click would end the free play at once.
    CBaseUI::GuideUIClickState = false;
    // A screen that never raises the mark must not hold the tutorial for ever.
    const double deadline = engine::Time::time() + kClickTimeout;
    auto raised = engine::WaitUntil([serial, deadline] {
      return !Alive(serial) || CBaseUI::GuideUIClickState || engine::Time::time() >= deadline;
    });
    co_await raised;
    if (Alive(serial) && !CBaseUI::GuideUIClickState)
      LogInfo("tutorial step of group {0}: panel {1} never ended its free play; skipped after {2} s", st->GuideID,
              static_cast<int>(st->panel), kClickTimeout);
    if ((ui = Alive(serial))) ui->CurMaskImage->raycastTarget = true;
  } else if (kind >= 200) {
    co_await WaitPanelOpened(serial, st);
    if (st->skip || !(ui = Alive(serial))) co_return;
    engine::ui::RectTransform* target = nullptr;
    // The search starts at the canvas, not at the panel; the panel is only waited for, so the
    // control may lie outside it.
    if (const engine::ui::Canvas* canvas = UICanvas())
      if (auto found = canvas->object().Find(row.UIPath)) target = found.GetComponent<engine::ui::RectTransform>();
    st->targetFound = target != nullptr;
    if (target) ui->GuideTo(target, row);
    else engine::Log::Error(fmt::format("tutorial step of group {0}: the canvas has no control {1}", st->GuideID, row.UIPath));
    ui->SetFingerDirectionActive(row.ShowDirection);
    ui->HoldTapsOnTarget(serial);
    co_await WaitDelay(serial, st);
    co_await WaitHandledClick(serial, st);
  } else if (kind == -1 || kind == -2) {
    engine::ObjectHandle obj;
    if (kind == -1) {
      obj = FindByName(row.UIPath);
    } else {
      int id = 0;
      CBuildingBase* building = nullptr;
      // Text that is no number or an unknown id leaves the handle empty, which `GuideSceneObject`
      // logs.
      if (ParseInt(row.UIPath, id) && CGameMapManager::GetInstance().GetBuilding(id, building) && building)
        obj = building->GetBuindingObject();
    }
    co_await GuideSceneObject(serial, st, obj);
    if (!(ui = Alive(serial))) co_return;
    ui->SetFingerDirectionActive(row.ShowDirection);
    ui->HoldTapsOnTarget(serial);
    co_await WaitDelay(serial, st);
    co_await WaitHandledClick(serial, st);
  } else if (kind == -3) {
    if (ui->DialogText) ui->DialogText->text = row.UIPath;
    engine::ui::RectTransform* box = ui->GetUIComponentRectTransform("TextDialog");
    if (box) ui->GuideTo(box, row);
    // Cleared before the callback is set, as a tap from an earlier dialog would cut this one
    // short.
    ui->dialogClicked_ = false;
    if (auto* click = ui->RootMainUI.GetComponent<GuideOverlayClick>())
      click->onClick = [serial](const engine::ui::PointerEventData&) {
        if (CGuideUI* u = Alive(serial)) u->dialogClicked_ = true;
      };
    ui->SetFingerDirectionActive(row.ShowDirection);
    // A dialog needs no handled click: it ends when the delay runs out or at a tap anywhere on the
    // overlay. With a delay of 0 it ends at once.
    co_await WaitDelay(serial, st);
  } else if (kind == -4) {
    engine::Object* obj = FindByName(row.UIPath).Get();
    if (obj) {
      engine::BoxCollider* box = ColliderOf(obj);
      // The camera's move gets the same time that `WaitDelay` waits below, so the step ends about
      // when the camera arrives.
      CPlayerController::GetInstance().RefreshCameraPostion(box ? ColliderCentre(*box) : obj->position(), st->delay, true);
    } else {
      engine::Log::Error(fmt::format("tutorial step of group {0}: no scene object {1} to look at", st->GuideID, row.UIPath));
    }
    ui->GuideTo(nullptr, row);
    ui->SetFingerDirectionActive(row.ShowDirection);
    co_await WaitDelay(serial, st);
  } else if (kind == -5 || kind == -6) {
    ui->GuideTo(nullptr, row);
    if (kind == -5) co_await FollowCrew(serial, st);
    else co_await FollowVehicle(serial, st);
    if ((ui = Alive(serial))) ui->SetFingerDirectionActive(row.ShowDirection);
  } else {
    ui->SetFingerDirectionActive(row.ShowDirection);
    // Rows of this kind name no target of their own. The two shapes keep separate targets, so this
    // is the one last given to the shape the row uses.
    st->targetFound = ui->CurGuide && ui->CurGuide->target.IsValid();
    ui->HoldTapsOnTarget(serial);
    co_await WaitDelay(serial, st);
    co_await WaitHandledClick(serial, st);
  }
}

namespace {
// The first garage of the map: the one whose tutorial crew and vehicle the
// follow steps watch. They ask every frame, into the panel's kept list.
CGarage* FirstGarage(std::vector<CBuildingBase*>& garages) {
  // `front()` below relies on a true answer meaning a list that is not empty.
  if (!CGameMapManager::GetInstance().GetBuilding(BuildingType_Enum::GarageType, garages)) return nullptr;
  return dynamic_cast<CGarage*>(garages.front());
}

// How long a follow step waits. Its crew member or vehicle is followed for
// as long as he is there, up to `CGuideUI::kFollowTimeout` in all (a walk to
// the gear and the truck, or a whole trip, takes well under that); without
// one for `CGuideUI::kStepTimeout` the step gives up.
class FollowPatience {
 public:
  FollowPatience() : start_(engine::Time::time()), lastSeen_(start_) {}
  void Seen() { lastSeen_ = engine::Time::time(); }
  // Counted from the last sighting or, before the first one, from the start. The follow steps also
  // use it to choose which timeout message to log.
  bool Absent() const { return engine::Time::time() - lastSeen_ >= CGuideUI::kStepTimeout; }
  bool Exhausted() const { return Absent() || engine::Time::time() - start_ >= CGuideUI::kFollowTimeout; }

 private:
  // Must stay declared before `lastSeen_`, whose initial value is read from it.
  double start_;
  double lastSeen_;
};
}  // namespace

engine::Routine CGuideUI::FollowCrew(std::uint64_t serial, std::shared_ptr<StepState> st) {
  // Without a destination the loop never reports a sighting, so the step gives up after
  // `kStepTimeout`.
  const engine::ObjectHandle destination = FindByName(st->row->UIPath);
  if (!destination) engine::Log::Error(fmt::format("tutorial step of group {0}: no scene object {1} to walk to", st->GuideID, st->row->UIPath));
  const float glide = st->delay;
  FollowPatience patience;
  // The camera glides to him over the step's delay, then keeps after him
  // with the same lag: a glide begun anew each frame would never get going.
  bool framed = false;
  glm::vec3 focus{0.0f};
  for (CGuideUI* panel; (panel = Alive(serial)) && !patience.Exhausted();) {
    CGarage* garage = FirstGarage(panel->garages_);
    CPlayerBase* who = garage ? garage->GuidePlayer() : nullptr;
    const engine::Object* goal = destination.Get();
    if (who && goal) {
      patience.Seen();
      const glm::vec3 at = who->GetPlayerPostion();
      CPlayerController& progress = CPlayerController::GetInstance();
      if (!framed) {
        progress.RefreshCameraPostion(at, glide, true);
        focus = at;
        framed = true;
      } else if (!progress.CameraMoveMark()) {
        // Covers a share of the remaining way in each frame: with a glide of 0.5 s and a frame of
        // 0.02 s that is 4 percent. The cap at 1 prevents overshooting after a long frame, and a
        // glide of 0 jumps straight to him.
        focus += (at - focus) * (glide > 0.0f ? std::min(1.0f, engine::Time::deltaTime() / glide) : 1.0f);
        progress.RefreshCameraPostion(focus, 0.0f, false);
      }
      if (CGuideUI* ui = Alive(serial)) ui->SpotlightFollowed(*st->row, at);
      const glm::vec3 d = at - goal->position();
      // The distance is squared, so he counts as arrived within about 0.32 units of the goal.
      if (glm::dot(d, d) < 0.1f) co_return;
    }
    co_await engine::NextFrame();
  }
  // Arrival returns from inside the loop, so a panel still alive here means that patience ran out.
  if (!Alive(serial)) co_return;
  if (patience.Absent())
    LogInfo("tutorial step of group {0}: no tutorial crew member on his way to {1}; skipped after {2} s", st->GuideID,
            st->row->UIPath, kStepTimeout);
  else
    LogInfo("tutorial step of group {0}: the tutorial crew member did not reach {1}; skipped after {2} s", st->GuideID,
            st->row->UIPath, kFollowTimeout);
}

engine::Routine CGuideUI::FollowVehicle(std::uint64_t serial, std::shared_ptr<StepState> st) {
  char* end = nullptr;
  const long parsed = std::strtol(st->row->UIPath.c_str(), &end, 10);
  // Only a text that is a number throughout counts: "3" gives 3, while "3a" and an empty text give
  // 0.
  const int index = end && *end == '\0' && !st->row->UIPath.empty() ? static_cast<int>(parsed) : 0;
  FollowPatience patience;
  // Tells a vehicle that has not set out yet, which is worth waiting for, from one that has come
  // and gone, which ends the step.
  bool seen = false;
  for (CGuideUI* panel; (panel = Alive(serial)) && !patience.Exhausted();) {
    CGarage* garage = FirstGarage(panel->garages_);
    engine::WaypointMover* mover = garage ? garage->GuideVehicleMover() : nullptr;
    if (mover) {
      seen = true;
      patience.Seen();
      // With an index of 3 the camera follows up to waypoint 3 on the way out, rests beyond it,
      // and on the way back takes up again from 4. The spotlight follows throughout.
      const int watch = mover->reversed() ? index + 1 : index;
      if (mover->currentIndex() <= watch) CPlayerController::GetInstance().RefreshCameraPostion(mover->object().position(), 0, false);
      if (CGuideUI* ui = Alive(serial)) ui->SpotlightFollowed(*st->row, mover->object().position());
      if (mover->reversed() && mover->currentIndex() == 0) co_return;
    } else if (seen) {
      // The garage lets go of its tutorial vehicle when the trip is over.
      co_return;
    }
    co_await engine::NextFrame();
  }
  if (!Alive(serial)) co_return;
  if (patience.Absent())
    LogInfo("tutorial step of group {0}: no tutorial vehicle on its way; skipped after {1} s", st->GuideID,
            kStepTimeout);
  else
    LogInfo("tutorial step of group {0}: the tutorial vehicle did not come home; skipped after {1} s", st->GuideID,
            kFollowTimeout);
}

engine::Routine CGuideUI::WaitPanelOpened(std::uint64_t serial, std::shared_ptr<StepState> st) {
  const GameUIEnum panel = st->panel;
  const double deadline = engine::Time::time() + kStepTimeout;
  // The wait ends for three reasons: the overlay has gone, time is up or the panel is ready. The
  // code after it has to find out which one it was.
  auto opened = engine::WaitUntil([serial, panel, deadline] {
    if (!Alive(serial) || engine::Time::time() >= deadline) return true;
    auto& reg = CGameUIManager::GetInstance();
    if (!reg.IsGameUIObject(panel)) return false;
    CBaseUI* p = reg.GetGameUIObject(panel);
    return p && p->IsActiveState() && p->GameUIAnimationState();
  });
  co_await opened;
  if (!Alive(serial)) co_return;
  auto& reg = CGameUIManager::GetInstance();
  CBaseUI* p = reg.IsGameUIObject(panel) ? reg.GetGameUIObject(panel) : nullptr;
  // The panel itself is asked rather than the clock, so one that became ready right at the
  // deadline still counts.
  if (!p || !p->IsActiveState() || !p->GameUIAnimationState()) {
    LogInfo("tutorial step of group {0}: panel {1} did not open within {2} s; step skipped", st->GuideID,
            static_cast<int>(panel), kStepTimeout);
    st->skip = true;
    co_return;
  }
  // The overlay can vanish during this pause as well, so callers must check `Alive` again before
  // they use it.
  co_await engine::WaitForSeconds(kPanelSettle);
}

engine::Routine CGuideUI::GuideSceneObject(std::uint64_t serial, std::shared_ptr<StepState> st, engine::ObjectHandle obj) {
  CGuideUI* ui = Alive(serial);
  engine::Object* o = obj.Get();
  engine::BoxCollider* box = ColliderOf(o);
  engine::ui::RectTransform* marker = SceneMarker();
  if (!o || !box || !marker) {
    engine::Log::Error(fmt::format("tutorial step of group {0}: {1} {2} {3}", st->GuideID,
                                   st->row->UIEnum == -2 ? "building" : "scene object", st->row->UIPath,
                                   !o ? "does not exist" : (!box ? "has no box collider" : "cannot be framed: the HUD has no GuideSceneImage")));
    co_return;
  }
  CPlayerController::GetInstance().RefreshCameraPostion(ColliderCentre(*box), kCameraGlide, true);
  co_await engine::WaitForSeconds(kSceneSettle);
  // The overlay, the collider and the marker are all looked up again, since pointers taken before
  // the wait may no longer be valid.
  ui = Alive(serial);
  box = ColliderOf(obj.Get());
  marker = SceneMarker();
  if (!ui || !box || !marker) co_return;
  // The collider may sit on a child, and `GuideTo` looks only at the object it is given, so it
  // gets the collider's own object and not `obj`.
  ui->GuideTo(marker, *st->row, box->object().handle());
  st->targetFound = true;
}

engine::Routine CGuideUI::WaitDelay(std::uint64_t serial, std::shared_ptr<StepState> st) {
  float remaining = st->delay;
  // The delay is rounded up to whole slices: 0.25 s takes three waits, about 0.3 s. A delay of 0
  // returns without waiting.
  while (remaining > 0.0f) {
    CGuideUI* ui = Alive(serial);
    if (!ui || (st->row->UIEnum == -3 && ui->dialogClicked_)) co_return;
    co_await engine::WaitForSeconds(kDelayStep);
    remaining -= kDelayStep;
  }
}

engine::Routine CGuideUI::WaitHandledClick(std::uint64_t serial, std::shared_ptr<StepState> st) {
  CGuideUI* ui = Alive(serial);
  if (!ui || !ui->CurGuide) co_return;
  ui->CurGuide->bRaycastEnable = false;
  // Cleared before the held tap is replayed, so that the handling of that very tap can end the
  // wait below.
  XPointEvent::ExcuteCallBackState = false;
  if (auto* click = ui->RootMainUI.GetComponent<GuideOverlayClick>()) click->onClick = nullptr;
  // A tap on the target while the hole still moved or shrank is the
  // player's answer: it goes to the target now that the hole lets it through.
  if (ui->heldTap_) {
    // Press and release are queued as a pair with the original pointer id, to arrive as one
    // complete click.
    engine::Input::QueuePointerDown(ui->heldTap_->position, ui->heldTap_->pointerId);
    engine::Input::QueuePointerUp(ui->heldTap_->position, ui->heldTap_->pointerId);
    ui->heldTap_.reset();
  }
  // Without a target the player has nothing to click; a target whose click
  // nothing handles would hold the player for ever. Both give up in time.
  const float limit = st->targetFound ? kClickTimeout : kStepTimeout;
  const double deadline = engine::Time::time() + limit;
  auto handled = engine::WaitUntil([serial, deadline] {
    return !Alive(serial) || XPointEvent::ExcuteCallBackState || engine::Time::time() >= deadline;
  });
  co_await handled;
  if (Alive(serial) && !XPointEvent::ExcuteCallBackState)
    LogInfo("tutorial step of group {0} ({1}): {2}; skipped after {3} s", st->GuideID, st->row->UIPath,
            st->targetFound ? "no click was handled" : "no target to click", limit);
  // Closes the target again, so a further tap cannot reach it before the next row is set up.
  if ((ui = Alive(serial)) && ui->CurGuide) ui->CurGuide->bRaycastEnable = true;
}

void CGuideUI::FinishGuide(std::uint64_t serial, int GuideID) {
  std::deque<int> pending;
  auto& panels = CGameUIManager::GetInstance();
  if (panels.IsGameUIObject(GameUIEnum::GuideUI))
    if (auto* ui = panels.Get<CGuideUI>(); ui && ui->serial() == serial) {
      // Taken out before the panel is destroyed, because the queue would go with it. The serial
      // check leaves another panel's queue alone.
      pending = std::move(ui->pendingGroups_);
      ui->running_ = false;
    }
  auto& reg = CGameUIManager::GetInstance();
  reg.DestoryGameUIOjbect(GameUIEnum::GuideUI);
  auto& player = CPlayerController::GetInstance();
  CLocalPlayerData& data = player.PlayerData();
  data.AddCompleteGuideID(GuideID);
  LogInfo("tutorial group {0} done", GuideID);
  // Only this group runs the tutorial's end and what follows from it; any other group is just
  // recorded as complete.
  if (GuideID == 1000) {
    CIntergrateADSDK::ReportEvent(EventEnum_GuideFinish, 0);
    player.SetPlayerTurntableCount(player.PlayerTurntableCount());
    if (const CActionResult end = ExecuteTutorialEnd(); !end.Allowed()) ShowActionRefusal(end);
    // Started as a routine of its own, since this function cannot wait for the player to close the
    // open panels.
    if (player.IsLoginRewardUIActive()) GameMain::SC(ShowLoginRewardOnceUncovered());
    player.RegisterDogIconTimePersencond();
  }
  // The routine takes over the list, which has to outlive both this call and the destroyed panel.
  if (!pending.empty()) GameMain::SC(ShowPendingOnceUncovered(std::move(pending)));
}

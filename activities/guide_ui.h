// The tutorial panel: a dark overlay over every other panel with a hole at
// the control or scene object the player is to use next, a pointing finger,
// a dialog box and a prompt. It runs the rows of one tutorial group of
// "Guide.txt" in order, in a routine on the root component.
//
//   auto* guide = CGameUIManager::GetInstance().Get<CGuideUI>();
//   guide->InitGuideID(2000);   // 1000 when not set
//   guide->ShowUI(true);        // starts the run; the run destroys the panel at its end
//
// Rules:
// - One run at a time: a show while a group runs queues that group; it starts
//   when the running one has ended (on a fresh panel) and the player has
//   closed the panel its last step opened.
// - No wait is unbounded by the data: a step whose panel never finishes
//   opening, whose control, scene object or building is missing, or whose
//   crew member or vehicle is not there, is logged and skipped after
//   `kStepTimeout` seconds of game time. A followed crew member or vehicle
//   that never arrives is let go after `kFollowTimeout`. A highlighted target
//   whose click is never handled (a control without a listener) is skipped
//   after `kClickTimeout`; so is free play whose screen never raises its mark.
// - Clicks the overlay blocks reach no control and raise no handled-click mark;
//   but a tap on the target while its hole still glides or shrinks is kept
//   and reaches the target once the step takes clicks.
// - The end of group 1000 writes the tutorial-done key, after which the
//   player's progress is saved.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/routines/routine.h"
#include "ui/base_ui.h"
#include "ui/guide_panel.h"

namespace engine::ui {
class Image;
class Material;
class Text;
}  // namespace engine::ui

struct CGuideData;
class GuideBase;
class CircleGuide;
class CBuildingBase;
class RectGuide;

class CGuideUI : public CBaseUI, public IGuidePanel {
 public:
  static constexpr float kStepTimeout = 15.0f;
  static constexpr float kClickTimeout = 90.0f;
  static constexpr float kFollowTimeout = 90.0f;

  CGuideUI() : CBaseUI(GameUIEnum::GuideUI) {}

  void InitGuideID(int GuideID) override { CurGuideID = GuideID; }
  int GetCurGuideID() const { return CurGuideID; }
  void InitUI() override;
  void ShowUI(bool activeState) override;
  void Update(float timedelta) override;
  void SetFingerDirectionActive(int FingerIndex);

  bool IsRunning() const { return running_; }
  const std::deque<int>& PendingGuideIDs() const { return pendingGroups_; }
  GuideBase* GetCurGuide() const { return CurGuide; }
  engine::ObjectHandle GetOverlay() const { return RootMainUI; }

 private:
  struct StepState;

  static engine::Routine GuideLogicEnumerator(std::uint64_t serial, int GuideID);
  static engine::Routine RunStep(std::uint64_t serial, std::shared_ptr<StepState> st);
  static engine::Routine WaitDelay(std::uint64_t serial, std::shared_ptr<StepState> st);
  static engine::Routine WaitHandledClick(std::uint64_t serial, std::shared_ptr<StepState> st);
  static engine::Routine WaitPanelOpened(std::uint64_t serial, std::shared_ptr<StepState> st);
  // Steps -5 and -6: the camera follows the first garage's tutorial crew
  // member to a scene object, or its tutorial vehicle out and home.
  static engine::Routine FollowCrew(std::uint64_t serial, std::shared_ptr<StepState> st);
  static engine::Routine FollowVehicle(std::uint64_t serial, std::shared_ptr<StepState> st);
  static engine::Routine GuideSceneObject(std::uint64_t serial, std::shared_ptr<StepState> st, engine::ObjectHandle obj);
  static CGuideUI* Alive(std::uint64_t serial);
  static void FinishGuide(std::uint64_t serial, int GuideID);

  void SetUpStep(const CGuideData& row);
  // Until the step takes clicks, a tap the overlay blocks inside the target
  // is kept, to reach the target once it does.
  void HoldTapsOnTarget(std::uint64_t serial);
  void GuideTo(engine::ui::RectTransform* target, const CGuideData& row, const engine::ObjectHandle& collider = {});
  // A follow step that is not transparent keeps a hole over whom it follows
  // (the HUD's scene marker moved over him); it still takes every click.
  void SpotlightFollowed(const CGuideData& row, glm::vec3 world);

  glm::vec4 DefaultColor{0.0f, 0.0f, 0.0f, 0.6f};
  CircleGuide* CurCircleGuide = nullptr;
  RectGuide* CurRectGuide = nullptr;
  GuideBase* CurGuide = nullptr;
  std::shared_ptr<engine::ui::Material> RectMaterial;
  std::shared_ptr<engine::ui::Material> CircleMaterial;
  engine::ui::Image* CurMaskImage = nullptr;
  engine::ObjectHandle CurFingerTransform;
  engine::ui::Text* DialogText = nullptr;
  engine::ui::Text* PromptText = nullptr;
  engine::ObjectHandle DialogBox;
  engine::ObjectHandle PromptBox;
  int CurGuideID = 1000;

  struct HeldTap {
    glm::vec2 position{0.0f};
    int pointerId = 0;
  };

  bool running_ = false;
  int runningGuideID_ = 0;
  bool dialogClicked_ = false;
  std::optional<HeldTap> heldTap_;
  std::deque<int> pendingGroups_;
  std::vector<CBuildingBase*> garages_;  // the follow steps' look-up, kept between frames
};

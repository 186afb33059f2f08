// The base of every panel. A panel is a plain object owned by the panel
// registry (CGameUIManager), one per GameUIEnum value; it builds its visible
// part from one template of "ui.resource" under a root point of the
// persistent canvas.
//
//   class CShopUI : public CBaseUI {
//    public:
//     CShopUI() : CBaseUI(GameUIEnum::ShopUI) {}
//     void InitUI() override {
//       if (!BuildFromTemplate("BoxShop", "UI")) return;      // logged; retried on the next ShowUI(true)
//       RecordSlidePart(RootMainUI.Find("BG"));
//       XPointEvent::AutoAddListener(RootMainUI.Find("BG/Close"), Guard([this](auto t, auto&, auto*) {
//         if (t == GameEventTriggerType::PointerClick) CloseUI(); }));
//     }
//     void ShowUI(bool on) override { CBaseUI::ShowUI(on); if (on) PlayOpenSlide(0.3f); }
//     void CloseUI() override { PlayCloseSlide(0.3f); }   // then the registry destroys it
//   };
//
// Rules:
// - Callbacks a panel hands out go through `Guard`: once the panel is
//   removed from the registry they do nothing. Listener tokens it keeps with
//   `KeepListener` are released by `DestoryUI` and when the panel goes.
// - A missing template, bundle or root point is logged and leaves the panel
//   unbuilt; the next `ShowUI(true)` tries again. A panel template the pack
//   lacks is an info line (a screen not shipped yet); the rest are errors.
// - Reopening during the closing slide cancels the pending close.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/tween/ease.h"
#include "ui/game_ui_enum.h"

namespace engine {
class Camera;
namespace ui {
class Canvas;
class RectTransform;
}  // namespace ui
}  // namespace engine

class CTaskData;
class IWorldPanels;

class CBaseUI {
 public:
  explicit CBaseUI(GameUIEnum UIEnum);
  virtual ~CBaseUI();
  CBaseUI(const CBaseUI&) = delete;
  CBaseUI& operator=(const CBaseUI&) = delete;

  virtual void InitUI() {}
  virtual void ShowUI(bool activeState);
  virtual void Update(float /*timedelta*/) {}
  virtual void CloseUI() {}
  virtual void DestoryUI();

  // The template `UIName` of "ui.resource" under the named root point ("" =
  // the canvas), or under a given parent; a null handle (logged) on a miss.
  static engine::ObjectHandle InstantiateUI(const std::string& UIName, const std::string& RootPointName);
  static engine::ObjectHandle InstantiateUI(const std::string& UIName, engine::ObjectHandle ParentTransform);
  static engine::ObjectHandle GetUIRootTransform(const std::string& RootName);

  bool IsActiveState() const;
  // Shows over the station, so the station's bubbles step back under it; a
  // panel showing something beside its root says so.
  virtual bool CoversStation() const { return IsActiveState(); }
  bool IsRootMainUI() const { return static_cast<bool>(RootMainUI); }
  engine::ui::RectTransform* GetUIComponentRectTransform(const std::string& Path) const;
  bool GameUIAnimationState() const { return UIAnimationState; }
  // The go-to of a task; false when nothing could be done.
  bool LookOverTask(const CTaskData* CurTaskData, std::function<void()> CurTaskAction);

  GameUIEnum GetUIEnum() const { return eUIEnum; }
  engine::ObjectHandle GetRootMainUI() const { return RootMainUI; }
  // The canvas of "Canvas_AlwaysUI", looked up by the first panel.
  static engine::ui::Canvas* UICanvas();
  engine::Camera* UICamera() const;

  // The world input (screens/game_event_controller.h) on the HUD's root
  // publishes itself here; none until the HUD is built.
  static IWorldPanels* CurGameEventController;

  // Registry use: stops the panel's callbacks and listeners for good.
  void Retire();
  std::uint64_t serial() const { return serial_; }
  void SetSerial(std::uint64_t s) { serial_ = s; }

 protected:
  // The guide-click flag the tutorial waits on.
  static bool GuideUIClickState;

  bool BuildFromTemplate(const std::string& UIName, const std::string& RootPointName);

  template <class F>
  auto Guard(F f) const {
    return [life = std::weak_ptr<int>(life_), f = std::move(f)](auto&&... args) {
      if (life.lock()) f(std::forward<decltype(args)>(args)...);
    };
  }
  template <class Token>
  void KeepListener(Token token) {
    listeners_.push_back(std::make_shared<Token>(std::move(token)));
  }
  // Releases the kept listeners before the panel goes.
  void DropListeners() { listeners_.clear(); }

  // Sliding panels: the part that slides and its template Y (hidden place).
  void RecordSlidePart(engine::ObjectHandle part);
  // Slides the part from its recorded Y to 0; then sets UIAnimationState.
  void PlayOpenSlide(float duration, engine::Ease ease = engine::Ease::OutQuad, std::function<void()> onOpened = {});
  // Slides it back, then removes the panel from the registry.
  void PlayCloseSlide(float duration, engine::Ease ease = engine::Ease::OutQuad);

  GameUIEnum eUIEnum;
  bool UIAnimationState = false;
  engine::ObjectHandle RootMainUI;

 private:
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
  std::vector<std::shared_ptr<void>> listeners_;
  engine::ObjectHandle UICameraObject;
  engine::ObjectHandle slidePart_;
  float slideY_ = 0.0f;
  std::uint64_t serial_ = 0;
};

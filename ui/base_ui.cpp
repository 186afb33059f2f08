/*
 * Builds a panel's visible part from a bundle template under a root point of the persistent
 * canvas, shows, hides and destroys it, and slides one part of it in and out. ShowUI runs InitUI
 * while there is no root, which is where a derived panel builds itself and records its sliding
 * part. Both slides work from that recorded place, and the closing one ends by asking the registry
 * to destroy the panel.
 */
#include "ui/base_ui.h"

#include "core/game_define.h"
#include "engine/camera/camera.h"
#include "engine/log/log.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "services/asset_bundle_manager.h"
#include "ui/game_ui_manager.h"
#include "ui/ui_canvas.h"

bool CBaseUI::GuideUIClickState = false;
IWorldPanels* CBaseUI::CurGameEventController = nullptr;

namespace {
// One handle shared by all panels. It tests false once the canvas object is gone, so callers check
// it and look the canvas up again.
engine::ObjectHandle& CanvasObject() {
  static engine::ObjectHandle h;
  return h;
}
}  // namespace

CBaseUI::CBaseUI(GameUIEnum UIEnum) : eUIEnum(UIEnum) {
  // Looked up here only: if the camera is not there yet, UICamera() answers null for the life of
  // this panel.
  if (auto cam = engine::World::Get().Find("AlwaysGameObject")) UICameraObject = cam.Find("Camera/Camera_UI");
  // Looked up once; looked up again only when the canvas went (a new world in tests).
  if (!CanvasObject()) CanvasObject() = FindAlwaysUICanvas();
}

CBaseUI::~CBaseUI() = default;

engine::ui::Canvas* CBaseUI::UICanvas() {
  if (!CanvasObject()) CanvasObject() = FindAlwaysUICanvas();
  engine::Object* o = CanvasObject().Get();
  return o ? o->GetComponent<engine::ui::Canvas>() : nullptr;
}

engine::Camera* CBaseUI::UICamera() const {
  engine::Object* o = UICameraObject.Get();
  return o ? o->GetComponent<engine::Camera>() : nullptr;
}

void CBaseUI::Retire() {
  // Dropping the old token expires the weak pointers inside the wrappers made by Guard, so those
  // callbacks turn into no-ops. The visible objects stay; DestoryUI removes them.
  life_ = std::make_shared<int>(0);
  listeners_.clear();
  engine::Tweens::Kill(slidePart_);
}

void CBaseUI::ShowUI(bool activeState) {
  // Runs for false as well as true. If InitUI leaves no root, nothing is shown and the next call
  // tries again.
  if (!RootMainUI) InitUI();
  if (auto* o = RootMainUI.Get()) o->SetActive(activeState);
}

void CBaseUI::DestoryUI() {
  listeners_.clear();
  if (RootMainUI) engine::World::Get().Destroy(RootMainUI);
  // The empty handle lets a later ShowUI build the panel afresh.
  RootMainUI = {};
}

engine::ObjectHandle CBaseUI::GetUIRootTransform(const std::string& RootName) { return FindUIRootPoint(RootName); }

engine::ObjectHandle CBaseUI::InstantiateUI(const std::string& UIName, const std::string& RootPointName) {
  engine::ObjectHandle parent = GetUIRootTransform(RootPointName);
  if (!parent) {
    engine::Log::Error("界面 " + UIName + ": root point '" + RootPointName + "' of Canvas_AlwaysUI is missing");
    return {};
  }
  return InstantiateUI(UIName, parent);
}

engine::ObjectHandle CBaseUI::InstantiateUI(const std::string& UIName, engine::ObjectHandle ParentTransform) {
  const engine::AssetBundle* bundle = AssetBundleManager::GetAssetBundle(GameDefine::UIAssetBundle);
  if (!bundle) {
    engine::Log::Error(std::string("界面 ") + UIName + ": bundle " + GameDefine::UIAssetBundle + " is missing");
    return {};
  }
  auto tmpl = bundle->LoadTemplate(UIName);
  if (!tmpl) {
    engine::Log::Error(std::string("界面 ") + UIName + ": no such template in " + GameDefine::UIAssetBundle);
    return {};
  }
  // Built under the parent directly: the template's local placement is kept.
  return engine::Instantiate(*tmpl, ParentTransform);
}

bool CBaseUI::BuildFromTemplate(const std::string& UIName, const std::string& RootPointName) {
  // A second call keeps the existing root instead of building another copy.
  if (RootMainUI) return true;
  RootMainUI = InstantiateUI(UIName, RootPointName);
  return static_cast<bool>(RootMainUI);
}

bool CBaseUI::IsActiveState() const {
  auto* o = RootMainUI.Get();
  return o && o->activeSelf();
}

engine::ui::RectTransform* CBaseUI::GetUIComponentRectTransform(const std::string& Path) const {
  engine::Object* root = RootMainUI.Get();
  if (!root) return nullptr;
  engine::Object* o = root->Find(Path).Get();
  return o ? o->GetComponent<engine::ui::RectTransform>() : nullptr;
}

void CBaseUI::RecordSlidePart(engine::ObjectHandle part) {
  slidePart_ = part;
  // Must run while the part still stands at its template place. With a template Y of -1200 the
  // panel opens from -1200 to 0 and closes back to -1200; recorded after opening, Y would be 0 and
  // the close would not move.
  if (engine::Object* o = part.Get()) slideY_ = o->transform().localPosition.y;
}

void CBaseUI::PlayOpenSlide(float duration, engine::Ease ease, std::function<void()> onOpened) {
  engine::Object* part = slidePart_.Get();
  if (!part) {
    // Without a sliding part the panel counts as open at once, and onOpened runs before this call
    // returns.
    UIAnimationState = true;
    if (onOpened) onOpened();
    return;
  }
  // Cancels a close still under way.
  engine::Tweens::Kill(slidePart_);
  UIAnimationState = false;
  // Starts from the hidden place even when a close was halfway, so a reopened panel plays the full
  // slide.
  part->transform().localPosition.y = slideY_;
  engine::Tweens::LocalMoveY(slidePart_, 0.0f, duration)
      .SetEase(ease)
      .OnComplete(Guard([this, onOpened] {
        UIAnimationState = true;
        if (onOpened) onOpened();
      }));
}

void CBaseUI::PlayCloseSlide(float duration, engine::Ease ease) {
  // Copied so that the callback needs no member of the panel it is removing.
  const GameUIEnum self = eUIEnum;
  auto finish = Guard([self] { CGameUIManager::GetInstance().DestoryGameUIOjbect(self); });
  if (!slidePart_.Get()) {
    // Runs at once, so the panel may be gone when this returns; a caller should touch no member
    // afterwards.
    finish();
    return;
  }
  engine::Tweens::Kill(slidePart_);
  UIAnimationState = false;
  engine::Tweens::LocalMoveY(slidePart_, slideY_, duration).SetEase(ease).OnComplete(finish);
}

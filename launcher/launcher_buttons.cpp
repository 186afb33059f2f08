/*
 * Keeps the launcher's buttons in a table keyed by child path and sends pointer clicks and calls
 * from code through the same Press check. Bind finds the control and hooks its click, and
 * WireLauncherButtons fills the table with the launcher's handlers. The hooks capture the table
 * and the launcher by address, so both must be alive whenever a click arrives.
 */
#include "launcher/launcher_buttons.h"

#include "engine/log/log.h"
#include "engine/scene/object.h"
#include "launcher/luancher.h"
#include "ui/x_point_event.h"

void LauncherButtons::Bind(engine::ObjectHandle screen, const std::string& path, std::function<void()> onClick) {
  engine::Object* root = screen.Get();
  engine::ObjectHandle button = root ? root->Find(path) : engine::ObjectHandle{};
  if (!button) {
    engine::Log::Error("the launcher screen has no button " + path);
    return;
  }
  // Binding a path again replaces its entry and makes the button interactable again.
  buttons_[path] = Entry{button, std::move(onClick), true};
  // A click on the control presses it, as Press does.
  XPointEvent::AutoAddListener(button, [this, path](GameEventTriggerType type, const std::any&,
                                                    engine::ui::PointerEventData*) {
    if (type == GameEventTriggerType::PointerClick) Press(path);
  });
}

// True means the press was accepted, even when the handler is empty; an unbound path or a
// destroyed control gives false.
bool LauncherButtons::Press(const std::string& path) {
  auto it = buttons_.find(path);
  if (it == buttons_.end()) return false;
  engine::Object* o = it->second.object.Get();
  // The whole parent chain counts, so a button in a hidden popup refuses the press.
  if (!o || !o->activeInHierarchy() || !it->second.interactable) return false;
  // The handler may rebind or hide buttons: call a copy.
  auto onClick = it->second.onClick;
  if (onClick) onClick();
  return true;
}

// A path that was never bound is ignored.
void LauncherButtons::SetInteractable(const std::string& path, bool interactable) {
  auto it = buttons_.find(path);
  if (it != buttons_.end()) it->second.interactable = interactable;
}

bool LauncherButtons::IsInteractable(const std::string& path) const {
  auto it = buttons_.find(path);
  return it != buttons_.end() && it->second.interactable;
}

void WireLauncherButtons(Luancher& launcher, engine::ObjectHandle resCheck) {
  LauncherButtons& b = launcher.Buttons();
  b.Bind(resCheck, "PolicyPop/ButtonOK", [&launcher] { launcher.OnPolicyAgree(); });
  b.Bind(resCheck, "PolicyPop/ButtonCancle", [&launcher] { launcher.OnPolicyRefuse(); });
  b.Bind(resCheck, "PolicyPop/Button_Use", [&launcher] { launcher.OnOpenPolicy(); });
  b.Bind(resCheck, "PolicyPop/Button_Privacy", [&launcher] { launcher.OnOpenPrivacyPolicy(); });
  b.Bind(resCheck, "Policy/ImageBG/ButtonOk", [&launcher] { launcher.OnClosePolicyPage(); });
  b.Bind(resCheck, "PrivacyPolicy/ImageBG/ButtonOk", [&launcher] { launcher.OnClosePolicyPage(); });
  b.Bind(resCheck, "ErrorPop/ImageBG/ButtonQuit", [&launcher] { launcher.OnErrorQuit(); });
  b.Bind(resCheck, "SaveNoticePop/ImageBG/ButtonOK", [&launcher] { launcher.OnSaveNoticeOK(); });
}

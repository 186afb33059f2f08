// The settings popup (template "SettingPop", under "UI"): the music and
// sound switches over the audio manager's saved mute flags, and the terms
// and privacy pages ("Policy", "PrivacyPolicy", under "PromptUI").
//
// The card "Image_BG" slides in (0.5 s); its close, page and backdrop
// listeners are attached only once it is in, so clicks during the slide do
// nothing. Closing slides it back (0.3 s) and destroys the panel and any
// open page with it.
#pragma once

#include <any>
#include <string>

#include "engine/scene/handle.h"
#include "ui/base_ui.h"
#include "ui/game_event_trigger_type.h"

namespace engine::ui {
class Button;
struct PointerEventData;
}  // namespace engine::ui

class CSettingUI : public CBaseUI {
 public:
  CSettingUI() : CBaseUI(GameUIEnum::SettingUI) {}
  ~CSettingUI() override;
  void InitUI() override;
  void ShowUI(bool activeState) override;
  void CloseUI() override;
  void DestoryUI() override;

  void OnCloseEvent(GameEventTriggerType type, const std::any& message, engine::ui::PointerEventData* data);
  void OnPolicyEvent(GameEventTriggerType type, const std::any& message, engine::ui::PointerEventData* data);
  void OnPrivacyPolicyEvent(GameEventTriggerType type, const std::any& message, engine::ui::PointerEventData* data);
  // The open page, if any.
  engine::ObjectHandle GetCurPopUpObject() const { return CurPopUpObject; }

 private:
  void OpenPage(const std::string& templateName, engine::ObjectHandle button);
  void DestroyPage();

  float SettingViewY = 0.0f;
  engine::ObjectHandle PolicyButton;
  engine::ObjectHandle PrivacyPolicyButton;
  engine::ObjectHandle SettingTransform;
  engine::ObjectHandle pageButton_;  // the button of the open page

  engine::ObjectHandle CurPopUpObject;  // the open page, if any
};

/*
 * Builds the popup, ties its two toggles to the mute flags and opens one text page at a time.
 * InitUI finds the controls; ShowUI attaches the click handlers, which lead to CloseUI or
 * OpenPage. SettingTransform doubles as the mark that the popup is open: CloseUI empties it, and
 * ShowUI and CloseUI go no further without it. The open page and the button that opened it are
 * tracked as a pair, so that button is disabled just while its page stands.
 */
#include "ui/setting_ui.h"

#include "data/audio_manager.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/toggle.h"
#include "ui/x_point_event.h"

namespace {

constexpr std::uint32_t kClickSound = 1000;

// Null for a dead handle as well as for an object without a Button, so callers need one check
// only.
engine::ui::Button* ButtonOf(engine::ObjectHandle h) {
  engine::Object* o = h.Get();
  return o ? o->GetComponent<engine::ui::Button>() : nullptr;
}

void SetInteractable(engine::ObjectHandle h, bool on) {
  if (auto* b = ButtonOf(h)) b->interactable = on;
}

bool Interactable(engine::ObjectHandle h) {
  auto* b = ButtonOf(h);
  return b && b->interactable;
}

}  // namespace

// Covers a panel deleted without CloseUI or DestoryUI. After either of them DestroyPage finds
// empty handles and does nothing.
CSettingUI::~CSettingUI() { DestroyPage(); }

void CSettingUI::InitUI() {
  // If the template can't be built, SettingTransform stays null and the checks in ShowUI and
  // CloseUI stop there.
  if (!BuildFromTemplate("SettingPop", "UI")) return;
  SettingTransform = RootMainUI.Find("Image_BG");
  if (engine::Object* card = SettingTransform.Get()) SettingViewY = card->transform().localPosition.y;
  RecordSlidePart(SettingTransform);

  // Set before the listeners exist: building the popup changes nothing.
  struct Switch {
    const char* path;
    bool (*muted)();
    void (*setMuted)(bool);
  };
  // The toggles show "on" while the audio manager stores "muted", so the value is inverted both
  // ways: a stored mute of true shows the toggle off, and switching it on calls setMuted(false).
  for (const Switch& s : {Switch{"Image_BG/musicbg/Toggle_Music", &AudioManager::MusicMuteState,
                                 &AudioManager::SetMusicMuteState},
                          Switch{"Image_BG/Soundbg/Toggle_sound", &AudioManager::SoundMuteState,
                                 &AudioManager::SetSoundMuteState}}) {
    engine::Object* o = RootMainUI.Find(s.path).Get();
    auto* toggle = o ? o->GetComponent<engine::ui::Toggle>() : nullptr;
    if (!toggle) continue;
    toggle->SetIsOn(!s.muted(), false);
    // The listener outlives this loop and its temporary list, so it captures a copy of the
    // function pointer, not the reference s.
    auto setMuted = s.setMuted;
    KeepListener(toggle->onValueChanged.AddListener(Guard([setMuted](bool on) {
      // The click sounds before a new mute applies, so switching sound off is heard.
      AudioManager::PlaySound(kClickSound);
      setMuted(!on);
      XPointEvent::ExcuteCallBackState = true;
    })));
  }
  PolicyButton = RootMainUI.Find("Image_BG/Button");
  PrivacyPolicyButton = RootMainUI.Find("Image_BG/Button (1)");
}

void CSettingUI::ShowUI(bool activeState) {
  CBaseUI::ShowUI(activeState);
  if (!activeState || !RootMainUI || !SettingTransform) return;
  PlayOpenSlide(0.5f, engine::Ease::InOutBack, Guard([this] {
    using namespace std::placeholders;
    XPointEvent::AutoAddListener(RootMainUI.Find("BG"),
                                 Guard([this](GameEventTriggerType t, const std::any& m,
                                              engine::ui::PointerEventData* d) { OnCloseEvent(t, m, d); }));
    XPointEvent::AutoAddListener(PolicyButton, Guard([this](GameEventTriggerType t, const std::any& m,
                                                            engine::ui::PointerEventData* d) { OnPolicyEvent(t, m, d); }));
    XPointEvent::AutoAddListener(PrivacyPolicyButton,
                                 Guard([this](GameEventTriggerType t, const std::any& m, engine::ui::PointerEventData* d) {
                                   OnPrivacyPolicyEvent(t, m, d);
                                 }));
  }));
}

void CSettingUI::OnCloseEvent(GameEventTriggerType type, const std::any&, engine::ui::PointerEventData*) {
  // The listener is handed the event type, so everything except a click has to be filtered out
  // here.
  if (type != GameEventTriggerType::PointerClick) return;
  AudioManager::PlaySound(kClickSound);
  CloseUI();
}

void CSettingUI::CloseUI() {
  if (!SettingTransform) return;
  // Emptied before the slide starts, so a second close during the slide returns at the check above
  // instead of starting another.
  SettingTransform = {};
  DestroyPage();
  PlayCloseSlide(0.3f);
}

void CSettingUI::DestoryUI() {
  // A page hangs under "PromptUI", not under this panel, so destroying the panel alone would leave
  // it on screen.
  DestroyPage();
  CBaseUI::DestoryUI();
}

void CSettingUI::OnPolicyEvent(GameEventTriggerType type, const std::any&, engine::ui::PointerEventData*) {
  // The click comes from XPointEvent rather than the Button, so the flag is read by hand. A
  // missing button counts as not interactable.
  if (type == GameEventTriggerType::PointerClick && Interactable(PolicyButton)) OpenPage("Policy", PolicyButton);
}

void CSettingUI::OnPrivacyPolicyEvent(GameEventTriggerType type, const std::any&, engine::ui::PointerEventData*) {
  if (type == GameEventTriggerType::PointerClick && Interactable(PrivacyPolicyButton))
    OpenPage("PrivacyPolicy", PrivacyPolicyButton);
}

// Closing the old page first also frees its button: with "Policy" open, opening "PrivacyPolicy"
// enables PolicyButton again and then disables PrivacyPolicyButton.
void CSettingUI::OpenPage(const std::string& templateName, engine::ObjectHandle button) {
  DestroyPage();
  CurPopUpObject = InstantiateUI(templateName, "PromptUI");
  engine::Object* page = CurPopUpObject.Get();
  if (!page) return;
  // Reached only once the page exists; a failed instantiation leaves the button usable for another
  // try.
  pageButton_ = button;
  SetInteractable(button, false);
  if (engine::Object* scroll = page->Find("ImageBG/ImageBG_01").Get())
    if (auto* s = scroll->GetComponent<engine::ui::ScrollRect>()) s->SetNormalizedPosition({0.0f, 1.0f});
  XPointEvent::AutoAddListener(page->Find("ImageBG/ButtonOk"),
                               Guard([this](GameEventTriggerType t, const std::any&, engine::ui::PointerEventData*) {
                                 if (t == GameEventTriggerType::PointerClick && CurPopUpObject) DestroyPage();
                               }));
}

void CSettingUI::DestroyPage() {
  if (CurPopUpObject.Get()) engine::World::Get().Destroy(CurPopUpObject);
  CurPopUpObject = {};
  // Must run before pageButton_ is emptied, or the button would stay disabled. With no page open
  // the handle is null and nothing happens.
  SetInteractable(pageButton_, true);
  pageButton_ = {};
}

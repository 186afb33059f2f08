// The settings popup as a player meets it: the HUD's settings button opens
// it, the switches mirror and save the mute flags, clicks during the
// slide-in do nothing, the pages open and close, and closing destroys all.
#include <gtest/gtest.h>

#include "core/state_storage.h"
#include "data/audio_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "support/booted_station_fixture.h"
#include "ui/setting_ui.h"

namespace {

// Drives the settings popup from the HUD button to its removal from the registry, using taps for
// nearly every step. Popup and Root look the panel up anew at each call, so they turn null or
// empty once it is closed and no stale pointer is kept. Tests that use the card wait 0.6 seconds
// after OpenFromHud, because clicks during the slide-in are ignored.
class SettingPopup : public StationFixture {
 protected:
  engine::ObjectHandle Hud() { return CGameUIManager::GetInstance().GetGameUIObject(GameUIEnum::MainUI)->GetRootMainUI(); }
  // Without making one: the registry makes a panel on first lookup.
  CSettingUI* Popup() {
    auto& ui = CGameUIManager::GetInstance();
    return ui.IsGameUIObject(GameUIEnum::SettingUI) ? dynamic_cast<CSettingUI*>(ui.GetGameUIObject(GameUIEnum::SettingUI))
                                                    : nullptr;
  }
  engine::ObjectHandle Root() { return Popup() ? Popup()->GetRootMainUI() : engine::ObjectHandle{}; }
  engine::ui::Toggle* Switch(const std::string& path) {
    // Needs an open popup, since the component is looked up without a null check.
    return Root().Find("Image_BG/" + path).GetComponent<engine::ui::Toggle>();
  }
  // The backdrop where the card does not cover it.
  void ClickBackdrop() {
    auto* rect = Root().Find("BG").GetComponent<engine::ui::RectTransform>();
    // A point 20 units in from the backdrop's minimum corner, on both axes.
    const glm::vec2 p = rect->CanvasRect().min() + glm::vec2(20.0f, 20.0f);
    Tap(p);
  }
  void OpenFromHud() {
    Click(Hud(), "Top/Right/Setting/Button");
    ASSERT_NE(Popup(), nullptr);
    ASSERT_TRUE(Root() && Root().Get()->activeInHierarchy());
  }
};

TEST_F(SettingPopup, SwitchesMirrorAndSaveTheMuteFlags) {
  BootIntoGame();
  // Set before opening, because the switches are checked as the popup first shows them. A switch
  // is on when its flag is not muted, and muting only the music makes swapped switches show up.
  AudioManager::SetMusicMuteState(true);
  OpenFromHud();
  EXPECT_FALSE(Switch("musicbg/Toggle_Music")->isOn());
  EXPECT_TRUE(Switch("Soundbg/Toggle_sound")->isOn());
  StepSeconds(0.6f);
  Click(Root(), "Image_BG/musicbg/Toggle_Music");
  EXPECT_FALSE(AudioManager::MusicMuteState());
  // The running flag and the stored one are checked separately; a change that was never saved
  // would pass the first check alone.
  EXPECT_FALSE(StateStorage::LoadData<bool>(AudioManager::MusicMuteKey));
  Click(Root(), "Image_BG/Soundbg/Toggle_sound");
  EXPECT_TRUE(AudioManager::SoundMuteState());
  EXPECT_TRUE(StateStorage::LoadData<bool>(AudioManager::SoundMuteKey));
  Click(Root(), "Image_BG/Soundbg/Toggle_sound");
  EXPECT_FALSE(AudioManager::SoundMuteState());
}

// What a player reads on a switch: the visible one of its two labels.
std::string SwitchReads(engine::ObjectHandle toggle) {
  std::string shown;
  std::vector<engine::ui::Text*> labels;
  toggle.Get()->GetComponentsInChildren(labels);
  for (engine::ui::Text* t : labels)
    if (t->fadeColor.a > 0.5f && t->color.a > 0.5f) shown += t->text.get();
  return shown;
}

TEST_F(SettingPopup, EachSwitchReadsItsState) {
  BootIntoGame();
  AudioManager::SetMusicMuteState(true);
  OpenFromHud();
  StepSeconds(0.6f);
  const engine::ObjectHandle music = Root().Find("Image_BG/musicbg/Toggle_Music");
  const engine::ObjectHandle sound = Root().Find("Image_BG/Soundbg/Toggle_sound");
  EXPECT_EQ(SwitchReads(music), "关");
  EXPECT_EQ(SwitchReads(sound), "开");
  Click(Root(), "Image_BG/musicbg/Toggle_Music");
  Click(Root(), "Image_BG/Soundbg/Toggle_sound");
  EXPECT_EQ(SwitchReads(music), "开");
  EXPECT_EQ(SwitchReads(sound), "关");
}

TEST_F(SettingPopup, ClicksDuringTheSlideInDoNothingThenTheBackdropCloses) {
  BootIntoGame();
  OpenFromHud();
  // Five steps keep the card inside its slide-in, where neither the backdrop nor the page button
  // may react.
  Step(5);
  ClickBackdrop();
  Click(Root(), "Image_BG/Button");
  EXPECT_NE(Popup(), nullptr);
  EXPECT_FALSE(Popup()->GetCurPopUpObject());
  StepSeconds(0.6f);
  // The card has come to rest at height zero, so the same backdrop tap must now work.
  EXPECT_NEAR(Root().Find("Image_BG").Get()->transform().localPosition.y, 0.0f, 1e-3f);
  ClickBackdrop();
  StepSeconds(0.2f);
  EXPECT_NE(Popup(), nullptr);  // still sliding out
  StepSeconds(0.2f);
  // The panel leaves the registry only when the slide-out ends, between 0.2 and 0.4 seconds after
  // the tap.
  EXPECT_EQ(Popup(), nullptr);
  // Opens again, built afresh.
  OpenFromHud();
}

TEST_F(SettingPopup, PagesOpenCloseAndGoWithThePopup) {
  BootIntoGame();
  OpenFromHud();
  StepSeconds(0.6f);
  for (const char* button : {"Image_BG/Button", "Image_BG/Button (1)"}) {
    Click(Root(), button);
    engine::ObjectHandle page = Popup()->GetCurPopUpObject();
    ASSERT_TRUE(page) << button;
    EXPECT_TRUE(page.Find("ImageBG/ImageBG_01"));
    // The button is off while its page is up, so a second tap cannot open another page, and it
    // comes back when the page closes.
    EXPECT_FALSE(Root().Find(button).GetComponent<engine::ui::Button>()->interactable);
    Click(page, "ImageBG/ButtonOk");
    Step();
    // The handle tests false once its object is destroyed, so it can be asked after the page has
    // gone.
    EXPECT_FALSE(page);
    EXPECT_TRUE(Root().Find(button).GetComponent<engine::ui::Button>()->interactable);
  }
  Click(Root(), "Image_BG/Button (1)");
  engine::ObjectHandle page = Popup()->GetCurPopUpObject();
  ASSERT_TRUE(page);
  // Closes the popup with a page still open: the page must be gone after one step, while the popup
  // itself lasts until its slide-out ends.
  Popup()->CloseUI();
  Step();
  EXPECT_FALSE(page);
  StepSeconds(0.4f);
  EXPECT_EQ(Popup(), nullptr);
}

}  // namespace

// Citizen letters end to end: a letter arrives, the player opens the
// letters from the HUD, reads it, replies, the follow-up arrives, the last
// reply pays its reward with the popup, and all of it survives a restart.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "activities/email_ui.h"
#include "core/timer_manager.h"
#include "data/game_data_mgr.h"
#include "data/player_tuning.h"
#include "engine/ui/text.h"
#include "support/booted_station_fixture.h"
#include "ui/custom_dialog.h"

namespace {

// These tests play the letters through the real screen and check two sides at once: the thread
// objects held by the player controller, and the widgets drawn from them. A thread's EmailState
// carries the exchange: -1 waits for the player's reply, 0 waits for the follow-up, 1 is finished.
// A test first boots and opens the HUD features, because OpenLetters clicks a HUD button;
// ShownBlocks then needs a letter that has been clicked open. Letters come from the unlock, from
// AddPlayerMailData or from an event count.
class CitizenLetters : public StationFixture {
 protected:
  CEmailUI* Screen() { return PanelOf<CEmailUI>(GameUIEnum::EmailUI); }
  // The HUD's features open on a day whose letters have all come, so the
  // unlock brings none and a test's own letters are the only ones.
  static void OpenTheHudFeaturesOnAFullDay() {
    Progress().SetPlayerMailCount(playertuning::MailTodayMaxCount());
    OpenTheHudFeatures();
    // The full count is needed only while the features open. Put back to zero, the rest of the
    // test runs as on a day that has had no letters yet.
    Progress().SetPlayerMailCount(0);
  }
  static CPlayerController& Progress() { return CPlayerController::GetInstance(); }
  engine::ObjectHandle Hud() { return CGameUIManager::GetInstance().GetGameUIObject(GameUIEnum::MainUI)->GetRootMainUI(); }
  // ASSERT_TRUE needs a void function, and its failure ends only this helper: the calling test
  // goes on to its next line.
  void OpenLetters() {
    Click(Hud(), "Right/Btn_Mail");
    StepSeconds(0.5f);
    ASSERT_TRUE(CGameUIManager::GetInstance().IsGameUIObject(GameUIEnum::EmailUI));
  }
  static std::string TextOf(engine::ObjectHandle o) {
    auto* t = o ? o.GetComponent<engine::ui::Text>() : nullptr;
    return t ? t->text.get() : "<none>";
  }
  // The letter view's content blocks that are shown, in order.
  std::vector<engine::ObjectHandle> ShownBlocks() {
    // The handles are those of this moment. A reply or an arriving follow-up changes the blocks,
    // so callers ask again after either and don't reuse an earlier vector.
    std::vector<engine::ObjectHandle> out;
    engine::ObjectHandle content = Screen()->LetterView().Find("View/MailView/Viewport/Content");
    for (engine::ObjectHandle c : content.Get()->children())
      if (c.Get()->activeSelf()) out.push_back(c);
    return out;
  }
  // The popup is looked up afresh on every call, so an empty handle means it is not there now; the
  // tests use this both for its appearance and for its removal.
  engine::ObjectHandle RewardPopup() {
    engine::Object* prompt = CBaseUI::GetUIRootTransform("PromptUI").Get();
    return prompt ? prompt->Find("MailReward") : engine::ObjectHandle{};
  }
};

TEST_F(CitizenLetters, TheUnlockBringsTheFirstLetter) {
  BootIntoGame();
  FinishTutorial();
  OpenTheHudFeatures();
  // Fatal on purpose: front() on an empty list would be undefined.
  ASSERT_EQ(Progress().PlayerEmailDataList().size(), 1u);
  const auto thread = Progress().PlayerEmailDataList().front();
  ASSERT_NE(thread->CurEmailData, nullptr);
  EXPECT_EQ(thread->CurEmailData->Type, 1) << "a periodic letter";
  EXPECT_EQ(thread->EmailState(), -1);
  EXPECT_EQ(Progress().PlayerMailCount(), 1);
  EXPECT_TRUE(Progress().PlayerMailTimerRunning());
  OpenLetters();
  engine::ObjectHandle root = Screen()->GetRootMainUI();
  EXPECT_FALSE(root.Find("View/MailView/Image_Empety").Get()->activeSelf());
  EXPECT_TRUE(Screen()->ListItem(*thread));
}

TEST_F(CitizenLetters, AnEmptyInboxShowsOnlyTheEmptyMark) {
  BootIntoGame();
  OpenTheHudFeaturesOnAFullDay();
  ASSERT_TRUE(Progress().PlayerEmailDataList().empty());
  OpenLetters();
  engine::ObjectHandle root = Screen()->GetRootMainUI();
  EXPECT_TRUE(root.Find("View/MailView/Image_Empety").Get()->activeSelf());
  EXPECT_TRUE(root.Find("View/MailView/Viewport/Content").Get()->children().empty());
  // The backdrop beside the list closes the screen after the slide.
  Tap({20, 20});
  StepSeconds(0.5f);
  EXPECT_FALSE(CGameUIManager::GetInstance().IsGameUIObject(GameUIEnum::EmailUI));
}

// The whole exchange stays in one thread object: it starts as letter 2, and after the wait the
// same object reads ID 101. That is why one variable can follow it from arrival to reward.
TEST_F(CitizenLetters, ALetterArrivesIsAnsweredTwiceAndPaysItsRewardAcrossARestart) {
  BootIntoGame();
  OpenTheHudFeaturesOnAFullDay();
  FinishTutorial();
  // Xiao Ming's letter: reply 0 brings his answer after 60 s, which pays 10 diamonds.
  Progress().AddPlayerMailData(2);
  OpenLetters();
  // This is a copy of the list's element, not a reference into the list, since it is used again
  // below after the list has emptied.
  auto thread = Progress().PlayerEmailDataList().at(0);
  engine::ObjectHandle item = Screen()->ListItem(*thread);
  ASSERT_TRUE(item);
  EXPECT_EQ(TextOf(item.Find("Text_MailName")), "我想当消防员");
  EXPECT_EQ(TextOf(item.Find("MailStatus/Text_Status")), "待回复");
  EXPECT_TRUE(item.Find("MailStatus/Image_Tanhao").Get()->activeSelf());
  // Every wait of the letters reads hours:minutes:seconds, long or short.
  EXPECT_THAT(TextOf(item.Find("Text_LastTime")), ::testing::MatchesRegex("0[12]:[0-5][0-9]:[0-5][0-9]"));

  Click(item, "");
  ASSERT_TRUE(Screen()->HasLetterView());
  auto blocks = ShownBlocks();
  // Block 0 is the letter, blocks 1 and 2 are its replies. Reply 1 announces its 60 s wait as
  // 00:01:00, while reply 2 shows the end mark because nothing follows it.
  ASSERT_EQ(blocks.size(), 3u) << "the letter and its two replies";
  EXPECT_EQ(blocks[0].Get()->name(), "MailContentInfo");
  EXPECT_EQ(TextOf(blocks[0].Find("Text_NpcName")), "小明");
  EXPECT_EQ(TextOf(blocks[1].Find("Status/Panel_Time/Text")), "00:01:00后回复");
  EXPECT_TRUE(blocks[2].Find("Status/Text_End").Get()->activeSelf());

  Click(blocks[1], "");
  EXPECT_EQ(thread->EmailState(), 0);
  // The view runs from newest to oldest: the wait comes first and the answered letter last, hence
  // blocks[0] and blocks.back().
  blocks = ShownBlocks();
  ASSERT_GE(blocks.size(), 3u) << "the wait, the separator and the answered letter";
  EXPECT_TRUE(blocks[0].Find("Panel_Time").Get()->activeSelf());
  // The pattern takes both 00:01:00 and 00:00:59, as the countdown may already have moved on by a
  // frame.
  EXPECT_THAT(TextOf(item.Find("MailStatus/ReplyTime/Text")), ::testing::MatchesRegex("00:0[01]:[0-5][0-9]"));
  EXPECT_EQ(blocks.back().Get()->name(), "MailContentED");
  EXPECT_EQ(TextOf(blocks.back().Find("Image_Reply/Text")), "先把身体练结实，再多学一些消防知识吧！");

  // The follow-up arrives after its wait and awaits the reply.
  StepSeconds(62.0f);
  ASSERT_EQ(thread->EmailState(), -1);
  EXPECT_EQ(thread->ID(), 101);
  blocks = ShownBlocks();
  ASSERT_EQ(blocks[0].Get()->name(), "MailContentInfo");
  EXPECT_TRUE(blocks[0].Find("Text_MailName").Get()->activeSelf());
  EXPECT_EQ(blocks[1].Get()->name(), "MailReply");

  // Read just before the last reply, so that the difference of 10 can come only from what follows.
  const std::uint32_t diamonds = Player().PlayerDiamond();
  Click(blocks[1], "");
  EXPECT_FALSE(Screen()->HasLetterView()) << "the end of the exchange closes the letter";
  EXPECT_EQ(Player().PlayerDiamond(), diamonds + 10) << "credited with the reply";
  engine::ObjectHandle popup = RewardPopup();
  ASSERT_TRUE(popup);
  EXPECT_EQ(TextOf(popup.Find("View/Image_Count_Bg/Text_Count")), "10");
  StepSeconds(0.8f);
  // Two touches in one frame collect once.
  const glm::vec2 p(375, 667);
  engine::Input::QueuePointerDown(p);
  engine::Input::QueuePointerUp(p);
  engine::Input::QueuePointerDown(p);
  engine::Input::QueuePointerUp(p);
  Step(2);
  EXPECT_FALSE(RewardPopup());
  // Long enough for a late second payment to show up in the balance check below.
  StepSeconds(4.0f);
  EXPECT_EQ(Player().PlayerDiamond(), diamonds + 10);
  EXPECT_TRUE(Progress().PlayerEmailDataList().empty()) << "a finished periodic letter leaves the inbox";
  EXPECT_FALSE(Screen()->ListItem(*thread));

  ASSERT_TRUE(Restart());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  // The day is filled again before the unlock; otherwise a new first letter could come and the
  // inbox would not be empty.
  OpenTheHudFeaturesOnAFullDay();
  EXPECT_EQ(Player().PlayerDiamond(), diamonds + 10);
  EXPECT_TRUE(Progress().PlayerEmailDataList().empty());
}

TEST_F(CitizenLetters, TheListShowsUnansweredThenWaitingThenFinishedLetters) {
  BootIntoGame();
  OpenTheHudFeaturesOnAFullDay();
  // Added in an order that differs from the expected one, so a list that merely kept the order of
  // arrival would fail.
  for (int id : {11, 1, 101}) Progress().AddPlayerMailData(id);
  const auto inbox = Progress().PlayerEmailDataList();
  // The states are set by hand, without playing the replies: inbox[0] is letter 11, inbox[1] is
  // letter 1 and stays unanswered, inbox[2] is letter 101.
  inbox[0]->FinishIDList = {110};
  inbox[0]->SetEmailState(1);  // finished (conditional: stays)
  inbox[2]->FinishIDList = {20};  // letter 2's first reply brings 101 after 60 s
  inbox[2]->SetEmailState(0);  // waiting for the follow-up
  inbox[2]->SetWaitingForReplyTime(inbox[2]->WaitingForReplyTime());
  OpenLetters();
  engine::ObjectHandle content = Screen()->GetRootMainUI().Find("View/MailView/Viewport/Content");
  ASSERT_EQ(content.Get()->children().size(), 3u);
  // Expected from top to bottom: letter 1 (state -1), letter 101 (state 0), letter 11 (state 1),
  // which are inbox places 1, 2 and 0.
  EXPECT_EQ(content.Get()->children()[0], Screen()->ListItem(*inbox[1]));
  EXPECT_EQ(content.Get()->children()[1], Screen()->ListItem(*inbox[2]));
  EXPECT_EQ(content.Get()->children()[2], Screen()->ListItem(*inbox[0]));
  EXPECT_EQ(TextOf(content.Get()->children()[2].Find("MailStatus/Text_Status")), "已完成");
  EXPECT_TRUE(content.Get()->children()[1].Find("MailStatus/ReplyTime").Get()->activeSelf());
  EXPECT_FALSE(Screen()->GetRootMainUI().Find("View/MailView/Image_Empety").Get()->activeSelf());
}

TEST_F(CitizenLetters, AnOpenLetterThatExpiresLosesItsItemAndRaisesTheConfirmBox) {
  BootIntoGame();
  OpenTheHudFeaturesOnAFullDay();
  Progress().AddPlayerMailData(4);
  auto thread = Progress().PlayerEmailDataList().at(0);
  OpenLetters();
  Click(Screen()->ListItem(*thread), "");
  ASSERT_TRUE(Screen()->HasLetterView());
  // The letter's wait is over; the next sweep (any tick of the letters) finds it.
  thread->SetWaitingForReplyTime(thread->WaitingForReplyTime() - 7200);
  // The sweep is called directly, and the step after it lets the screen and the prompt follow.
  Progress().RefreshPlayerMailData();
  Step();
  EXPECT_TRUE(Progress().PlayerEmailDataList().empty());
  EXPECT_FALSE(Screen()->ListItem(*thread));
  engine::Object* prompt = CBaseUI::GetUIRootTransform("PromptUI").Get();
  ASSERT_NE(prompt, nullptr);
  engine::ObjectHandle box = prompt->Find("Tips_Confirm");
  ASSERT_TRUE(box) << "the expiry is confirmed";
  EXPECT_TRUE(Screen()->GetRootMainUI().Find("View/MailView/Image_Empety").Get()->activeSelf());
}

TEST_F(CitizenLetters, AFinishedConditionalLetterStaysInTheList) {
  BootIntoGame();
  OpenTheHudFeaturesOnAFullDay();
  // Letter 14 (the missing girl) comes after three such events; its
  // follow-up 102 ends the exchange.
  Progress().SetPlayerMissDaughterEventCount(3);
  ASSERT_EQ(Progress().PlayerEmailDataList().size(), 1u);
  auto thread = Progress().PlayerEmailDataList().at(0);
  EXPECT_EQ(thread->ID(), 14);
  OpenLetters();
  Click(Screen()->ListItem(*thread), "");
  Click(ShownBlocks().at(1), "");
  ASSERT_EQ(thread->EmailState(), 0);
  StepSeconds(122.0f);
  ASSERT_EQ(thread->EmailState(), -1);
  // The blocks are fetched again, because the ones clicked before belonged to letter 14 and these
  // belong to its follow-up.
  Click(ShownBlocks().at(1), "");
  // The periodic letter above left the inbox at this point; this one only changes its state to 1
  // and keeps its item.
  EXPECT_EQ(thread->EmailState(), 1);
  engine::ObjectHandle item = Screen()->ListItem(*thread);
  ASSERT_TRUE(item) << "a finished conditional letter stays in the list";
  EXPECT_EQ(TextOf(item.Find("MailStatus/Text_Status")), "已完成");
}

}  // namespace

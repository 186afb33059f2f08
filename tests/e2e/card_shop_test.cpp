// Card boxes end to end: the shop opened in the booted game, a box bought
// with diamonds, the show revealed card by card, the free box on a fake
// clock, the ad counters, the collection's figures and the medal and dog
// popups.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "core/game_constant.h"
#include "core/state_storage.h"
#include "data/game_data_mgr.h"
#include "engine/host/desktop_host.h"
#include "engine/time/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/card_display.h"
#include "screens/card_ui.h"
#include "screens/dog_ui.h"
#include "screens/medal_ui.h"
#include "screens/shop_ui.h"
#include "simulation/card_box_action.h"
#include "support/booted_station_fixture.h"
#include "support/widget_reads.h"
#include "ui/player_top_ui.h"
#include "ui/roll_text_ui.h"
#include "ui/widget_access.h"

namespace {

// Shared steps for the card box tests. Shop() looks the panel up at each call because closing a
// finished show takes the shop out of the UI manager; a pointer kept from before such a close must
// not be used after it.
class CardShop : public StationFixture {
 protected:
  CShopUI* Shop() { return PanelOf<CShopUI>(GameUIEnum::ShopUI); }
  CShopUI* OpenShop() {
    CShopUI* shop = Shop();
    shop->ShowUI(true);
    StepSeconds(0.5f);
    return shop;
  }
  // Builds the widget path from the box and button names: "Box_Rare" and "Button_Diamond" give
  // "Content/Box_Rare/Button_Diamond" under BG. The shop must be open, as the path starts at its
  // main root.
  void ClickBox(const std::string& box, const std::string& button) {
    Click(Shop()->GetRootMainUI().Find("BG"), "Content/" + box + "/" + button);
  }
  // Plays the show to its end, tapping each level-up panel's continue.
  int PlayShow() {
    int levelUps = 0;
    // The bound of 2000 passes keeps a show that never ends from hanging the test; the count so
    // far is then returned.
    for (int i = 0; i < 2000; ++i) {
      CShopUI* shop = Shop();
      // The result's close button marks the end of the show. The result is left open, so callers
      // can read it and must click Button_Close themselves.
      if (Shown(shop->GetShowCardResultUI(), "BG/Button_Close")) break;
      if (Shown(shop->GetCardInfoUI(), "Button_Continue")) {
        // One panel counts once only because the click hides it before the next pass; a panel
        // still shown then would be counted again.
        ++levelUps;
        Click(shop->GetCardInfoUI(), "Button_Continue");
      }
      Step();
    }
    return levelUps;
  }
  // Loads the player's box state anew at each call, so a check sees what the shop has stored, not
  // a copy taken earlier.
  static CardBoxState Box() { return CardBoxState::Load(Player().PlayerID()); }
  // A null handle or an object without an Image gives "<no image>", so a wrong path fails as a
  // readable string mismatch instead of a null access.
  static std::string SpriteOf(engine::ObjectHandle h) {
    auto* image = h ? h.GetComponent<engine::ui::Image>() : nullptr;
    return image ? std::string(image->sprite) : "<no image>";
  }
};

TEST_F(CardShop, ADiamondBoxIsChargedAndItsCardsAreKeptWhenTheGameQuitsDuringTheShow) {
  BootIntoGame();
  FinishTutorial();
  ASSERT_TRUE(Player().ChangePlayerDiamond(500));
  CShopUI* shop = OpenShop();
  ASSERT_TRUE(shop->GetRootMainUI().Find("BG"));
  EXPECT_EQ(TextOf(shop->GetRootMainUI().Find("BG"), "Content/Box_Rare/Button_Diamond/Text_Num"), "150");
  EXPECT_EQ(TextOf(shop->GetRootMainUI().Find("BG"), "Content/Box_Rare/CardTotal/Text_CardNum"), "X8");
  ClickBox("Box_Rare", "Button_Diamond");
  EXPECT_EQ(Player().PlayerDiamond(), 350u);
  // The stored balance is read beside the live one: 500 - 150 = 350 must be saved by the purchase
  // itself, before the show has played.
  EXPECT_EQ(StateStorage::LoadData<std::uint32_t>(fmt::format("{0}PlayerDiamond", Player().PlayerID())), 350u);
  EXPECT_FALSE(shop->IsActiveState()) << "the shop hides during the show";
  ASSERT_TRUE(shop->ShowRunning());
  // This is a copy, not a reference, so it can still be compared with the player's cards after the
  // restart.
  const auto cards = Player().GetCardDic();
  int copies = 0;
  // Adds one for each card at level 1 or above, however many copies of it were drawn.
  for (const auto& [id, card] : cards) copies += card.nCardLv > 0 ? 1 : 0;
  EXPECT_GE(copies, 1);
  StepSeconds(0.8f);  // the first card is being revealed

  // The restart falls in the middle of the show. Equal cards afterwards prove that they were
  // stored at the purchase, and that the login neither loses them nor draws again.
  ASSERT_TRUE(Restart());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  EXPECT_EQ(Player().GetCardDic(), cards);
  EXPECT_EQ(Player().PlayerDiamond(), 350u);
}

TEST_F(CardShop, TheShowRevealsEveryCardThenClosesTheShop) {
  BootIntoGame();
  ASSERT_TRUE(Player().ChangePlayerDiamond(60));
  CShopUI* shop = OpenShop();
  ClickBox("Box_Common", "Button_Diamond");
  ASSERT_TRUE(shop->ShowRunning());
  // The station's bubbles step back under the show, though the shop itself hides.
  auto bubbles = [] {
    // The top UI is a panel apart from the shop, so its alpha can be read while the shop is hidden
    // and after it is gone: 0 is hidden, 1 fully drawn.
    CPlayerTopUI* top = PanelOf<CPlayerTopUI>(GameUIEnum::PlayerTopUI);
    return top->PromptRootPoint().GetComponent<engine::ui::CanvasGroup>()->alpha;
  };
  Step();
  EXPECT_EQ(bubbles(), 0.0f);
  // Taken before the show plays, with one entry per kind of card. The new player owns no cards, so
  // each kind must bring exactly one level-up panel.
  const std::size_t kinds = shop->CardResultDic().size();
  const int levelUps = PlayShow();
  EXPECT_EQ(bubbles(), 0.0f) << "still under the result";
  EXPECT_EQ(levelUps, static_cast<int>(kinds)) << "every new card reaches level 1";
  engine::ObjectHandle grid = shop->GetShowCardResultUI().Find("BG/Gridlayout/ViewPort/Content");
  ASSERT_EQ(grid.Get()->childCount(), kinds);
  int copies = 0;
  for (std::size_t i = 0; i < kinds; ++i) {
    // The label has a one-character prefix before the number, which substr(1) drops before the
    // conversion. The copies over all kinds must add up to the box's 5 cards.
    const std::string n = TextOf(grid.Get()->child(i)->handle(), "Cardbord/Image/Text_Num");
    copies += std::stoi(n.substr(1));
  }
  EXPECT_EQ(copies, 5);
  Click(shop->GetShowCardResultUI(), "BG/Button_Close");
  StepSeconds(0.8f);
  EXPECT_FALSE(CGameUIManager::GetInstance().IsGameUIObject(GameUIEnum::ShopUI));
  Step();
  EXPECT_EQ(bubbles(), 1.0f);
}

// What a box promises before it is bought is what its draw gives: the card
// count exactly, and at least the rare and legend cards it shows.
TEST_F(CardShop, EachBoxDrawsTheCardsItsPreviewPromises) {
  BootIntoGame();
  FinishTutorial();
  const std::pair<const char*, std::uint8_t> boxes[] = {{"Box_Common", 101}, {"Box_Rare", 102}, {"Box_Legend", 103}};
  // Draws vary, so each box is opened four times, twelve purchases in all, to give a broken
  // promise more chances to show.
  for (int round = 0; round < 4; ++round)
    for (const auto& [box, id] : boxes) {
      SCOPED_TRACE(box);
      // Topped up on every pass, so that a purchase never fails for want of diamonds; what a box
      // leaves over carries on to the next.
      ASSERT_TRUE(Player().ChangePlayerDiamond(400));
      CShopUI* shop = OpenShop();
      const std::string at = std::string("Content/") + box + "/";
      // Turns a preview label into a number, "X8" into 8. The previews are read before the click
      // because the shop hides once the show starts.
      auto count = [&](const std::string& path) { return std::stoi(TextOf(shop->GetRootMainUI().Find("BG"), at + path).substr(1)); };
      const int total = count("CardTotal/Text_CardNum");
      const int rare = count("CardSpecial/Image_Blue/Text_CardNum");
      const int legend = count("CardSpecial/Image_purple/Text_CardNum");
      EXPECT_EQ(TextOf(shop->GetRootMainUI().Find("BG"), at + "CardSpecial/Text_Guaranteed"), "必出") << "the counts read as a floor";
      ClickBox(box, "Button_Diamond");
      ASSERT_TRUE(shop->ShowRunning());
      // Slot 0 holds all copies and slots 1 to 3 the copies by quality. A card of quality 2 drawn
      // three times adds 3 to slot 0 and 3 to slot 2.
      int drawn[4] = {0, 0, 0, 0};
      for (const CardReveal& card : shop->CardResultDic()) {
        const CCardData* row = nullptr;
        // The assert also guards the use of row below, which stays null when the card is not in
        // the table.
        ASSERT_TRUE(CGameDataMgr::Instance().CardDataMgr.GetCardData(card.CardId, row));
        drawn[0] += card.Count;
        // The clamp keeps the index inside the array and out of slot 0, the total: quality 0
        // counts as 1, and 5 would count as 3.
        drawn[std::clamp<int>(row->Quality, 1, 3)] += card.Count;
      }
      EXPECT_EQ(drawn[0], total);
      // The rare and legend counts are minimums, so a lucky draw may exceed them, while the total
      // above must match exactly.
      EXPECT_GE(drawn[2], rare);
      EXPECT_GE(drawn[3], legend);
      PlayShow();
      Click(shop->GetShowCardResultUI(), "BG/Button_Close");
      StepSeconds(0.8f);
    }
}

TEST_F(CardShop, TooFewDiamondsShowTheToastAndSpendNothing) {
  BootIntoGame();
  OpenShop();
  // A new player holds no diamonds, so this purchase cannot be paid and must leave balance, cards
  // and show untouched.
  ClickBox("Box_Legend", "Button_Diamond");
  EXPECT_EQ(Player().PlayerDiamond(), 0u);
  EXPECT_TRUE(Player().GetCardDic().empty());
  EXPECT_FALSE(Shop()->ShowRunning());
  EXPECT_TRUE(CRollTextUI::Instance().IsVerticalRollTextUIShow());
}

TEST_F(CardShop, TheFreeBoxOpensOnTheWallClockAndItsCountdownSurvivesARestart) {
  auto now = std::chrono::system_clock::now();
  // The lambda captures now by reference, so changing the variable later moves the game's wall
  // clock. Until then the clock stands still, however many frames are stepped.
  engine::Clock::SetSource([&] { return now; });
  BootIntoGame();
  FinishTutorial();  // else the next login starts a new player
  EXPECT_TRUE(CShopUI::RefreshFreeBoxReceiveTips()) << "a new player's free box is ready";
  CShopUI* shop = OpenShop();
  EXPECT_FALSE(Shown(shop->GetRootMainUI().Find("BG"), "Content/Box_Free/Text_Time"));
  EXPECT_TRUE(WidgetInteractable(shop->GetRootMainUI().Find("BG").Find("Content/Box_Free/Button_Adv")));
  ClickBox("Box_Free", "Button_Adv");
  ASSERT_TRUE(shop->ShowRunning());
  const std::int64_t due = Box().FreeBoxGetTime;
  // With the clock standing still the due time can be checked exactly: 14400 seconds, four hours,
  // after the moment of opening.
  EXPECT_EQ(due, CardBoxNow() + 14400);
  EXPECT_FALSE(CShopUI::RefreshFreeBoxReceiveTips());
  PlayShow();
  Click(shop->GetShowCardResultUI(), "BG/Button_Close");
  StepSeconds(0.8f);
  const auto cards = Player().GetCardDic();

  // A speed-up of the game does not open it early; the wall clock does.
  engine::Time::SetTimeScale(50.0f);
  shop = OpenShop();
  EXPECT_TRUE(Shown(shop->GetRootMainUI().Find("BG"), "Content/Box_Free/Text_Time"));
  // While it waits its button is off and drawn grey, not in the ready yellow.
  engine::ObjectHandle take = shop->GetRootMainUI().Find("BG").Find("Content/Box_Free/Button_Adv");
  EXPECT_FALSE(WidgetInteractable(take));
  EXPECT_EQ(SpriteOf(take), "Button_Grey");
  StepSeconds(10.0f);
  // The button is off, so this tap must start no show and add no cards, even after the sped-up
  // game time.
  ClickBox("Box_Free", "Button_Adv");
  EXPECT_FALSE(shop->ShowRunning());
  EXPECT_EQ(Player().GetCardDic(), cards);
  engine::Time::SetTimeScale(1.0f);

  ASSERT_TRUE(Restart());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  EXPECT_EQ(Box().FreeBoxGetTime, due);
  EXPECT_FALSE(CShopUI::RefreshFreeBoxReceiveTips());
  // Moves the clock exactly onto the due time, which shows that the box opens at that second and
  // not only after it.
  now += std::chrono::seconds(14400);
  EXPECT_TRUE(CShopUI::RefreshFreeBoxReceiveTips());
  shop = OpenShop();
  // Found again because the earlier handle belonged to the shop from before the restart.
  take = shop->GetRootMainUI().Find("BG").Find("Content/Box_Free/Button_Adv");
  EXPECT_TRUE(WidgetInteractable(take));
  EXPECT_EQ(SpriteOf(take), "Button_Yellow");
  // Puts the default source back before now, which the lambda refers to, goes out of scope.
  engine::Clock::ResetSource();
}

TEST_F(CardShop, WatchedAdsCountTowardTheirBoxEvenWhenTheShopClosesAndThenOpenIt) {
  BootIntoGame();
  // Shortens the host's ad to half a second, so the 1.5 seconds stepped after each tap cover it
  // whole.
  Host()->adSeconds = 0.5;
  CShopUI* shop = OpenShop();
  EXPECT_EQ(TextOf(shop->GetRootMainUI().Find("BG"), "Content/Box_Common/Button_Adv/Text_Num"), "观看广告\n0/2");
  ClickBox("Box_Common", "Button_Adv");
  shop->CloseUI();  // the shop goes before the ad ends
  StepSeconds(1.5f);
  EXPECT_EQ(Box().WatchAdvCount[0], 1);
  // The first shop was closed while its ad ran, so the second ad is watched from a newly opened
  // one; the count carries over through the saved state.
  shop = OpenShop();
  ClickBox("Box_Common", "Button_Adv");
  StepSeconds(1.5f);
  EXPECT_EQ(Box().WatchAdvCount[0], 2);
  // Slot 0 belongs to the common box. Another box's slot must stay at 0, as ads are counted per
  // box.
  EXPECT_EQ(Box().WatchAdvCount[1], 0);
  EXPECT_EQ(TextOf(shop->GetRootMainUI().Find("BG"), "Content/Box_Common/Button_Adv/Text_Num"), "免费开启");
  // With 2 of 2 ads watched this tap plays no ad: the show is running at once, without a step, and
  // the count starts again from 0.
  ClickBox("Box_Common", "Button_Adv");
  EXPECT_TRUE(shop->ShowRunning());
  EXPECT_EQ(Box().WatchAdvCount[0], 0);
  EXPECT_FALSE(Player().GetCardDic().empty());
}

TEST_F(CardShop, TheCollectionShowsEveryCardWithItsProgressAndItsFigures) {
  BootIntoGame();
  const CCardDataMgr& table = CGameDataMgr::Instance().CardDataMgr;
  Player().AddCardData(RoleCardData(3, 1, 7, 0));  // level 3, 2 of 3 spare
  // A reference to the player's own cards. The next entries are written straight into it, past
  // AddCardData, to set up states such as level 0 or spare copies at level 30.
  auto& owned = Player().GetCardDic();
  owned[8] = RoleCardData(8, 30, 5, 5);
  owned[9] = RoleCardData(9, 30, 0, 5);
  owned[10] = RoleCardData(10, 0, 0, 5);
  struct Case {
    std::uint8_t id;
    bool owned;
    int level;
    const char* count;
    // Level 30 has a full bar whatever its count, even "0/0", where a plain division would have no
    // result. Card 10 is owned but stored at level 0, and shows as level 1 with the same "0/2" as
    // card 1, which is not owned.
    float fill;
  } cases[] = {{1, false, 1, "0/2", 0.0f}, {3, true, 3, "2/3", 2.0f / 3.0f}, {8, true, 30, "5/5", 1.0f},
               {9, true, 30, "0/0", 1.0f}, {10, true, 1, "0/2", 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const CardDisplay d = CardDisplayOf(Player(), table, c.id);
    EXPECT_EQ(d.Owned, c.owned);
    EXPECT_EQ(d.Level, c.level);
    EXPECT_EQ(d.CountText, c.count);
    EXPECT_FLOAT_EQ(d.Fill, c.fill);
  }

  auto* screen = PanelOf<CCardUI>(GameUIEnum::CardUI);
  screen->ShowUI(true);
  StepSeconds(0.5f);
  // Card 1 is not owned: its item shows the lock and hides the level. Its info panel still opens,
  // with power 0 but the card's attributes filled in.
  engine::ObjectHandle item = screen->CardItem(1);
  ASSERT_TRUE(item);
  EXPECT_TRUE(Shown(item, "Image_Lockbg"));
  EXPECT_FALSE(Shown(item, "Image/Text_Lev"));
  EXPECT_EQ(TextOf(screen->CardItem(3), "Image_Count_Bg/Text_Count"), "2/3");
  EXPECT_EQ(screen->CardItem(12).Get()->parentObject()->name(), "CardGridContent");
  Click(item, "Image_IconBG");
  ASSERT_TRUE(screen->GetCardInfoUI());
  EXPECT_EQ(TextOf(screen->GetCardInfoUI(), "AttributeContent/Top/Text_Power"), "0");
  EXPECT_EQ(TextOf(screen->GetCardInfoUI(), "AttributeContent/Panel/Attribute_Dam/Text_Num"), "20");
  EXPECT_EQ(TextOf(screen->GetCardInfoUI(), "AttributeContent/Panel/Attribute_BaoJiLu/Text_Num"), "5%");
  EXPECT_EQ(TextOf(screen->GetCardInfoUI(), "AttributeContent/Panel/Attribute_BaoJiShanHai/Text_Num"), "30");
  // The empty path clicks the info panel itself, which closes it. The step that follows lets it go
  // before the handle is checked.
  Click(screen->GetCardInfoUI(), "");
  Step();
  EXPECT_FALSE(screen->GetCardInfoUI());

  // Its shop link closes it and opens the shop.
  Click(screen->GetRootMainUI().Find("BG"), "Button_GetCard");
  StepSeconds(0.5f);
  EXPECT_FALSE(CGameUIManager::GetInstance().IsGameUIObject(GameUIEnum::CardUI));
  EXPECT_TRUE(Shop()->IsActiveState());
}

TEST_F(CardShop, TheMedalPopupLocksTheTiersNotReachedAndTheDogIsAdoptedOncePerRewardedAd) {
  BootIntoGame();
  Player().AddMedalCount(30);
  auto* medals = PanelOf<CMedalUI>(GameUIEnum::MedalUI);
  medals->ShowUI(true);
  StepSeconds(0.5f);
  engine::ObjectHandle rows = medals->GetRootMainUI().Find("View").Find("Content");
  ASSERT_EQ(rows.Get()->childCount(), 4u);
  // With 30 medals the first two tiers are open and the last two locked; the first row's label
  // gives its own limit, 10.
  const bool locked[] = {false, false, true, true};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(Shown(rows.Get()->child(i)->handle(), "Image_Lock"), locked[i]) << i;
  EXPECT_EQ(TextOf(rows.Get()->child(0)->handle(), "Text"), ">=10");
  // A tap on the backdrop beside the view closes it.
  engine::Input::QueuePointerDown(glm::vec2(30.0f, 1300.0f));
  engine::Input::QueuePointerUp(glm::vec2(30.0f, 1300.0f));
  StepSeconds(0.5f);
  EXPECT_FALSE(CGameUIManager::GetInstance().IsGameUIObject(GameUIEnum::MedalUI));

  int adoptions = 0;
  // Counts only calls with a negative time: s < 0 adds 1 for those and 0 for the rest.
  CPlayerController::GetInstance().SetPlayerDogIconTimeAction([&](std::int32_t s) { adoptions += s < 0; });
  Host()->adSeconds = 0.5;
  auto* dog = PanelOf<CDogUI>(GameUIEnum::DogUI);
  dog->ShowUI(true);
  StepSeconds(0.5f);
  EXPECT_EQ(TextOf(dog->GetRootMainUI(), "ImageBG/Image/Text"), "领养一只消防犬，全站收入永久提高20%");
  ASSERT_TRUE(Shown(dog->GetRootMainUI(), "ImageBG/Button"));
  Click(dog->GetRootMainUI(), "ImageBG/Button");
  Click(dog->GetRootMainUI(), "ImageBG/Button");  // the ad is playing: ignored
  // Long enough for two ads of half a second in a row, so a count of 1 shows that the second tap
  // started none.
  StepSeconds(2.0f);
  EXPECT_EQ(adoptions, 1);
  EXPECT_TRUE(StateStorage::HasKey(fmt::format("DogState - {0}", Player().PlayerID())));
  EXPECT_FALSE(CGameUIManager::GetInstance().IsGameUIObject(GameUIEnum::DogUI));
}

}  // namespace

namespace {

TEST_F(CardShop, ARewardedBoxDrawsAndShowsOnAShopNeverBuiltWhichStaysUnbuilt) {
  BootIntoGame();
  const CShopData* row = nullptr;
  ASSERT_TRUE(CGameDataMgr::Instance().ShopDataMgr.GetShopData(101, row));
  CShopUI* shop = Shop();
  EXPECT_FALSE(shop->BuildBuyCardResult(nullptr));
  // Called directly, without ShowUI, so the draw and the show must work while the shop's main root
  // does not exist.
  ASSERT_TRUE(shop->BuildBuyCardResult(row));
  EXPECT_FALSE(Player().GetCardDic().empty()) << "the cards are in before the show";
  EXPECT_FALSE(shop->IsRootMainUI());
  PlayShow();
  Click(shop->GetShowCardResultUI(), "BG/Button_Close");
  StepSeconds(0.8f);
  // Unlike after a purchase in the open shop, closing the result here leaves the panel registered,
  // still without its main root.
  EXPECT_TRUE(CGameUIManager::GetInstance().IsGameUIObject(GameUIEnum::ShopUI));
  EXPECT_FALSE(Shop()->IsRootMainUI());
  EXPECT_FALSE(Shop()->ShowRunning());
}

}  // namespace

namespace {

TEST_F(CardShop, TheDogTextShowsTheBonusAsAWholePercentTruncated) {
  BootIntoGame();
  GameConstant* tuning = GameConstant::GetInstance();
  ASSERT_NE(tuning, nullptr);
  // 0.155 is 15.5 percent and must read "15"; rounding would give "16". 0.2 checks a value with
  // nothing to cut off.
  for (auto [bonus, shown] : {std::pair{0.2f, "20"}, std::pair{0.155f, "15"}}) {
    SCOPED_TRACE(shown);
    // Set before the panel is shown, since its text is built from this value.
    tuning->DogPercentageOfRevenue = bonus;
    auto* dog = PanelOf<CDogUI>(GameUIEnum::DogUI);
    dog->ShowUI(true);
    EXPECT_EQ(TextOf(dog->GetRootMainUI(), "ImageBG/Image/Text"),
              std::string("领养一只消防犬，全站收入永久提高") + shown + "%");
    // Removes the panel so that the next pass builds a new one with the new bonus; the step lets
    // the removal finish.
    CGameUIManager::GetInstance().DestoryGameUIOjbect(GameUIEnum::DogUI);
    Step();
  }
}

}  // namespace

/*
 * Exercises the floating indicators of a booted station: countdown bars, coin and damage numbers,
 * emojis, talk bubbles and obstacle bars. The fixture clears the station first, so a test spawns
 * the characters it needs, asks the panel for an indicator, lets game time pass with Step or
 * StepSeconds, and then reads the panel's list or the widgets under its prompt and raid roots.
 * Handles are copied out before time passes, because a list entry goes when its indicator ends
 * while the handle can still be asked whether its object lives.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <fmt/format.h>

#include "core/game_common.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "simulation/building_path_manager.h"
#include "simulation/hotline_room.h"
#include "simulation/player_manager.h"
#include "support/booted_station_fixture.h"
#include "ui/player_top_ui.h"

namespace {

// The order in SetUp matters: the station must be booted before its room and characters can be
// removed, and the panel pointer is fetched last, after a frame has run on the emptied station.
class Indicators : public StationFixture {
 protected:
  void SetUp() override {
    StationFixture::SetUp();
    BootIntoGame();
    // Only the indicators a test asks for: no desk calls, no characters.
    if (auto* room = dynamic_cast<CHotlineRoom*>(Building(102))) room->DestoryBuilding();
    TakeCharactersOff();
    Step();
    top = PanelOf<CPlayerTopUI>(GameUIEnum::PlayerTopUI);
    // A fatal failure here keeps the test body from running, so the tests use the panel and its
    // prompt root without checking them again.
    ASSERT_NE(top, nullptr);
    ASSERT_TRUE(top->PromptRootPoint());
  }
  static CPlayerBase* Stander() {
    CPlayerBase* p = nullptr;
    auto point = CBuildingPathManager::GetInstance().GetRandSpawnPointTransform(false);
    CPlayerManager::GetInstance().GetPlayer(CPlayerManager::GetInstance().SpawnPlayer(1, RoleType_Enum::WorkerType, point), p);
    return p;
  }
  // The index is not checked here; callers first assert the list's size or derive the index from
  // an iterator they have found.
  float Fill(std::size_t i) const {
    return top->PlayerIconList()[i].CurIconImage.GetComponent<engine::ui::Image>()->fillAmount;
  }
  CPlayerTopUI* top = nullptr;
};

TEST(IndicatorScale, FollowsTheZoom) {
  struct Case {
    float height, size, scale;
  };
  // The rows agree with height / (200 * size): 1334 / (200 * 6.67) is 1, doubling the size halves
  // the scale to 0.5, and a size of 45 gives 1334 / 9000, about 0.148.
  for (const Case& c : {Case{1334, 6.67f, 1.0f}, Case{1334, 13.34f, 0.5f}, Case{1334, 45, 1334.0f / 9000}}) {
    EXPECT_NEAR(CPlayerTopUI::IndicatorScale(c.height, c.size), c.scale, 1e-4f) << c.size;
  }
}

TEST_F(Indicators, ACountdownBarFillsOverItsTimeAndGoesWhenItRunsOut) {
  CPlayerBase* p = Stander();
  ASSERT_NE(p, nullptr);
  top->AddPlayerTimeIconUI(10.0f, p->PlayerID());
  ASSERT_EQ(top->PlayerIconList().size(), 1u);
  EXPECT_FLOAT_EQ(Fill(0), 0.0f);
  StepSeconds(3);
  EXPECT_NEAR(Fill(0), 0.3f, 0.01f);
  // Copied now, because the list entry that holds it is gone once the time has run out.
  engine::ObjectHandle bar = top->PlayerIconList()[0].CurIconObject;
  // 3 + 7.1 = 10.1 s, a little past the bar's 10 s, so the check does not hang on one exact frame.
  StepSeconds(7.1f);
  EXPECT_TRUE(top->PlayerIconList().empty());
  Step();
  // A finished bar may be destroyed or kept hidden for another use; both count as gone, and
  // IsValid comes first so that a dead handle is not followed.
  EXPECT_FALSE(bar.IsValid() && bar.Get()->activeInHierarchy()) << "gone from the screen";

  // A bar of no length shows full.
  CPlayerTopUI::CPlayerIconInfo zero(0.0f, PlayerIconType::TimeType, p->PlayerID(), {});
  // This entry is built by hand and never joins the panel's list, so the test supplies its image
  // object and calls UpdateTime itself.
  zero.CurIconImage = top->PromptRootPoint();
  zero.UpdateTime(0.1f);
  EXPECT_TRUE(zero.IsOver());
}

TEST_F(Indicators, ANewBarReplacesTheCharactersOthersAndAGoneCharacterTakesItsIndicatorsAlong) {
  CPlayerBase* p = Stander();
  CPlayerBase* q = Stander();
  top->AddPlayerTimeIconUI(10.0f, p->PlayerID());
  top->AddPlayerTimeIconUI(10.0f, q->PlayerID());
  // The first entry is p's, since p's bar was added before q's. Its handle is needed after the
  // next call has replaced it.
  engine::ObjectHandle first = top->PlayerIconList()[0].CurIconObject;
  top->AddPlayerTimeIconUI(5.0f, p->PlayerID());
  EXPECT_FALSE(first.Get()->activeSelf()) << "hidden at once";
  Step();
  // Three bars were asked for, but p's second took the place of his first: one for p and one for q
  // remain.
  EXPECT_EQ(top->PlayerIconList().size(), 2u);

  // The id is copied while q still exists; the pointer must not be used after the character is
  // destroyed.
  const std::uint32_t gone = q->PlayerID();
  CPlayerManager::GetInstance().DestoryPlayer(gone);
  Step();
  ASSERT_EQ(top->PlayerIconList().size(), 1u);
  EXPECT_EQ(top->PlayerIconList()[0].CurPlayer, p->PlayerID());
}

TEST_F(Indicators, AnOldChiefHideDoesNotHideANewerBubble) {
  engine::ObjectHandle desk = Building(102)->GetBuindingObject();
  top->AddPlayerTalkUI(desk, 2110);
  engine::ObjectHandle bubble = top->FireChiefBubble();
  ASSERT_TRUE(bubble);
  EXPECT_EQ(bubble.Find("Text").GetComponent<engine::ui::Text>()->text, "火警太多了，快升级消防车！");
  // The two showings overlap on purpose: the first starts at 0 s and the second at 10 s, so at 16
  // s the bubble is 16 s old by the first but only 6 s by the second.
  StepSeconds(10);
  top->AddPlayerTalkUI(desk, 999999);
  EXPECT_EQ(bubble.Find("Text").GetComponent<engine::ui::Text>()->text, "我要让消防局成为宇宙第一!");
  StepSeconds(6);  // the first showing's hide falls due
  EXPECT_TRUE(bubble.Get()->activeSelf());
  // Now at 26 s, 16 s after the second showing, its own hide has fallen due as well.
  StepSeconds(10);
  EXPECT_FALSE(bubble.Get()->activeSelf());
  EXPECT_EQ(top->FireChiefBubble(), bubble) << "one bubble, shown again and again";
}

TEST_F(Indicators, CoinPopUpsRiseAndGoAndRaidNumbersHaveTheirOwnLayer) {
  top->AddMoneyIconUI(1234, {0, 0, 0});
  engine::Object* layer = top->PromptRootPoint().Get();
  // New widgets are appended, so the last child is the pop-up just added; no frame may run in
  // between, or another indicator could take that place.
  engine::ObjectHandle pop = layer->child(layer->childCount() - 1)->handle();
  EXPECT_EQ(pop.Find("MoneyIcon/Text").GetComponent<engine::ui::Text>()->text,
            "+ " + GameCommon::MoneyConvertUnitToText(1234));
  StepSeconds(1.2f);
  EXPECT_FALSE(pop.IsValid() && pop.Get()->activeInHierarchy()) << "gone from the screen";

  // Switching to the raid layer hides the ordinary prompt root, and the damage number below is
  // looked for under the raid root instead.
  top->RefreshPromptUIActive(true);
  EXPECT_FALSE(top->PromptRootPoint().Get()->activeSelf());
  top->AddDamageUI(500, {0, 0, 0}, true);
  engine::Object* raid = top->PromptRaidRootPoint().Get();
  ASSERT_EQ(raid->childCount(), 1u);
  EXPECT_TRUE(raid->child(0)->Find("Panel/ImageIsCrit").Get()->activeSelf());
  EXPECT_EQ(raid->child(0)->Find("Panel/Text_Damge").GetComponent<engine::ui::Text>()->text, "500");
  top->RefreshPromptUIActive(false);
  EXPECT_TRUE(top->PromptRootPoint().Get()->activeSelf());
  EXPECT_FALSE(top->PromptRaidRootPoint().Get()->activeSelf());
}

// Indicators that come and go are shown again from the ones that went: each
// must show nothing of its last use (text, fill, pulse, rise, colour, the
// crit mark), and a spare lost with its layer is not handed out.
TEST_F(Indicators, AnIndicatorShownAgainShowsNothingOfItsLastUse) {
  engine::Object* layer = top->PromptRootPoint().Get();
  // The talk timer may add a bubble meanwhile: the newest of the name asked.
  auto newest = [](engine::Object* parent, const std::string& name = "Damge") {
    // Testing before decrementing lets the unsigned index stop after 0 without wrapping: three
    // children are visited as 2, 1, 0. Hidden spares with the same name are passed over.
    for (std::size_t i = parent->childCount(); i-- > 0;)
      if (parent->child(i)->name() == name && parent->child(i)->activeSelf()) return parent->child(i)->handle();
    return engine::ObjectHandle{};
  };
  // One kind of indicator: the widget's object name, how to show it, and a time that outlasts one
  // showing, such as 2.5 s for a 2 s bar.
  struct Use {
    const char* name;
    std::function<void()> show;
    float seconds;
  };
  CPlayerBase* p = Stander();
  ASSERT_NE(p, nullptr);
  auto& players = CPlayerManager::GetInstance();
  const std::uint32_t fireman = players.SpawnPlayer(1, RoleType_Enum::FiremanType, 101);
  StepSeconds(3);
  const Use uses[] = {
      {"TimeIndicator", [&] { top->AddPlayerTimeIconUI(2.0f, p->PlayerID()); }, 2.5f},
      {"Attribute_money", [&] { top->AddMoneyIconUI(987654, {3, 0, 2}); }, 1.5f},
      {"MoneyText", [&] { top->AddMoneyInfoUI(55, {1, 0, 1}, "MoneyText", true); }, 1.5f},
      {"Emoji_head",
       [&] {
         // Only a fireman at rest or at work gets one: wait for him to be so.
         for (int i = 0; i < 30 * 20 && !newest(layer, "Emoji_head"); ++i) {
           top->AddPlayerEmoji(1.0f);
           // A frame runs only while no emoji has come, so the widget is described in the very
           // frame it was shown, as the other kinds are. The loop gives up after 600 steps.
           if (!newest(layer, "Emoji_head")) Step();
         }
       },
       1.5f},
  };
  for (const Use& use : uses) {
    SCOPED_TRACE(use.name);
    use.show();
    engine::ObjectHandle first = newest(layer, use.name);
    ASSERT_TRUE(first);
    std::vector<std::string> fresh;
    // The root is placed over its character at every use; below it all is the widget's own.
    auto describe = [](engine::ObjectHandle w) {
      std::vector<std::string> out;
      // A std::function, because the lambda calls itself for the children and needs a name to
      // capture.
      std::function<void(engine::Object&)> walk = [&](engine::Object& o) {
        const auto& t = o.transform();
        if (&o == w.Get()) {
          out.push_back(o.name() + (o.activeSelf() ? " on" : " off"));
          for (auto c : o.children()) walk(*c.Get());
          return;
        }
        std::string line = o.name() + (o.activeSelf() ? " on" : " off");
        // Fixed decimals keep tiny float differences from making two equal looks compare as
        // different strings.
        line += fmt::format(" {:.3f},{:.3f} s{:.3f},{:.3f}", t.localPosition.x, t.localPosition.y, t.localScale.x, t.localScale.y);
        if (auto* text = o.GetComponent<engine::ui::Text>()) line += " '" + text->text.get() + "'";
        if (auto* img = o.GetComponent<engine::ui::Image>()) line += fmt::format(" {} {:.3f}", img->sprite, img->fillAmount);
        if (auto* g = o.GetComponent<engine::ui::Graphic>()) line += fmt::format(" c{:.2f},{:.2f}", g->color.g, g->color.a);
        out.push_back(line);
        for (auto c : o.children()) walk(*c.Get());
      };
      walk(*w.Get());
      return out;
    };
    // Taken before any frame runs, as is the later one, so both show the widget at age zero and
    // its animation cannot make them differ.
    const std::vector<std::string> shownFirst = describe(first);
    for (int i = 0; i < 30 * 20 && first.IsValid() && first.Get()->activeInHierarchy(); ++i) Step();
    ASSERT_FALSE(first.IsValid() && first.Get()->activeInHierarchy());
    StepSeconds(use.seconds);
    use.show();
    engine::ObjectHandle again = newest(layer, use.name);
    ASSERT_TRUE(again);
    EXPECT_EQ(again, first) << "the spare is shown again";
    EXPECT_TRUE(again.Get()->activeSelf());
    EXPECT_EQ(describe(again), shownFirst);
    // Lets the second showing end too, so it does not linger into the next kind's turn.
    StepSeconds(use.seconds);
  }

  // The raid layer's numbers: a crit's red and mark do not stay.
  top->RefreshPromptUIActive(true);
  engine::Object* raid = top->PromptRaidRootPoint().Get();
  top->AddDamageUI(500, {0, 0, 0}, false);
  engine::ObjectHandle plain = newest(raid);
  // Copied by value: the same text object is reused below, and a reference would follow its later
  // colours.
  const glm::vec4 plainColour = plain.Find("Panel/Text_Damge").GetComponent<engine::ui::Text>()->color;
  StepSeconds(1.2f);
  top->AddDamageUI(900, {0, 0, 0}, true);
  StepSeconds(1.2f);
  top->AddDamageUI(100, {0, 0, 0}, false);
  engine::ObjectHandle last = newest(raid);
  // The same object served the plain 500 and now the plain 100, with a crit shown in between, so
  // leftovers of the crit would be seen here.
  EXPECT_EQ(last, plain);
  EXPECT_FALSE(last.Find("Panel/ImageIsCrit").Get()->activeSelf());
  EXPECT_EQ(last.Find("Panel/Text_Damge").GetComponent<engine::ui::Text>()->color, plainColour);
  EXPECT_EQ(last.Find("Panel/Text_Damge").GetComponent<engine::ui::Text>()->text, "100");
  top->RefreshPromptUIActive(false);

  // Spares destroyed with their layer are skipped (the fireman, who would
  // take one for his own bar, is sent off first).
  players.DestoryPlayer(fireman);
  top->AddPlayerTimeIconUI(0.1f, p->PlayerID());
  StepSeconds(0.5f);
  // Without a spare in store, the steps below would pass without ever meeting a destroyed one.
  ASSERT_GT(top->Spares().SpareCount("TimeIndicator"), 0u);
  // Loops over a copy of the child list, since destroying a child may change the list itself.
  for (engine::ObjectHandle h : std::vector<engine::ObjectHandle>(layer->children())) engine::World::Get().Destroy(h);
  Step();
  top->AddPlayerTimeIconUI(2.0f, p->PlayerID());
  const auto& list = top->PlayerIconList();
  // Searched by owner rather than by position, because the talk timer may have put other entries
  // in the list.
  auto his = std::find_if(list.begin(), list.end(), [&](const auto& i) { return i.CurPlayer == p->PlayerID(); });
  ASSERT_NE(his, list.end());
  ASSERT_TRUE(his->CurIconObject.IsValid());
  EXPECT_TRUE(his->CurIconObject.Get()->activeInHierarchy());
  EXPECT_FLOAT_EQ(Fill(static_cast<std::size_t>(his - list.begin())), 0.0f);
}

TEST_F(Indicators, EmojisAndTalkGoToFiremenWithoutIndicators) {
  top->AddPlayerEmoji(3.0f);
  EXPECT_TRUE(top->PlayerIconList().empty()) << "no firemen yet";
  auto& players = CPlayerManager::GetInstance();
  for (int i = 0; i < 2; ++i) players.SpawnPlayer(1, RoleType_Enum::FiremanType, 101);
  StepSeconds(3);
  std::vector<CPlayerBase*> firemen;
  ASSERT_TRUE(players.GetPlayer(RoleType_Enum::FiremanType, firemen));
  top->AddPlayerEmoji(3.0f);
  top->AddPlayerEmoji(3.0f);
  top->AddPlayerEmoji(3.0f);
  // Three calls for two firemen still give two entries: one who already has an indicator is passed
  // over.
  EXPECT_EQ(top->PlayerIconList().size(), 2u) << "one each, then nobody is left";
  // Called directly instead of waiting for the talk timer; its entry is appended, which makes it
  // the third and last.
  top->TalkTimeCallBack();
  ASSERT_EQ(top->PlayerIconList().size(), 3u);
  EXPECT_EQ(top->PlayerIconList().back().CurType, PlayerIconType::TalkType);
}

TEST_F(Indicators, AnObstacleBarStandsOverItsObstacleWhileTheMapHasIt) {
  top->AddObstacleUI(3, 30.0f);
  engine::ObjectHandle bar = top->ObstacleBar(3);
  ASSERT_TRUE(bar.IsValid());
  Step();
  const glm::vec3 unplaced = bar.Get()->transform().localPosition;

  engine::ObjectHandle obstacle = engine::World::Get().CreateObject("Obstacle3");
  obstacle.Get()->SetPosition({4.0f, 0.0f, -3.0f});
  Map().ObstacleDictionary[3] = obstacle;
  // The probe shares the prompt root as parent, so its local position compares directly with the
  // bar's. Placing it with the panel's own method gives the expected spot without repeating the
  // projection here.
  engine::ObjectHandle probe = engine::World::Get().CreateObject("Probe", top->PromptRootPoint());
  top->RefreshPlayerUIPostion(obstacle.Get()->position(), probe);
  Step();
  EXPECT_NE(bar.Get()->transform().localPosition, unplaced);
  EXPECT_EQ(bar.Get()->transform().localPosition, probe.Get()->transform().localPosition);

  obstacle.Get()->SetPosition({-2.0f, 0.0f, 5.0f});
  // The probe does not follow the obstacle by itself and must be placed again after each move.
  top->RefreshPlayerUIPostion(obstacle.Get()->position(), probe);
  Step();
  EXPECT_EQ(bar.Get()->transform().localPosition, probe.Get()->transform().localPosition);

  // Destroyed with the map's lookup: the bar stays where it last stood.
  const glm::vec3 last = bar.Get()->transform().localPosition;
  Map().DestoryObstacle(3);
  Map().DestoryObstacle(3);  // an unknown id does nothing
  engine::ObjectHandle gone;
  EXPECT_FALSE(Map().GetObstacle(3, gone));
  EXPECT_FALSE(gone.IsValid());
  Step();
  // DestoryObstacle removes more than the lookup entry: the obstacle's object is gone too once a
  // frame has run.
  EXPECT_FALSE(obstacle.IsValid());
  EXPECT_EQ(bar.Get()->transform().localPosition, last);
}

}  // namespace

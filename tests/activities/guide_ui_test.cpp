// The tutorial engine in the real game, on small step tables and a panel
// made for the test: grouping, each step kind, the click filter, auto-close,
// time-outs and a group queued behind a running one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activities/guide_base.h"
#include "activities/guide_ui.h"
#include "core/game_function.h"
#include "core/game_main.h"
#include "core/state_storage.h"
#include "engine/camera/camera.h"
#include "engine/physics/box_collider.h"
#include "data/game_data_mgr.h"
#include "simulation/player_controller.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/material.h"
#include "engine/ui/text.h"
#include "support/game_fixture.h"
#include "support/log_capture.h"
#include "ui/game_ui_manager.h"
#include "ui/x_point_event.h"

namespace {

// A panel with two buttons that reports its opening after 0.2 s.
class TestPanel : public CBaseUI {
 public:
  // The constructor builds no controls. Rows of kind 5 find this panel by its number,
  // DoubleIncomeUI.
  explicit TestPanel(GameUIEnum e) : CBaseUI(e) {}
  // While false, Update leaves UIAnimationState down, so a step that waits for this panel sees it
  // as not yet open although it is shown.
  bool reportsOpening = true;
  int okClicks = 0, otherClicks = 0, closes = 0;
  // Lets the Other button raise GuideUIClickState, the signal that ends a free-play step. Ok
  // leaves that flag alone, so a test can compare both kinds of click.
  bool otherRaisesGuideClick = false;

  // The object names are part of the tests: rows address "Ok", "Other", "Plain" and, from the
  // canvas root, "UI/TestPanel/Ok". Renaming one turns its step into a time-out.
  void InitUI() override {
    auto& w = engine::World::Get();
    RootMainUI = w.CreateObject("TestPanel", GetUIRootTransform("UI"));
    auto* rt = RootMainUI.Get()->AddComponent<engine::ui::RectTransform>();
    // Anchors on opposite corners with a zero sizeDelta stretch the root over its whole parent.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    Button("Ok", {100, 200}, [this] { ++okClicks; });
    auto plain = engine::World::Get().CreateObject("Plain", RootMainUI);  // no listener
    plain.Get()->AddComponent<engine::ui::RectTransform>()->anchoredPosition = {0, 400};
    plain.Get()->AddComponent<engine::ui::Image>();
    Button("Other", {-200, -300}, [this] {
      ++otherClicks;
      if (otherRaisesGuideClick) GuideUIClickState = true;
    });
  }
  // The flag and the timer are reset after the base call, so every showing has to earn its opening
  // report again.
  void ShowUI(bool on) override {
    CBaseUI::ShowUI(on);
    UIAnimationState = false;
    opened_ = 0;
  }
  // Time counts only while the panel is active. At 30 steps a second, 0.2 s is reached after about
  // six steps, and until then a step has no open panel to work on.
  void Update(float dt) override {
    if (!IsActiveState()) return;
    opened_ += dt;
    if (reportsOpening && opened_ >= 0.2f) UIAnimationState = true;
  }
  // Hides the root instead of destroying it, so the panel can be shown again. The count lets tests
  // tell the close made by a guide's start from the one made by auto-close.
  void CloseUI() override {
    ++closes;
    UIAnimationState = false;
    if (RootMainUI) RootMainUI.SetActive(false);
  }

 private:
  void Button(const std::string& name, glm::vec2 pos, std::function<void()> onClick) {
    auto b = engine::World::Get().CreateObject(name, RootMainUI);
    auto* rt = b.Get()->AddComponent<engine::ui::RectTransform>();
    rt->anchoredPosition = pos;
    rt->sizeDelta = {200, 80};
    b.Get()->AddComponent<engine::ui::Image>();
    // The handler is captured by value because the listener outlives this call. Only PointerClick
    // is passed on, so the other events of the same tap don't raise the counters.
    XPointEvent::AutoAddListener(b, [onClick](GameEventTriggerType t, const std::any&, engine::ui::PointerEventData*) {
      if (t == GameEventTriggerType::PointerClick) onClick();
    });
  }
  float opened_ = 0;
};

// The kind selects the step: 0 to 99 is a panel number, 105 free play, 205 a path from the canvas
// root, -1 a scene object, -2 a building, -3 a dialog, -4 a camera look, -5 a crew member and -6 a
// vehicle. MoveTime is the delay of panel and look steps; a dialog takes its delay from ScaleTime.
CGuideData Row(int kind, std::string path, float moveTime = 0, float scaleTime = 0) {
  CGuideData d;
  d.UIEnum = kind;
  d.UIPath = std::move(path);
  d.MoveTime = moveTime;
  d.ScaleTime = scaleTime;
  d.ShowDirection = 0;
  return d;
}

// This is the live table the game reads, not a copy, so rows must be in place before Start.
auto& Table() { return CGameDataMgr::Instance().GuideDataMgr.GuideDataDictionary; }

class GuideRun : public GameFixture {
 protected:
  // Boots into play first and only then swaps the table and adds the panel, so the tests begin
  // with no guide, no rows and one known panel.
  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(StepUntil([&] { return InGame(); }));
    // The new player's own tutorial makes way for the test's tables.
    Reg().DestoryGameUIOjbect(GameUIEnum::GuideUI);
    // The table owns its rows and GetGuideData hands out plain pointers to them, so the old guide
    // is given a frame to go before the rows are freed.
    Step();
    Table().clear();
    auto made = std::make_unique<TestPanel>(GameUIEnum::DoubleIncomeUI);
    // Taken before the move below, which leaves made empty. The registry owns the panel from then
    // on.
    panel = made.get();
    ASSERT_NE(Reg().AddGameUIOjbect(GameUIEnum::DoubleIncomeUI, std::move(made)), nullptr);
  }
  static CGameUIManager& Reg() { return CGameUIManager::GetInstance(); }
  // Appends copies in the order given, which is the order of the steps. A second call for the same
  // group extends it rather than replacing it.
  static void SetRows(int group, const std::vector<CGuideData>& rows) {
    auto& list = Table().FindOrAdd(group);
    for (const auto& r : rows) list.push_back(std::make_unique<CGuideData>(r));
  }
  static CLocalPlayerData& Player() { return CPlayerController::GetInstance().PlayerData(); }
  // Asks whether the guide exists before fetching it, because GetGameUIObject creates one on
  // demand, as Start relies on. Returns null once the tutorial has ended and its object is gone.
  static CGuideUI* Guide() {
    if (!Reg().IsGameUIObject(GameUIEnum::GuideUI)) return nullptr;
    return dynamic_cast<CGuideUI*>(Reg().GetGameUIObject(GameUIEnum::GuideUI));
  }
  // The group is set before ShowUI, which can already run steps, even a whole group, before it
  // returns. If a guide is running, the same two calls queue the group behind it.
  static void Start(int group) {
    auto* g = dynamic_cast<CGuideUI*>(Reg().GetGameUIObject(GameUIEnum::GuideUI));
    ASSERT_NE(g, nullptr);
    g->InitGuideID(group);
    g->ShowUI(true);
  }
  // The limit of 800 steps is about 26 s of play, shorter than the 90 s wait for a handled click,
  // so a step stuck on its click fails here instead of timing out into a pass.
  bool Done(int group) { return StepUntil([&] { return Player().IsGuideID(group); }, 800); }
  void OpenPanel() { panel->ShowUI(true); }
  // Measured from the middle of the canvas. The current step and its material must exist, so poll
  // with HoleOnOk first.
  glm::vec2 HoleCentre() const {
    return glm::vec2(Guide()->GetCurGuide()->material->GetVector("_Center"));
  }
  // Whether the hole sits on the test panel's Ok button.
  bool HoleOnOk() const {
    // Polled from the first frame on, when the guide, its step or the material may not be there
    // yet. Each is tested before the next is reached through it.
    if (!Guide() || !Guide()->GetCurGuide() || !Guide()->GetCurGuide()->material) return false;
    const glm::vec2 c =
        panel->GetRootMainUI().Find("Ok").GetComponent<engine::ui::RectTransform>()->CanvasRect().center();
    // CanvasRect counts from the canvas corner and the hole from its middle, so half of 750 x 1334
    // is taken off: a centre at (475, 867) becomes (100, 200).
    return glm::length(HoleCentre() - (c - glm::vec2(375, 667))) < 0.5f;
  }

  // A point on the ground the camera looks at.
  static glm::vec3 GroundAhead() {
    engine::Object* camera = GameMain::MainCamera().Get();
    const glm::vec3 p = camera->position();
    const glm::vec3 f = camera->rotation() * glm::vec3(0, 0, 1);
    // Follows the view ray down to height 0. From a height of 10 with f.y = -0.5 the factor is 20,
    // and 10 - 0.5 * 20 = 0. The camera must look downwards: a level view would divide by zero.
    return p + f * (p.y / -f.y);
  }

  // A time-out is normal play: an info line, no error (which would carry a
  // stack trace and send crash mail).
  bool LoggedAsInfo(const std::string& part) const {
    // One matching entry of another type fails the check even if an info line matches too, and no
    // match at all gives false.
    bool found = false;
    for (const auto& e : capture.entries) {
      if (e.message.find(part) == std::string::npos) continue;
      if (e.type != engine::LogType::Info) return false;
      found = true;
    }
    return found;
  }

  TestPanel* panel = nullptr;
  LogCapture capture;
};

TEST_F(GuideRun, AGroupWithoutRowsEndsAtOnceAndOnly1000WritesTheTutorialDoneKey) {
  Start(7000);
  Step();
  // A group with no rows still counts as played, so it isn't waited for again.
  EXPECT_TRUE(Player().IsGuideID(7000));
  EXPECT_FALSE(Reg().IsGameUIObject(GameUIEnum::GuideUI));
  EXPECT_FALSE(StateStorage::HasKey(Player().GuideKey()));
  Start(1000);
  Step();
  EXPECT_TRUE(Player().IsGuideID(1000));
  EXPECT_TRUE(StateStorage::HasKey(Player().GuideKey()));
}

TEST_F(GuideRun, RowsAreGroupedByThousandsInFileOrder) {
  // SetUp emptied the table, so the game's own rows are loaded again for this test.
  CGameDataMgr::Instance().GuideDataMgr.LoadGuideDataFile();
  std::vector<const CGuideData*> steps;
  CGameDataMgr::Instance().GuideDataMgr.GetGuideData(1000, steps);
  ASSERT_FALSE(steps.empty());
  for (const auto& [group, rows] : Table()) EXPECT_EQ(group % 1000, 0);
  // The vector still holds the rows of group 1000 here. An unknown group must empty it, not just
  // leave it alone.
  CGameDataMgr::Instance().GuideDataMgr.GetGuideData(1500, steps);
  EXPECT_TRUE(steps.empty());
}

TEST_F(GuideRun, APanelStepLetsOnlyAClickInsideTheHoleThroughAndEndsAfterTheHandler) {
  SetRows(3000, {Row(5, "Ok", 0.3f), Row(-3, "好", 0, 0.1f)});
  Start(3000);  // the start closes other panels: open it afterwards
  OpenPanel();
  ASSERT_TRUE(StepUntil([&] { return HoleOnOk(); }));
  // 15 steps are 0.5 s, longer than the row's delay of 0.3 s.
  Step(15);  // past the delay: the step now waits for a handled click
  Click(panel->GetRootMainUI(), "Other");
  EXPECT_EQ(panel->otherClicks, 0);
  // A panel step ends on this flag, so a blocked click that set it would end the step without its
  // target being used.
  EXPECT_FALSE(XPointEvent::ExcuteCallBackState) << "a blocked click is not a handled one";
  Step(30);
  EXPECT_FALSE(Player().IsGuideID(3000));
  Click(panel->GetRootMainUI(), "Ok");
  EXPECT_EQ(panel->okClicks, 1);
  EXPECT_TRUE(Done(3000));
  EXPECT_EQ(panel->closes, 1);  // by the start only: no auto-close on that row
}

TEST_F(GuideRun, ClicksDuringTheDelayAreBlocked) {
  SetRows(3000, {Row(5, "Ok", 3.0f)});
  Start(3000);  // the start closes other panels: open it afterwards
  OpenPanel();
  ASSERT_TRUE(StepUntil([&] { return HoleOnOk(); }));
  // The hole is already in place, but the 3 s delay has only begun: position alone doesn't mean
  // that clicks are taken.
  Click(panel->GetRootMainUI(), "Ok");
  EXPECT_EQ(panel->okClicks, 0);
  EXPECT_FALSE(Player().IsGuideID(3000));
}

// A tap on the target while its hole still shrinks is not lost: it reaches
// the target once the step takes clicks. One beside the target stays blocked.
TEST_F(GuideRun, ATapOnTheTargetWhileItsHoleShrinksReachesItOnceTheStepTakesClicks) {
  CGuideData row = Row(5, "Ok", 0, 1.0f);
  row.ShapeScale = 1.0f;
  SetRows(3000, {row});
  Start(3000);
  OpenPanel();
  ASSERT_TRUE(StepUntil([&] { return HoleOnOk(); }));
  // Makes sure both taps below fall inside the shrink. Otherwise the test could pass with a plain
  // click.
  ASSERT_TRUE(Guide()->GetCurGuide()->isScaling);
  Click(panel->GetRootMainUI(), "Other");
  Click(panel->GetRootMainUI(), "Ok");
  EXPECT_EQ(panel->okClicks, 0) << "blocked while the hole shrinks";
  // No further click is sent, so the step can only end through the tap made during the shrink.
  EXPECT_TRUE(Done(3000));
  EXPECT_EQ(panel->okClicks, 1);
  EXPECT_EQ(panel->otherClicks, 0);
}

TEST_F(GuideRun, AutoCloseClosesTheStepsPanel) {
  CGuideData row = Row(5, "Ok");
  row.AutomaticCloseUIEvent = true;
  SetRows(3000, {row});
  Start(3000);  // the start closes other panels: open it afterwards
  OpenPanel();
  ASSERT_TRUE(StepUntil([&] { return HoleOnOk(); }));
  // With no delay on the row, one frame is enough for the step to start taking clicks.
  Step();
  Click(panel->GetRootMainUI(), "Ok");
  EXPECT_TRUE(Done(3000));
  EXPECT_EQ(panel->closes, 2);  // by the start, then by the step's end
  EXPECT_FALSE(panel->IsActiveState());
}

TEST_F(GuideRun, FreePlayLetsEveryClickThroughUntilAScreenRaisesTheGuideClick) {
  SetRows(3000, {Row(105, "-")});
  Start(3000);  // the start closes other panels: open it afterwards
  OpenPanel();
  Step(40);
  Click(panel->GetRootMainUI(), "Ok");
  EXPECT_EQ(panel->okClicks, 1);
  // Ok's click was handled, which would end a panel step. Free play has to ignore it and wait for
  // GuideUIClickState.
  Step(5);
  EXPECT_FALSE(Player().IsGuideID(3000));
  panel->otherRaisesGuideClick = true;
  Click(panel->GetRootMainUI(), "Other");
  EXPECT_TRUE(Done(3000));
}

TEST_F(GuideRun, FreePlayWhoseScreenNeverRaisesTheGuideClickEndsInTime) {
  SetRows(3000, {Row(105, "-"), Row(-3, "下一步", 0, 0.1f)});
  Start(3000);
  OpenPanel();
  Step(60);
  EXPECT_FALSE(Player().IsGuideID(3000));
  // The limit is the click time-out at 30 steps a second plus 2 s to spare, which also covers the
  // short dialog after it.
  EXPECT_TRUE(StepUntil([&] { return Player().IsGuideID(3000); }, static_cast<int>(CGuideUI::kClickTimeout * 30) + 60));
  EXPECT_TRUE(LoggedAsInfo("never ended its free play"));
}

// Each pointer stands beside the hole, off the target and its label; one
// that would leave the screen comes from the other side.
TEST_F(GuideRun, TheFingerPointsFromBesideItsTargetNeverOverIt) {
  std::vector<CGuideData> rows;
  // Directions 0 and 2 point at Ok, 1 and 3 at Other; the first two use Shape 1 and the last two
  // Shape 0. Direction 3, for example, is Other with Shape 0.
  for (int direction = 0; direction < 4; ++direction) {
    CGuideData row = Row(5, direction % 2 ? "Other" : "Ok");
    row.ShowDirection = direction;
    row.Shape = direction < 2 ? 1 : 0;
    rows.push_back(row);
  }
  SetRows(3000, rows);
  Start(3000);
  OpenPanel();
  for (int direction = 0; direction < 4; ++direction) {
    SCOPED_TRACE(direction);
    const std::string target = direction % 2 ? "Other" : "Ok";
    const auto targetRect = panel->GetRootMainUI().Find(target).GetComponent<engine::ui::RectTransform>()->CanvasRect();
    engine::Object* pointer = nullptr;
    ASSERT_TRUE(StepUntil([&] {
      if (!Guide() || !Guide()->GetCurGuide() || Guide()->GetCurGuide()->bRaycastEnable) return false;
      // The children of Finger are ordered by direction, so the row's ShowDirection is also the
      // index of its pointer.
      pointer = Guide()->GetOverlay().Find("Finger").Get()->child(static_cast<std::size_t>(direction));
      return pointer->activeSelf();
    }));
    Step(2);
    const auto p = pointer->GetComponent<engine::ui::RectTransform>()->CanvasRect();
    // Two rectangles are apart once they are separated on a single axis; touching edges count as
    // apart.
    const bool apart = p.xMax() <= targetRect.xMin() || p.xMin() >= targetRect.xMax() || p.yMax() <= targetRect.yMin() ||
                       p.yMin() >= targetRect.yMax();
    EXPECT_TRUE(apart) << "the pointer covers the target";
    EXPECT_LT(glm::distance(p.center(), targetRect.center()), 260.0f) << "the pointer is far from its target";
    EXPECT_GE(p.xMin(), 0.0f);
    EXPECT_LE(p.xMax(), 750.0f);
    EXPECT_GE(p.yMin(), 0.0f);
    EXPECT_LE(p.yMax(), 1334.0f);
    // The handled click ends this row and brings up the next direction. Without it the next round
    // would wait for a pointer that isn't shown.
    Click(panel->GetRootMainUI(), target);
  }
  EXPECT_TRUE(Done(3000));
}

TEST_F(GuideRun, ACanvasPathStepFindsItsControlFromTheCanvasRoot) {
  SetRows(3000, {Row(205, "UI/TestPanel/Ok")});
  Start(3000);  // the start closes other panels: open it afterwards
  OpenPanel();
  ASSERT_TRUE(StepUntil([&] { return HoleOnOk(); }));
  Step();
  Click(panel->GetRootMainUI(), "Ok");
  EXPECT_TRUE(Done(3000));
}

TEST_F(GuideRun, ADialogEndsAtTheFirstTapOnTheOverlayOrWhenItsDelayRunsOut) {
  // The first delay is far longer than the few frames run below, so only the tap can bring up the
  // second text. The second dialog gets no tap and has to end by its delay.
  SetRows(3000, {Row(-3, "第一句", 0, 10.0f), Row(-3, "第二句", 0, 0.5f)});
  Start(3000);
  Step(3);
  auto overlay = Guide()->GetOverlay();
  auto* text = overlay.Find("TextDialog/Text").GetComponent<engine::ui::Text>();
  EXPECT_EQ(text->text, "第一句");
  EXPECT_TRUE(overlay.Find("TextDialog").Get()->activeSelf());
  EXPECT_TRUE(overlay.Find("Finger").Get()->child(0)->activeSelf());
  // Cleared so that the check after the tap shows that tapping a dialog doesn't count as a handled
  // click.
  XPointEvent::ExcuteCallBackState = false;
  Click(overlay, "");
  Step(5);
  EXPECT_EQ(text->text, "第二句");
  EXPECT_FALSE(XPointEvent::ExcuteCallBackState);
  EXPECT_TRUE(StepUntil([&] { return Player().IsGuideID(3000); }, 20));
}

TEST_F(GuideRun, ADialogWithoutADelayEndsInTheFrameItStarts) {
  SetRows(3000, {Row(-3, "一", 0, 0), Row(-3, "二", 0, 0)});
  Start(3000);
  // There is no Step before this check: both dialogs have to run out inside ShowUI itself.
  EXPECT_TRUE(Player().IsGuideID(3000));
}

TEST_F(GuideRun, MissingTargetsAreLoggedAndSkippedAfterTheTimeOut) {
  panel->reportsOpening = false;
  SetRows(3000, {Row(5, "Ok"), Row(6, "Nope"), Row(-2, "99999"), Row(-1, "NoSuchObject"), Row(-5, "Seat"), Row(-6, "1")});
  Start(3000);  // the start closes other panels: open it afterwards
  OpenPanel();
  // Six rows at 16 s each, one second more than the 15 s a step waits for its target: 2880 steps
  // at most.
  EXPECT_TRUE(StepUntil([&] { return Player().IsGuideID(3000); }, 6 * 30 * 16));
  EXPECT_TRUE(LoggedAsInfo("panel 5 did not open"));
  EXPECT_TRUE(LoggedAsInfo("panel 6 did not open"));
  EXPECT_TRUE(Logged("building 99999 does not exist"));
  EXPECT_TRUE(Logged("scene object NoSuchObject does not exist"));
  EXPECT_TRUE(LoggedAsInfo("no tutorial crew"));
  EXPECT_TRUE(LoggedAsInfo("no tutorial vehicle"));
  EXPECT_TRUE(LoggedAsInfo("no target to click"));
}

TEST_F(GuideRun, AFollowedCrewMemberWhoNeverArrivesIsLetGoAfterTheFollowTimeOut) {
  // The first call-out's fireman is about, but never walks to this post.
  auto post = engine::World::Get().CreateObject("FarPost");
  post.Get()->SetPosition({400.0f, 0.0f, 400.0f});
  SetRows(3000, {Row(-5, "FarPost")});
  Start(3000);
  // Stops 2 s short of the follow time-out. The 3 s allowed below then pass it by about one
  // second.
  Step(static_cast<int>(30 * (CGuideUI::kFollowTimeout - 2.0f)));
  EXPECT_FALSE(Player().IsGuideID(3000)) << "followed while he is there";
  EXPECT_TRUE(StepUntil([&] { return Player().IsGuideID(3000); }, 30 * 3));
  EXPECT_TRUE(LoggedAsInfo("did not reach FarPost"));
}

TEST_F(GuideRun, AMissingControlOfAnOpenPanelIsSkippedAfterTheTimeOut) {
  SetRows(3000, {Row(5, "Nope")});
  Start(3000);  // the start closes other panels: open it afterwards
  OpenPanel();
  // A step waits 15 s for its control: not skipped before, skipped after.
  Step(30 * 14);
  EXPECT_FALSE(Player().IsGuideID(3000));
  // Two more seconds end at 16 s, just past the wait.
  EXPECT_TRUE(StepUntil([&] { return Player().IsGuideID(3000); }, 30 * 2));
  EXPECT_TRUE(Logged("panel 5 has no control Nope"));
}

TEST_F(GuideRun, AHighlightedControlWhoseClickNothingHandlesIsSkippedInTime) {
  SetRows(3000, {Row(5, "Plain")});
  Start(3000);
  OpenPanel();
  // bRaycastEnable goes false when the step begins to take clicks, so the click below isn't simply
  // one blocked during the start.
  ASSERT_TRUE(StepUntil([&] { return Guide() && !Guide()->GetCurGuide()->bRaycastEnable; }));
  Click(panel->GetRootMainUI(), "Plain");
  // A found target waits 90 s for a handled click.
  Step(30 * 85);
  EXPECT_FALSE(Player().IsGuideID(3000));
  // 85 s have passed and 7 more reach 92 s, just beyond the 90 s wait.
  EXPECT_TRUE(StepUntil([&] { return Player().IsGuideID(3000); }, 30 * 7));
  EXPECT_TRUE(LoggedAsInfo("no click was handled"));
}

TEST_F(GuideRun, ASceneObjectStepMovesTheHudMarkerOverTheObjectAndFramesTheMarker) {
  engine::Object* focus = engine::World::Get().Find("CamPosition").Get();
  ASSERT_NE(focus, nullptr);
  auto box = engine::World::Get().CreateObject("TutorialBox");
  // Placed where the camera already looks, so the box projects to a point on the screen that the
  // marker can be compared with.
  box.Get()->SetPosition(GroundAhead());
  box.Get()->AddComponent<engine::BoxCollider>()->size = {4, 4, 4};
  CGuideData row = Row(-1, "TutorialBox");
  row.Shape = 1;
  SetRows(3000, {row});
  Start(3000);
  Step(3);
  EXPECT_FALSE(Guide()->GetCurGuide()->target.IsValid()) << "the hole waits for the camera";
  ASSERT_TRUE(StepUntil([&] { return Guide()->GetCurGuide()->target.IsValid(); }, 40));
  auto* marker = Reg().GetGameUIObject(GameUIEnum::MainUI)->GetUIComponentRectTransform("GuideSceneImage");
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(Guide()->GetCurGuide()->target, marker->object().handle());
  auto* cam = GameMain::MainCamera().GetComponent<engine::Camera>();
  // The expected place is worked out from the box itself, then both the marker and the hole are
  // held against it.
  const glm::vec2 shown =
      GameFunction::WorldToLocalPointInRectangle(box.Get()->position(), *cam, *CBaseUI::UICanvas(), nullptr);
  EXPECT_LT(glm::length(marker->CanvasRect().center() - glm::vec2(375, 667) - shown), 0.5f);
  EXPECT_LT(glm::length(HoleCentre() - shown), 0.5f);
  // The circle takes the marker's own size, not the object's.
  const glm::vec2 size = marker->rect().size();
  // The radius is half the marker's diagonal, so the circle encloses its corners: a 60 x 80 marker
  // gives 100 / 2 = 50.
  EXPECT_NEAR(Guide()->GetOverlay().GetComponent<engine::ui::Image>()->material->GetFloat("_Slider"),
              std::sqrt(size.x * size.x + size.y * size.y) / 2, 1e-3);
}

// A tutorial panel whose template cannot be built.
class UnbuildableGuide : public CGuideUI {
 public:
  // Leaves the root unset, which is how ShowUI finds that there is no overlay.
  void InitUI() override {}
};

TEST_F(GuideRun, WithoutItsOverlayTheFirstRunTutorialEndsAtOnceSoThatSavingStarts) {
  SetRows(1000, {Row(-3, "一", 0, 3.0f)});
  ASSERT_NE(Reg().AddGameUIOjbect(GameUIEnum::GuideUI, std::make_unique<UnbuildableGuide>()), nullptr);
  // No group is set here: without its overlay the guide has to mark group 1000 as done by itself.
  Reg().GetGameUIObject(GameUIEnum::GuideUI)->ShowUI(true);
  EXPECT_TRUE(Logged("the tutorial overlay cannot be built"));
  EXPECT_TRUE(Player().IsGuideID(1000));
  EXPECT_TRUE(StateStorage::HasKey(Player().GuideKey()));
  // The group is done at once, but the guide's object is only gone after the next frame.
  Step();
  EXPECT_FALSE(Reg().IsGameUIObject(GameUIEnum::GuideUI));
}

TEST_F(GuideRun, AGroupAskedForWhileAnotherRunsStartsWhenItEnds) {
  SetRows(3000, {Row(-3, "甲", 0, 1.0f)});
  SetRows(4000, {Row(-3, "乙", 0, 1.0f)});
  Start(3000);
  Step();
  Start(4000);
  ASSERT_NE(Guide(), nullptr);
  EXPECT_EQ(Guide()->PendingGuideIDs().size(), 1u);
  // A third of a second, well inside the first dialog's 1 s, so the second group must still be
  // waiting.
  Step(10);
  EXPECT_FALSE(Player().IsGuideID(4000));
  ASSERT_TRUE(Done(3000));
  Step();
  // With a group pending, the guide stays alive past the end of the first one and is removed only
  // when the queue is empty.
  ASSERT_NE(Guide(), nullptr);
  EXPECT_TRUE(Guide()->IsRunning());
  EXPECT_EQ(Guide()->GetOverlay().Find("TextDialog/Text").GetComponent<engine::ui::Text>()->text, "乙");
  EXPECT_TRUE(Done(4000));
  EXPECT_FALSE(Reg().IsGameUIObject(GameUIEnum::GuideUI));
}

TEST_F(GuideRun, ALookStepBlocksEveryClickUntilItsDelayEnds) {
  SetRows(3000, {Row(-4, "CamPosition", 0.5f)});
  Start(3000);  // the start closes other panels: open it afterwards
  OpenPanel();
  // Three steps are 0.1 s of the 0.5 s delay, so the click lands while the look still runs.
  Step(3);
  Click(panel->GetRootMainUI(), "Ok");
  EXPECT_EQ(panel->okClicks, 0);
  EXPECT_TRUE(Done(3000));
}

}  // namespace

namespace {

// Kept apart from GuideRun, whose SetUp clears the table: this test needs the rows the game
// loaded.
class GuideRows : public GameFixture {};

TEST_F(GuideRows, EveryPanelStepNamesAControlOfItsPanelsTemplate) {
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(StepUntil([&] { return InGame(); }));
  auto& reg = CGameUIManager::GetInstance();
  for (const auto& [group, rows] : CGameDataMgr::Instance().GuideDataMgr.GuideDataDictionary) {
    for (const auto& row : rows) {
      // Leaves out the kinds whose path isn't looked up in a numbered panel: negative ones, free
      // play (105) and canvas paths (205).
      if (row->UIEnum < 0 || row->UIEnum > 99) continue;
      CBaseUI* panel = reg.GetGameUIObject(static_cast<GameUIEnum>(row->UIEnum));
      ASSERT_NE(panel, nullptr) << "group " << group;
      // A panel fetched from the registry may not have built its controls yet. Without this every
      // path in it would be reported as missing.
      if (!panel->IsRootMainUI()) {
        panel->InitUI();
        Step();
      }
      EXPECT_NE(panel->GetUIComponentRectTransform(row->UIPath), nullptr)
          << "group " << group << ": panel " << row->UIEnum << " has no " << row->UIPath;
    }
  }
}

}  // namespace

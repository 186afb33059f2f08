/*
 * Drives pointer input through the UI and checks which events XPointEvent hands to its listener,
 * and how buttons, tabs and scroll views react to the same input. The tests build controls under
 * `prompt`, attach a callback with AutoAddListener, queue input at a control's centre and then
 * step frames or call Click. Callbacks write into containers local to the test, which are
 * inspected once the frames have run. Holding a control for more than half a second of scaled time
 * yields one Press, and the release then gives no PointerClick; several tests depend on that rule.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "ui/x_button.h"
#include "ui/x_point_event.h"
#include "ui_test_world.h"

namespace {

using uitest::UIWorld;

class PointerTest : public UIWorld {
 protected:
  // A 100x100 raycast image at `pos` under `parent`.
  engine::ObjectHandle Control(const std::string& name, glm::vec2 pos, engine::ObjectHandle parent = {}) {
    // An empty `parent` handle falls back to `prompt`, so a control lands there unless a test
    // nests it.
    auto h = engine::World::Get().CreateObject(name, parent ? parent : prompt);
    // No size is set, so the 100x100 that the tests' offsets rely on is the RectTransform's
    // default.
    auto* rt = h.Get()->AddComponent<engine::ui::RectTransform>();
    rt->anchoredPosition = pos;
    h.Get()->AddComponent<engine::ui::Image>();
    return h;
  }
  // The callback keeps a reference to `out`, so the vector must outlive any event delivered to it.
  // Only the event type is recorded; the message and pointer data are dropped.
  XPointEvent::CallBack Recorder(std::vector<GameEventTriggerType>& out) {
    return [&out](GameEventTriggerType t, const std::any&, engine::ui::PointerEventData*) { out.push_back(t); };
  }
  static int Count(const std::vector<GameEventTriggerType>& v, GameEventTriggerType t) {
    return static_cast<int>(std::count(v.begin(), v.end(), t));
  }
};

TEST_F(PointerTest, LongPressOnTheScaledClock) {
  struct Row {
    float timeScale;
    float dt;       // real seconds per frame
    int heldFrames;  // frames between the press frame and the release frame
    bool press;
  };
  const Row rows[] = {
      {1.0f, 0.25f, 2, false},    // held 0.5 s exactly
      {1.0f, 0.25f, 3, true},     // 0.75 s
      {1.0f, 0.25f, 12, true},    // long: still one Press
      {3.0f, 0.0625f, 2, false},  // 0.375 s scaled
      {3.0f, 0.0625f, 3, true},   // 0.5625 s scaled after 0.1875 s of real time
  };
  auto button = Control("Button", {0, 0});
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.timeScale << " " << r.heldFrames);
    std::vector<GameEventTriggerType> events;
    // The button is shared by all rows; each registration replaces the previous row's recorder, so
    // events go to this row's vector.
    XPointEvent::AutoAddListener(button, Recorder(events));
    // Cleared for each row, so a true value at the end can only come from this row's click.
    XPointEvent::ExcuteCallBackState = false;
    engine::Time::SetTimeScale(r.timeScale);
    const glm::vec2 p = CenterOf(button);
    engine::Input::QueuePointerDown(p);
    Step(r.dt);
    // Only these frames count as held time. In the first row 2 x 0.25 s = 0.5 s; if the press or
    // release frame counted too, it would reach 0.75 s and wrongly expect a Press.
    Step(r.dt, r.heldFrames);
    engine::Input::QueuePointerUp(p);
    Step(r.dt);
    EXPECT_EQ(Count(events, GameEventTriggerType::PointerDown), 1);
    EXPECT_EQ(Count(events, GameEventTriggerType::PointerUp), 1);
    EXPECT_EQ(Count(events, GameEventTriggerType::Press), r.press ? 1 : 0);
    // A release after a long press delivers no click and leaves the flag.
    EXPECT_EQ(Count(events, GameEventTriggerType::PointerClick), r.press ? 0 : 1);
    EXPECT_EQ(XPointEvent::ExcuteCallBackState, !r.press);
  }
}

TEST_F(PointerTest, LeavingTheControlEndsThePress) {
  std::vector<GameEventTriggerType> events;
  auto button = Control("Button", {0, 0});
  XPointEvent::AutoAddListener(button, Recorder(events));
  engine::Input::QueuePointerDown(CenterOf(button));
  Step(0.25f);
  // 300 to the right of the centre is 250 beyond the edge of a 100 wide control, so the pointer is
  // clearly off it.
  engine::Input::QueuePointerMove(CenterOf(button) + glm::vec2(300, 0));
  // Eight frames make 2 s, far past the threshold, so a press that survived the exit would show up
  // as a Press.
  Step(0.25f, 8);
  engine::Input::QueuePointerUp(CenterOf(button) + glm::vec2(300, 0));
  Step(0.25f);
  EXPECT_EQ(Count(events, GameEventTriggerType::PointerExit), 1);
  EXPECT_EQ(Count(events, GameEventTriggerType::Press), 0);
  EXPECT_EQ(Count(events, GameEventTriggerType::PointerClick), 0);  // released elsewhere
}

TEST_F(PointerTest, TheLastListenerAndMessageWin) {
  auto button = Control("Button", {0, 0});
  std::vector<std::string> got;
  XPointEvent::AutoAddListener(button, [&](GameEventTriggerType t, const std::any& m, engine::ui::PointerEventData*) {
    if (t == GameEventTriggerType::PointerClick) got.push_back("first " + std::to_string(std::any_cast<int>(m)));
  }, std::any(1));
  XPointEvent::AutoAddListener(button, [&](GameEventTriggerType t, const std::any& m, engine::ui::PointerEventData*) {
    if (t == GameEventTriggerType::PointerClick) got.push_back("second " + std::to_string(std::any_cast<int>(m)));
  }, std::any(2));
  // The second registration reuses the component already on the object, replacing both its
  // callback and its message.
  EXPECT_EQ(button.Get()->GetComponents<XPointEvent>().size(), 1u);
  Click(button, "");
  EXPECT_EQ(got, std::vector<std::string>({"second 2"}));
}

// Button and XPointEvent sit on the same object and get the same click; `interactable` gates only
// the Button's own onClick.
TEST_F(PointerTest, ANonInteractableButtonStillReportsToItsListener) {
  auto button = Control("Button", {0, 0});
  auto* b = button.Get()->AddComponent<engine::ui::Button>();
  b->interactable = false;
  int onClick = 0;
  auto token = b->onClick.AddListener([&] { ++onClick; });
  std::vector<GameEventTriggerType> events;
  XPointEvent::AutoAddListener(button, Recorder(events));
  Click(button, "");
  EXPECT_EQ(Count(events, GameEventTriggerType::PointerClick), 1);
  EXPECT_EQ(onClick, 0);
  b->interactable = true;
  Click(button, "");
  EXPECT_EQ(onClick, 1);
}

TEST_F(PointerTest, TabGroupHighlightsTheClickedTab) {
  auto bar = uitest::StretchChild("Tabs", prompt);
  std::vector<engine::ObjectHandle> tabs;
  std::vector<GameEventTriggerType> events;
  for (int i = 0; i < 3; ++i) {
    // Centres at -200, 0 and 200 leave gaps of 100 between the tabs, so a click can hit only one.
    tabs.push_back(Control("Tab" + std::to_string(i), {-200.0f + 200.0f * i, 0}, bar));
    tabs.back().Get()->AddComponent<XButton>();
    // All three tabs record into one vector, so the counts below are totals for the whole bar.
    XPointEvent::AutoAddListener(tabs.back(), Recorder(events));
  }
  // One letter per tab, in order: H for highlighted, n for normal, ? for neither. "nHn" therefore
  // also proves that the other two tabs are back to normal.
  auto state = [&] {
    std::string s;
    for (auto& t : tabs)
      s += t.GetComponent<XButton>()->highlighted ? 'H' : (t.GetComponent<XButton>()->normal ? 'n' : '?');
    return s;
  };
  EXPECT_EQ(state(), "nnn");
  Click(tabs[1], "");
  EXPECT_EQ(state(), "nHn");
  Step();
  EXPECT_EQ(tabs[1].GetComponent<XButton>()->currentSelectionState(), engine::ui::SelectionState::Highlighted);
  EXPECT_EQ(tabs[0].GetComponent<XButton>()->currentSelectionState(), engine::ui::SelectionState::Normal);

  // A long press swallows the click but still switches the tab.
  engine::Input::QueuePointerDown(CenterOf(tabs[2]));
  // The first frame takes the press and the other three hold it for 0.75 s, enough for a Press.
  Step(0.25f, 4);
  engine::Input::QueuePointerUp(CenterOf(tabs[2]));
  Step(0.25f);
  EXPECT_EQ(state(), "nnH");
  EXPECT_EQ(Count(events, GameEventTriggerType::Press), 1);
  // The single click is the earlier one on the middle tab; the long press added none.
  EXPECT_EQ(Count(events, GameEventTriggerType::PointerClick), 1);

  // A disabled tab lets pointers pass.
  tabs[0].GetComponent<XButton>()->SetDisabled();
  EXPECT_TRUE(engine::ui::EventSystem::RaycastAll(CenterOf(tabs[0])).empty());
}

TEST_F(PointerTest, DragsOnAControlMoveItsScrollView) {
  auto view = engine::World::Get().CreateObject("Scroll", prompt);
  view.Get()->AddComponent<engine::ui::RectTransform>()->sizeDelta = {300, 300};
  view.Get()->AddComponent<engine::ui::Image>();
  view.Get()->AddComponent<engine::ui::Mask>();
  auto* scroll = view.Get()->AddComponent<engine::ui::ScrollRect>();
  // The content is named before the child exists, so the name has to be resolved later than this
  // assignment.
  scroll->content = "Content";
  scroll->horizontal = false;
  auto content = engine::World::Get().CreateObject("Content", view);
  auto* crt = content.Get()->AddComponent<engine::ui::RectTransform>();
  // With anchor and pivot both at the top centre, y = 0 shows the top of the content and a larger
  // y moves it up.
  crt->anchorMin = crt->anchorMax = {0.5f, 1.0f};
  crt->pivot = {0.5f, 1.0f};
  crt->sizeDelta = {300, 900};
  auto item = Control("Item", {0, -50}, content);
  auto* irt = item.GetComponent<engine::ui::RectTransform>();
  irt->anchorMin = irt->anchorMax = {0.5f, 1.0f};
  std::vector<GameEventTriggerType> events;
  XPointEvent::AutoAddListener(item, Recorder(events));

  const glm::vec2 p = CenterOf(item);
  // The whole gesture is queued before one Step. Both moves must still be handled separately: one
  // BeginDrag, two Drags, and a content offset equal to the full 120 travelled.
  engine::Input::QueuePointerDown(p);
  engine::Input::QueuePointerMove(p + glm::vec2(0, 40));
  engine::Input::QueuePointerMove(p + glm::vec2(0, 120));
  engine::Input::QueuePointerUp(p + glm::vec2(0, 120));
  Step();
  EXPECT_FLOAT_EQ(crt->anchoredPosition->y, 120.0f);
  EXPECT_EQ(Count(events, GameEventTriggerType::BeginDrag), 1);
  EXPECT_EQ(Count(events, GameEventTriggerType::Drag), 2);
  EXPECT_FALSE(scroll->dragging());

  // Clamped: the content never leaves the viewport uncovered.
  engine::Input::QueueScroll(CenterOf(view), {0, -100});
  Step();
  // The limit is the content height less the view height: 900 - 300 = 600.
  EXPECT_FLOAT_EQ(crt->anchoredPosition->y, 600.0f);
}

}  // namespace

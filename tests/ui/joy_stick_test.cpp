// The joystick's gestures: tap, long press, drag with its direction and
// strength, the dead zone, the cancel button, the cooling mask, and
// enabling during a gesture.
#include "ui/joy_stick.h"

#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "../engine/ui_fixture.h"

namespace {

// Builds the widget tree by hand and calls the pointer methods directly, so no hit testing takes
// part. The handlers append words to one string, which lets a single comparison check both which
// events came and in what order.
class JoyStickTest : public enginetest::CanvasWorld {
 protected:
  void SetUp() override {
    CanvasWorld::SetUp();
    pad = Box("Pad", canvas, {0, 0}, {600, 600});
    widget = Box("JoyStick", pad, {0, 0}, {200, 200});
    viewport = Graphic("Viewport", widget, {0, 0}, {200, 200});
    knob = Graphic("Joy", viewport, {0, 0}, {60, 60});
    touch = Graphic("Button_Skill_1_touch", viewport, {0, 0}, {200, 200});
    mask = Graphic("Imagemask", touch, {0, 0}, {200, 200}, false);
    Graphic("Viewport1", widget, {0, 0}, {200, 200});
    cancel = Graphic("Button_Skill_1_cancel", pad, {250, 250}, {80, 80});
    // Added once its children exist, and enabled after one frame has run; all tests start from
    // this state.
    js = widget.Get()->AddComponent<JoyStick>();
    Step();
    js->SetJoyStickEnable(true);
    js->upHandler.Add([this](engine::Object*, const JoyStickArgs&) { events += "up "; });
    js->beginHandler.Add([this](engine::Object*, const JoyStickArgs&) { events += "begin "; });
    // A missing sender is written as "end(none)", which separates a cancelled or forced end from a
    // normal one.
    js->endHandler.Add([this](engine::Object* s, const JoyStickArgs&) { events += s ? "end " : "end(none) "; });
    // Counted instead of written to the string, because a held drag reports on every frame.
    js->moveHandler.Add([this](engine::Object*, const JoyStickArgs& a) {
      ++moves;
      last = a;
    });
    js->longPressHandler.Add([this](engine::Object*, const JoyStickArgs&) { events += "long "; });
    js->RigisterJoyStickRaycastTargetHandler([this](engine::ui::Image*) { events += "hitup "; },
                                             [this](engine::ui::Image*) { events += "hitdown "; });
  }
  glm::vec2 Centre() { return widget.GetComponent<engine::ui::RectTransform>()->CanvasRect().center(); }
  engine::ui::PointerEventData At(glm::vec2 p) {
    engine::ui::PointerEventData e;
    e.position = p;
    return e;
  }

  engine::ObjectHandle pad, widget, viewport, knob, touch, mask, cancel;
  JoyStick* js = nullptr;
  std::string events;
  int moves = 0;
  JoyStickArgs last;
};

TEST_F(JoyStickTest, TapAndLongPress) {
  // The drag cases below are measured against this radius.
  EXPECT_FLOAT_EQ(js->Radius(), 98.0f);
  auto e = At(Centre());
  js->OnPointerDown(e);
  js->OnPointerUp(e);
  EXPECT_EQ(events, "hitdown hitup up ");
  events.clear();
  js->OnPointerDown(e);
  // 2 frames of 0.125 s make 0.25 s, still short of the 0.3 s; the next two reach 0.5 s.
  Step(0.125f, 2);
  EXPECT_EQ(events, "hitdown ");
  Step(0.125f, 2);  // past 0.3 s
  Step(0.125f, 2);
  EXPECT_EQ(events, "hitdown long ");  // once
  js->OnPointerUp(e);
  // A long press does not swallow the release: up still follows.
  EXPECT_EQ(events, "hitdown long hitup up ");
}

TEST_F(JoyStickTest, DragReportsDirectionAndClampedStrengthEachFrame) {
  const glm::vec2 c = Centre();
  auto down = At(c);
  js->OnPointerDown(down);
  js->OnBeginDrag(down);
  // With radius 98 a move of 49 gives strength 49/98 = 0.5, a move of 200 is clamped to 1, and 0.5
  // falls into the dead zone, where direction and strength are both zero.
  struct Case {
    glm::vec2 move;
    glm::vec3 dir;
    float strength;
  };
  // Canvas y grows downward or upward with the canvas; the table checks
  // lengths and the dead zone, which do not depend on it.
  for (const Case& k : {Case{{49, 0}, {1, 0, 0}, 0.5f}, Case{{200, 0}, {1, 0, 0}, 1.0f}, Case{{0.5f, 0}, {0, 0, 0}, 0.0f}}) {
    auto d = At(c + k.move);
    js->OnDrag(d);
    // Read after OnDrag, so the one extra move has to come from the frame and not from the pointer
    // call.
    const int before = moves;
    Step();
    EXPECT_EQ(moves, before + 1);
    EXPECT_NEAR(std::abs(last.dir.x), k.dir.x, 1e-4f) << k.move.x;
    EXPECT_NEAR(last.postionScale, k.strength, 1e-3f) << k.move.x;
    EXPECT_LE(glm::length(glm::vec2(knob.Get()->transform().localPosition)), 98.0f + 1e-3f);
  }
  js->OnEndDrag(down);
  Step();
  // Read one frame after the end, so a last report within that frame would not count.
  const int after = moves;
  Step(0.125f, 3);
  EXPECT_EQ(moves, after);  // no moves after the end
  EXPECT_EQ(events, "hitdown begin end ");
}

TEST_F(JoyStickTest, TheCancelButtonEndsTheDragAndSnapsBack) {
  auto down = At(Centre());
  js->OnPointerDown(down);
  js->OnBeginDrag(down);
  auto on = At(cancel.GetComponent<engine::ui::RectTransform>()->CanvasRect().center());
  // Reaching the cancel button ends the gesture by itself, before any pointer release.
  js->OnDrag(on);
  EXPECT_EQ(events, "hitdown begin end(none) ");
  EXPECT_EQ(knob.Get()->transform().localPosition, glm::vec3(0.0f));
  // 40 units would be a valid drag, but this gesture is over, so neither the knob nor the event
  // string may change.
  auto more = At(Centre() + glm::vec2(40, 0));
  js->OnDrag(more);
  js->OnEndDrag(more);
  EXPECT_EQ(knob.Get()->transform().localPosition, glm::vec3(0.0f));
  EXPECT_EQ(events, "hitdown begin end(none) ");
}

TEST_F(JoyStickTest, CoolingMaskBlocksDragsButNotPresses) {
  // The mask is up before the press and lasts longer than the single frame stepped here.
  js->RefreshJoyStickCoolingTime(0.5f);
  auto down = At(Centre());
  js->OnPointerDown(down);
  js->OnBeginDrag(down);
  js->OnDrag(down);
  Step();
  EXPECT_EQ(events, "hitdown ");
  EXPECT_EQ(moves, 0);
  js->OnPointerUp(down);
  EXPECT_EQ(events, "hitdown hitup ");  // no up: the press started nothing
}

TEST_F(JoyStickTest, EnablingDuringADragEndsItWithoutUp) {
  auto down = At(Centre());
  js->OnPointerDown(down);
  js->OnBeginDrag(down);
  // The raycast target gets its release, so it is not left pressed, while the up handler stays
  // silent.
  js->SetJoyStickEnable(true);
  EXPECT_EQ(events, "hitdown begin end(none) hitup ");
  EXPECT_EQ(js->EventState(), JoySitckEvent::JoySitck_EndDrag);
  // Disabled, presses are ignored.
  js->SetJoyStickEnable(false);
  js->OnPointerDown(down);
  EXPECT_EQ(events, "hitdown begin end(none) hitup ");
}

}  // namespace

/*
 * Checks which UI objects a canvas point hits and in what order, and how queued pointer input
 * becomes handler calls and touch states. The hit tests ask EventSystem::RaycastAll through
 * HitNames with no frame in between, so a change to the object tree must show at once. The
 * delivery tests queue input first and then call Step, which turns the queue into events. Probe
 * components write those events into one log owned by the fixture, so a single comparison proves
 * both what arrived and in which order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_system.h"
#include "engine/ui/mask.h"
#include "engine/ui/raycast_filter.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace {

using enginetest::CanvasWorld;
using engine::ui::EventSystem;
using engine::ui::PointerEventData;

// Keeps the order of the hits, so comparing the list checks which objects were hit and which of
// them lies on top.
std::vector<std::string> HitNames(glm::vec2 p) {
  std::vector<std::string> out;
  for (auto& h : EventSystem::RaycastAll(p)) out.push_back(h.gameObject.Get()->name());
  return out;
}

// Positions are offsets from the parent's centre. Popup covers x 175 to 575 and y 467 to 867, Ok
// covers y 537 to 597 inside it, and Later covers x 625 to 725, so the point 300 to the right
// meets Later but not Popup.
TEST_F(CanvasWorld, RaycastReturnsEveryHitTopmostFirst) {
  auto ui = Box("UI", canvas, {0, 0}, {750, 1334});
  auto prompt = Box("PromptUI", canvas, {0, 0}, {750, 1334});
  Graphic("Hud", ui, {0, 0}, {750, 1334});
  auto popup = Graphic("Popup", prompt, {0, 0}, {400, 400});
  auto ok = Graphic("Ok", popup, {0, -100}, {100, 60});
  // Label has the same rectangle as its parent Ok; if it were a target it would come first in the
  // second list below.
  Graphic("Label", ok, {0, 0}, {100, 60}, false);  // decorative
  auto later = Graphic("Later", prompt, {300, 0}, {100, 100});
  const glm::vec2 centre(375, 667);
  EXPECT_EQ(HitNames(centre), std::vector<std::string>({"Popup", "Hud"}));
  EXPECT_EQ(HitNames(centre + glm::vec2(0, -100)), std::vector<std::string>({"Ok", "Popup", "Hud"}));
  EXPECT_EQ(HitNames(centre + glm::vec2(300, 0)), std::vector<std::string>({"Later", "Hud"}));
  // Moving the popup to the front of its siblings changes nothing between
  // root points: PromptUI stays over UI.
  later.Get()->SetAsFirstSibling();
  EXPECT_EQ(HitNames(centre + glm::vec2(300, 0)), std::vector<std::string>({"Later", "Hud"}));
  // Hidden, being destroyed, or under a group that lets pointers pass: no hit.
  popup.SetActive(false);
  EXPECT_EQ(HitNames(centre), std::vector<std::string>({"Hud"}));
  popup.SetActive(true);
  // The group sits on the parent of Popup, so this shows the flag reaching down to descendants.
  prompt.Get()->AddComponent<engine::ui::CanvasGroup>()->blocksRaycasts = false;
  EXPECT_EQ(HitNames(centre), std::vector<std::string>({"Hud"}));
  prompt.GetComponent<engine::ui::CanvasGroup>()->blocksRaycasts = true;
  // No frame runs before the check, so the raycast has to leave the object out because it is
  // marked for destruction, not because it is gone.
  engine::World::Get().Destroy(popup);
  EXPECT_EQ(HitNames(centre), std::vector<std::string>({"Hud"}));
  // A text is hit only when a template makes it a target.
  auto t = Box("Caption", ui, {0, 400}, {200, 50});
  auto* text = t.Get()->AddComponent<engine::ui::Text>();
  EXPECT_EQ(HitNames(centre + glm::vec2(0, 400)), std::vector<std::string>({"Hud"}));
  text->raycastTarget = true;
  EXPECT_EQ(HitNames(centre + glm::vec2(0, 400)), std::vector<std::string>({"Caption", "Hud"}));
}

// Mask covers x 275 to 475 and Moving covers 425 to 625. The point at x 455 lies in both and hits;
// x 525 lies only in Moving and is clipped. Inner ends at x 425, yet the first point hits, so a
// plain box does not clip.
TEST_F(CanvasWorld, MasksClipHitsOfTheirChildren) {
  auto mask = Graphic("Mask", canvas, {0, 0}, {200, 100}, false);
  mask.Get()->AddComponent<engine::ui::Mask>()->showMaskGraphic = false;
  auto inner = Box("Inner", mask, {0, 0}, {100, 100});
  Graphic("Moving", inner, {150, 0}, {200, 50});  // spans x 50..250 from the centre
  const glm::vec2 c(375, 667);
  EXPECT_EQ(HitNames(c + glm::vec2(80, 0)), std::vector<std::string>({"Moving"}));
  EXPECT_TRUE(HitNames(c + glm::vec2(150, 0)).empty());  // outside the mask
  mask.GetComponent<engine::ui::Mask>()->SetEnabled(false);
  EXPECT_EQ(HitNames(c + glm::vec2(150, 0)), std::vector<std::string>({"Moving"}));
}

// Records what reaches it.
class Probe : public engine::Component,
              public engine::ui::IPointerDownHandler,
              public engine::ui::IPointerUpHandler,
              public engine::ui::IPointerClickHandler,
              public engine::ui::IPointerEnterHandler,
              public engine::ui::IPointerExitHandler {
 public:
  // The log is borrowed: it must outlive every event the probe can receive.
  explicit Probe(std::vector<std::string>* log) : log_(log) {}
  void OnPointerDown(PointerEventData&) override { Add("down"); }
  void OnPointerUp(PointerEventData&) override { Add("up"); }
  void OnPointerClick(PointerEventData&) override { Add("click"); }
  void OnPointerEnter(PointerEventData&) override { Add("enter"); }
  void OnPointerExit(PointerEventData&) override { Add("exit"); }

 private:
  void Add(const char* what) { log_->push_back(object().name() + " " + what); }
  std::vector<std::string>* log_;
};

class Delivery : public CanvasWorld {
 protected:
  void SetUp() override {
    CanvasWorld::SetUp();
    card = Graphic("Card", canvas, {0, 0}, {300, 300});
    card.Get()->AddComponent<Probe>(&log);
    icon = Graphic("Icon", card, {0, 50}, {100, 100});  // handles nothing itself
    other = Graphic("Other", canvas, {0, -400}, {100, 100});
    other.Get()->AddComponent<Probe>(&log);
  }
  static glm::vec2 At(engine::ObjectHandle h) {
    return h.GetComponent<engine::ui::RectTransform>()->CanvasRect().center();
  }
  std::vector<std::string> log;
  engine::ObjectHandle card, icon, other;
};

// Icon is hit but has no handler, so its parent Card gets the events. Press and release share one
// frame and the touch ends with it, hence the closing exit.
TEST_F(Delivery, EventsReachTheNearestHandlingAncestor) {
  engine::Input::QueuePointerDown(At(icon));
  engine::Input::QueuePointerUp(At(icon));
  Step();
  EXPECT_EQ(log, std::vector<std::string>({"Card enter", "Card down", "Card up", "Card click", "Card exit"}));
}

// The release goes to the control that was pressed, not to the one under the pointer: Card gets up
// without a click, and Other gets only enter and exit.
TEST_F(Delivery, ClickOnlyWhenReleasedOnThePressedControl) {
  engine::Input::QueuePointerDown(At(icon));
  engine::Input::QueuePointerMove(At(other));
  engine::Input::QueuePointerUp(At(other));
  Step();
  EXPECT_EQ(log, std::vector<std::string>({"Card enter", "Card down", "Card exit", "Other enter", "Card up",
                                           "Other exit"}));
  log.clear();
  // Out and back in before the release: still a click.
  engine::Input::QueuePointerDown(At(card));
  engine::Input::QueuePointerMove(At(other));
  engine::Input::QueuePointerMove(At(card));
  engine::Input::QueuePointerUp(At(card));
  Step();
  EXPECT_EQ(std::count(log.begin(), log.end(), "Card click"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Other click"), 0);
}

TEST_F(Delivery, AHandlerDestroyingItsControlStopsLaterEvents) {
  engine::Input::QueuePointerDown(At(card));
  Step();
  engine::World::Get().Destroy(card);
  engine::Input::QueuePointerUp(At(card));
  // Destroyed at the end of this frame; the release in the same frame
  // already finds it being destroyed.
  log.clear();
  Step();
  EXPECT_TRUE(log.empty());
}

TEST_F(Delivery, TouchPhasesFollowThePointer) {
  engine::Input::QueuePointerDown({10, 10});
  Step();
  ASSERT_EQ(engine::Input::touchCount(), 1);
  EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Began);
  Step();
  EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Stationary);
  engine::Input::QueuePointerMove({30, 10});
  Step();
  EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Moved);
  EXPECT_FLOAT_EQ(engine::Input::GetTouch(0).deltaPosition.x, 20);
  engine::Input::QueuePointerDown({500, 500}, 1);  // a second finger
  engine::Input::QueuePointerUp({30, 10});
  Step();
  ASSERT_EQ(engine::Input::touchCount(), 2);
  EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Ended);
  EXPECT_EQ(engine::Input::GetTouch(1).phase, engine::TouchPhase::Began);
  // An ended touch is listed for one frame and then dropped, so the second finger moves to index
  // 0. Use fingerId, not the index, to follow a finger across frames.
  Step();
  ASSERT_EQ(engine::Input::touchCount(), 1);
  EXPECT_EQ(engine::Input::GetTouch(0).fingerId, 1);
  engine::Input::QueueScroll({0, 0}, {0, 2});
  Step();
  EXPECT_FLOAT_EQ(engine::Input::mouseScrollDelta().y, 2);
  // The scroll delta belongs to one frame; with no new input it falls back to 0.
  Step();
  EXPECT_FLOAT_EQ(engine::Input::mouseScrollDelta().y, 0);
}

}  // namespace

namespace {

// Lets hits through a hole in the middle of its object.
class HoleFilter : public engine::Component, public engine::ui::ICanvasRaycastFilter {
 public:
  // Covers x 325 to 425 and y 617 to 717, around the canvas centre.
  engine::ui::Rect hole{325, 617, 100, 100};
  // False takes only this object out of the hits; what lies below is still tested.
  bool IsRaycastLocationValid(glm::vec2 p, const engine::Camera*) const override { return !hole.Contains(p); }
};

TEST_F(CanvasWorld, ARaycastFilterLetsPointsThroughToWhatLiesBelow) {
  Graphic("Below", canvas, {0, 0}, {750, 1334});
  auto overlay = Graphic("Overlay", canvas, {0, 0}, {750, 1334});
  auto* filter = overlay.Get()->AddComponent<HoleFilter>();
  EXPECT_EQ(HitNames({375, 667}), std::vector<std::string>({"Below"}));
  EXPECT_EQ(HitNames({375, 800}), std::vector<std::string>({"Overlay", "Below"}));
  filter->SetEnabled(false);  // a disabled filter narrows nothing
  EXPECT_EQ(HitNames({375, 667}), std::vector<std::string>({"Overlay", "Below"}));
}

}  // namespace

/*
 * Checks the two kinds of rolling text: short toasts that stack, fade and expire, and a marquee
 * that runs queued texts one after another. The tests add texts through the shared CRollTextUI
 * instance, advance world and roll-text tick together with Frames, and read positions, colours and
 * lists back. Adding needs the content bundles that the fixture loads; the last test uses the
 * plain UI world to show that nothing changes without them.
 */
#include <gtest/gtest.h>

#include "core/timer_manager.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/roll_text_ui.h"
#include "ui_test_world.h"

namespace {

using uitest::UIWorld;

class RollTextTest : public UIWorld {
 protected:
  void SetUp() override {
    UIWorld::SetUp();
    uitest::AddContentBundles();
  }
  static CRollTextUI& Roll() { return CRollTextUI::Instance(); }
  // Frames as the game runs them: the world, then the roll-text tick.
  static void Frames(int n, float dt = 0.25f) {
    // The steps of 0.25 and 0.125 s used here are exact in binary, so their sums hit whole times
    // such as 3 s exactly and the tests can check the frame on either side of a limit.
    for (int i = 0; i < n; ++i) {
      Step(dt);
      CRollTextUI::ProcessTickRollText();
    }
  }
  static float Y(engine::ObjectHandle h) { return h.Get()->transform().localPosition.y; }
  static float Alpha(engine::ObjectHandle h) { return h.GetComponent<engine::ui::Image>()->color.a; }
  static float TextAlpha(engine::ObjectHandle h) { return h.Find("Text").GetComponent<engine::ui::Text>()->color.a; }
};

TEST_F(RollTextTest, ToastsStackUpwards) {
  ASSERT_TRUE(Roll().AddVerticalRollText("一"));
  ASSERT_TRUE(Roll().AddVerticalRollText("二"));
  ASSERT_TRUE(Roll().AddVerticalRollText("三"));
  const auto& list = Roll().VerticalRollTextObjList();
  ASSERT_EQ(list.size(), 3u);
  // Each newcomer raises the older toasts by 40: the first has been raised twice (80), the second
  // once (40).
  EXPECT_FLOAT_EQ(Y(list[0].VerticalRollUIObj), 80.0f);
  EXPECT_FLOAT_EQ(Y(list[1].VerticalRollUIObj), 40.0f);
  EXPECT_FLOAT_EQ(Y(list[2].VerticalRollUIObj), 0.0f);  // the template's place
  EXPECT_EQ(prompt.Get()->children().back(), list[2].VerticalRollUIObj);
  EXPECT_EQ(list[2].VerticalRollUIObj.Find("Text").GetComponent<engine::ui::Text>()->text, "三");
  // Toasts never stop a tap.
  EXPECT_TRUE(engine::ui::EventSystem::RaycastAll(CenterOf(list[2].VerticalRollUIObj)).empty());
}

TEST_F(RollTextTest, AToastFadesInItsLastSecondAndGoesAfterThree) {
  ASSERT_TRUE(Roll().AddVerticalRollText("金币不足"));
  const engine::ObjectHandle toast = Roll().VerticalRollTextObjList()[0].VerticalRollUIObj;
  Frames(8);  // 2 s
  // Alpha follows the seconds left, capped at 1: at 2 s one second remains, so the toast is still
  // opaque; at 2.5 s half a second remains, giving 0.5.
  EXPECT_FLOAT_EQ(Alpha(toast), 1.0f);
  Frames(2);  // 2.5 s
  EXPECT_FLOAT_EQ(Alpha(toast), 0.5f);
  EXPECT_FLOAT_EQ(TextAlpha(toast), 0.5f);
  Frames(2);  // 3 s: 0 left, still there
  EXPECT_EQ(Roll().VerticalRollTextObjList().size(), 1u);
  Frames(1);  // the first tick after 3 s
  EXPECT_TRUE(Roll().VerticalRollTextObjList().empty());
  EXPECT_FALSE(Roll().IsVerticalRollTextUIShow());
  // The list drops the toast during the tick, but its object is only checked after another world
  // step, when the destruction has taken effect.
  Step();
  EXPECT_FALSE(toast);
}

TEST_F(RollTextTest, ToastsThatExpireTogetherLeaveTogetherAndTimeScaleSpeedsThem) {
  engine::Time::SetTimeScale(3.0f);
  ASSERT_TRUE(Roll().AddVerticalRollText("一"));
  ASSERT_TRUE(Roll().AddVerticalRollText("二"));
  // Each 0.25 s frame counts as 0.75 s, so four frames use up exactly the 3 s, and a toast goes
  // only on the tick after that.
  Frames(4);  // 1 s real = 3 s scaled: 0 left
  EXPECT_EQ(Roll().VerticalRollTextObjList().size(), 2u);
  Frames(1);
  // Both expire in the same tick, so removing one must not make the loop pass over the other.
  EXPECT_TRUE(Roll().VerticalRollTextObjList().empty());
}

TEST_F(RollTextTest, PausingDestroysTheToasts) {
  ASSERT_TRUE(Roll().AddVerticalRollText("一"));
  const auto toast = Roll().VerticalRollTextObjList()[0].VerticalRollUIObj;
  Roll().SetRollTextTickPause(true);
  EXPECT_TRUE(Roll().VerticalRollTextObjList().empty());
  Step();
  EXPECT_FALSE(toast);
  Roll().SetRollTextTickPause(false);
  // Resuming brings nothing back: the paused toasts were destroyed, not hidden.
  EXPECT_TRUE(Roll().VerticalRollTextObjList().empty());
}

TEST_F(RollTextTest, MarqueeRunsQueuedTextsInOrderAndFallsIdle) {
  // Ten full-width characters: 280 units wide at the template's font size.
  const std::string first = "一二三四五六七八九十";
  ASSERT_TRUE(Roll().AddHorizontalRollText(first));
  ASSERT_TRUE(Roll().AddHorizontalRollText("第二条"));
  ASSERT_TRUE(Roll().AddHorizontalRollText("第三条"));
  auto marquee = Roll().HorizontalRollUIObj();
  auto text = Roll().HorizontalRollTextTransf();
  ASSERT_TRUE(marquee);
  EXPECT_TRUE(marquee.Get()->activeInHierarchy());
  EXPECT_EQ(marquee.Get()->parentObject(), prompt.Get());
  // The first text starts at once and never waits in the queue, which holds only the two behind
  // it.
  EXPECT_EQ(Roll().HorizontalRollStringCacheList(), std::vector<std::string>({"第二条", "第三条"}));
  EXPECT_FLOAT_EQ(text.Get()->transform().localPosition.x, 240.0f);
  EXPECT_FLOAT_EQ(text.GetComponent<engine::ui::RectTransform>()->rect().width, 280.0f);
  EXPECT_FALSE(Roll().SystemHorizontalRollTextList().empty());  // "RollText" was read

  // 240 - 50 t + 280 + 230 < 0 first holds after 15 s.
  Frames(120, 0.125f);
  EXPECT_EQ(text.GetComponent<engine::ui::Text>()->text, first);
  // At 15 s the sum is 240 - 750 + 280 + 230 = 0, not yet below zero; this frame makes it -6.25
  // and the next text starts from 240 again.
  Frames(1, 0.125f);
  EXPECT_EQ(text.GetComponent<engine::ui::Text>()->text, "第二条");
  EXPECT_FLOAT_EQ(text.Get()->transform().localPosition.x, 240.0f);
  // 25 s is ample for a short text: at 28 units a character, three make 84, and (240 + 84 + 230) /
  // 50 is about 11.1 s.
  Frames(200, 0.125f);
  EXPECT_EQ(text.GetComponent<engine::ui::Text>()->text, "第三条");
  Frames(200, 0.125f);
  EXPECT_FALSE(Roll().IsHorizontalRollTextUIShow());
  // The idle marquee is hidden, not destroyed, so the same handle is seen active again below.
  EXPECT_FALSE(marquee.Get()->activeSelf());

  // After 30 s of idleness a system text runs.
  CTimerManager::Instance().Update(29.0f);
  EXPECT_FALSE(Roll().IsHorizontalRollTextUIShow());
  CTimerManager::Instance().Update(1.0f);
  EXPECT_TRUE(Roll().IsHorizontalRollTextUIShow());
  EXPECT_TRUE(marquee.Get()->activeSelf());
  const auto& system = Roll().SystemHorizontalRollTextList();
  // Only membership is checked, as the test does not fix which system text is picked.
  EXPECT_NE(std::find(system.begin(), system.end(), text.GetComponent<engine::ui::Text>()->text), system.end());
}

TEST_F(UIWorld, WithoutTheUIBundleToastsAndMarqueeChangeNothing) {
  auto& roll = CRollTextUI::Instance();
  EXPECT_FALSE(roll.AddVerticalRollText("一"));
  EXPECT_FALSE(roll.AddHorizontalRollText("一"));
  EXPECT_FALSE(roll.AddVerticalRollText(""));
  EXPECT_TRUE(roll.VerticalRollTextObjList().empty());
  EXPECT_FALSE(roll.IsVerticalRollTextUIShow());
  EXPECT_FALSE(roll.IsHorizontalRollTextUIShow());
  // A refused text must not stay queued, or it would surface once the marquee could run.
  EXPECT_TRUE(roll.HorizontalRollStringCacheList().empty());
  EXPECT_TRUE(prompt.Get()->children().empty());
}

}  // namespace

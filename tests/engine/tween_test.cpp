/*
 * Drives the tween system through World::Step with fixed time steps and compares object state and
 * callback counts at exact moments. A tween or sequence is started through Tweens, moves forward
 * when the world steps, writes to its target and runs its completion in the step that reaches its
 * end. Killing it or destroying its target ends it without a completion, unless the kill asks for
 * one. The world is global, so the fixture resets it around each test that uses it.
 */
#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace {

using engine::Ease;
using engine::Tweens;

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Reset();
    obj = engine::World::Get().CreateObject("Panel");
  }
  void TearDown() override { engine::World::Reset(); }
  static void Step(float dt, int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::World::Get().Step(dt);
  }
  float Y() const { return obj.Get()->transform().localPosition.y; }
  engine::ObjectHandle obj;
};

TEST(Ease, CurvesStartAtZeroAndEndAtOne) {
  // The loop runs by number up to InOutBack, so a curve declared after it would go unchecked.
  for (int e = 0; e <= static_cast<int>(Ease::InOutBack); ++e) {
    EXPECT_NEAR(engine::EaseValue(static_cast<Ease>(e), 0.0f), 0.0f, 1e-6f) << e;
    EXPECT_NEAR(engine::EaseValue(static_cast<Ease>(e), 1.0f), 1.0f, 1e-6f) << e;
  }
  EXPECT_FLOAT_EQ(engine::EaseValue(Ease::InOutBack, 0.5f), 0.5f);
  EXPECT_LT(engine::EaseValue(Ease::InOutBack, 0.1f), 0.0f);  // pulls back first
  EXPECT_GT(engine::EaseValue(Ease::InOutBack, 0.9f), 1.0f);  // overshoots
  EXPECT_FLOAT_EQ(engine::EaseValue(Ease::OutQuad, 0.5f), 0.75f);
}

TEST_F(TweenTest, MovesOnScaledTimeFromTheValueAtItsStart) {
  obj.Get()->transform().localPosition = {5, -400, 1};
  int done = 0;
  Tweens::LocalMoveY(obj, 0.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] { ++done; });
  Step(0.25f);
  EXPECT_FLOAT_EQ(Y(), -400.0f);  // still waiting
  obj.Get()->transform().localPosition.y = -200.0f;  // moved before the tween starts
  engine::Time::SetTimeScale(2.0f);
  Step(0.125f);  // 0.25 scaled: the delay is over, the tween starts here
  EXPECT_FLOAT_EQ(Y(), -200.0f);
  Step(0.125f);
  // A quarter of the way from the -200 read at the start to 0: -200 + 200 * 0.25 = -150. Had the
  // start value been read at creation, this would be -300.
  EXPECT_FLOAT_EQ(Y(), -150.0f);
  EXPECT_FLOAT_EQ(obj.Get()->transform().localPosition.x, 5.0f);
  Step(0.125f, 2);
  EXPECT_EQ(done, 0);
  Step(0.125f);
  EXPECT_FLOAT_EQ(Y(), 0.0f);
  EXPECT_EQ(done, 1);
  Step(0.125f, 3);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, SequencesRunInOrder) {
  std::vector<std::string> log;
  auto s = Tweens::NewSequence();
  // Time line in seconds: 0 to 0.5 grow and rotate together, since the joined tween adds no length
  // here; 0.5 to 0.75 wait; the callback at 0.75; 0.75 to 1 shrink. That makes the duration of 1
  // checked below.
  s.Append(Tweens::Scale(obj, 2.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { log.push_back("grown"); }))
      .Join(Tweens::LocalRotate(obj, {0, 0, 90}, 0.5f))
      .AppendInterval(0.25f)
      .AppendCallback([&] { log.push_back("called"); })
      .Append(Tweens::Scale(obj, 1.0f, 0.25f).SetEase(Ease::Linear));
  s.OnComplete([&] { log.push_back("sequence"); });
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
  Step(0.25f);
  EXPECT_FLOAT_EQ(obj.Get()->transform().localScale.x, 1.5f);
  Step(0.25f);
  EXPECT_EQ(log, std::vector<std::string>({"grown"}));
  EXPECT_NEAR(engine::ToEulerDegrees(obj.Get()->transform().localRotation).z, 90.0f, 1e-3f);
  Step(0.25f);
  EXPECT_EQ(log, std::vector<std::string>({"grown", "called"}));
  EXPECT_FLOAT_EQ(obj.Get()->transform().localScale.x, 2.0f);
  Step(0.25f);
  EXPECT_FLOAT_EQ(obj.Get()->transform().localScale.x, 1.0f);
  EXPECT_EQ(log, std::vector<std::string>({"grown", "called", "sequence"}));
}

TEST_F(TweenTest, KillingAndDestroyingSkipCompletions) {
  auto img = engine::World::Get().CreateObject("Icon", obj);
  img.Get()->AddComponent<engine::ui::Image>()->SetFillAmount(0.0f);
  int completions = 0;
  auto count = [&] { ++completions; };
  Tweens::FillAmount(img, 1.0f, 1.0f).OnComplete(count);
  Tweens::Fade(img, 0.0f, 1.0f).OnComplete(count);
  auto other = engine::World::Get().CreateObject("Other");
  auto keep = Tweens::LocalMoveX(other, 10.0f, 1.0f).OnComplete(count);
  auto seq = Tweens::NewSequence();
  seq.Append(Tweens::LocalMoveX(img, 3.0f, 0.5f)).AppendCallback(count);
  Step(0.25f);
  EXPECT_GT(img.GetComponent<engine::ui::Image>()->fillAmount, 0.0f);
  // The parent being destroyed ends the child's tweens, and the sequence
  // holding one, at once; nothing completes.
  engine::World::Get().Destroy(obj);
  // Two seconds, longer than any tween here, so a completion that was still pending would have
  // fired by now.
  Step(0.25f, 8);
  EXPECT_EQ(completions, 1);  // only the other object's tween
  EXPECT_FALSE(keep.IsActive());

  auto a = Tweens::LocalMoveX(other, 0.0f, 1.0f).OnComplete(count);
  // The plain kill leaves completions at 1; only the KillAll(true) below raises it to 2.
  EXPECT_EQ(Tweens::Kill(other), 1);
  EXPECT_FALSE(a.IsActive());
  Tweens::LocalMoveX(other, 7.0f, 1.0f).OnComplete(count);
  EXPECT_EQ(Tweens::KillAll(true), 1);  // jumps to the end and completes
  EXPECT_FLOAT_EQ(other.Get()->transform().localPosition.x, 7.0f);
  EXPECT_EQ(completions, 2);
  Step(0.25f, 8);
  EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, FadesTheCanvasGroupBeforeTheGraphic) {
  auto* group = obj.Get()->AddComponent<engine::ui::CanvasGroup>();
  auto* img = obj.Get()->AddComponent<engine::ui::Image>();
  Tweens::Fade(obj, 0.0f, 0.5f).SetEase(Ease::Linear);
  Step(0.25f);
  EXPECT_FLOAT_EQ(group->alpha, 0.5f);
  EXPECT_FLOAT_EQ(img->color.a, 1.0f);
  // Halfway through, the group's alpha is 0.5 and the image's own stays 1; what is drawn is their
  // product, 1 * 0.5.
  EXPECT_FLOAT_EQ(img->DrawColor().a, 0.5f);
}

TEST_F(TweenTest, CompletionsMayStartAndKillTweens) {
  std::vector<float> seen;
  Tweens::LocalMoveX(obj, 1.0f, 0.25f).OnComplete([&] {
    // Runs inside the step that finishes the first move, so the set of tweens changes while it is
    // being stepped. The order matters: a KillAll placed after the new move would end that too.
    Tweens::KillAll();
    Tweens::LocalMoveX(obj, 2.0f, 0.25f).SetEase(Ease::Linear).OnComplete([&] { seen.push_back(2.0f); });
  });
  Tweens::DelayedCall(0.5f, [&] { seen.push_back(-1.0f); });  // killed by the first completion
  Step(0.25f);
  EXPECT_FLOAT_EQ(obj.Get()->transform().localPosition.x, 1.0f);
  Step(0.25f);
  EXPECT_EQ(seen, std::vector<float>({2.0f}));
}

// Ended tweens are made again for later ones: an old handle must stay inert,
// and a new tween must start clean of what the last one of its slot did.
TEST_F(TweenTest, LaterTweensOweNothingToEndedOnes) {
  int oldCompletions = 0, newCompletions = 0;
  auto held = Tweens::LocalMoveX(obj, 5.0f, 0.25f).OnComplete([&] { ++oldCompletions; });
  auto seq = Tweens::NewSequence();
  seq.Append(Tweens::Scale(obj, 3.0f, 0.25f)).AppendCallback([&] { ++oldCompletions; });
  // Only the handle is dropped; the sequence plays on, and its callback still counts towards the 2
  // expected below.
  seq = {};
  Tweens::LocalRotate(obj, {0, 0, 45}, 0.25f).SetYoyoForever();
  Step(0.25f);
  Tweens::Kill(obj);
  Step(0.25f);
  ASSERT_EQ(oldCompletions, 2);
  EXPECT_FALSE(held.IsActive());
  // Back to neutral values, so that a leftover x move or scale from an ended tween would show in
  // the checks below.
  obj.Get()->transform().localPosition = glm::vec3(0.0f);
  obj.Get()->transform().localScale = glm::vec3(1.0f);
  for (int round = 0; round < 3; ++round) {
    Tweens::LocalMoveY(obj, 10.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++newCompletions; });
    auto other = Tweens::NewSequence();
    other.AppendInterval(0.5f).AppendCallback([&] { ++newCompletions; });
    held.Kill(true);  // the ended tween's handle touches none of them
    Step(0.25f);
    EXPECT_NEAR(Y(), 5.0f, 1e-4f) << round;
    EXPECT_FLOAT_EQ(obj.Get()->transform().localPosition.x, 0.0f) << round;
    EXPECT_FLOAT_EQ(obj.Get()->transform().localScale.x, 1.0f) << round;
    Step(0.25f);
    EXPECT_EQ(newCompletions, 2 * (round + 1));
    // Without this the next round would move from 10 to 10 and miss the 5 expected halfway.
    obj.Get()->transform().localPosition.y = 0.0f;
  }
  EXPECT_EQ(oldCompletions, 2);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace

namespace {

TEST_F(TweenTest, AYoyoPlaysBackAndForthForEverAndDiesWithItsTarget) {
  obj.Get()->transform().localPosition.y = -100.0f;
  int done = 0;
  Tweens::LocalMoveY(obj, 100.0f, 1.0f).SetEase(Ease::Linear).SetYoyoForever().OnComplete([&] { ++done; });
  // There, back, there again: each second one way. Hours later it still
  // swings within the same range (the clock does not grow without bound).
  const std::pair<float, float> at[] = {{0.5f, 0.0f}, {0.5f, 100.0f}, {0.25f, 50.0f}, {0.75f, -100.0f}, {0.5f, 0.0f}};
  for (auto [dt, y] : at) {
    Step(dt);
    EXPECT_NEAR(Y(), y, 1e-3f) << "after " << dt;
  }
  // 36000 steps of 0.5 are 18000 seconds, or 9000 whole swings of 2 seconds, so the tween is back
  // where the table left it: at 0 and rising. A falling one would read -50 after the next step,
  // not 50.
  Step(0.5f, 2 * 3600 * 5);
  EXPECT_NEAR(Y(), 0.0f, 1e-2f);
  Step(0.25f);
  EXPECT_NEAR(Y(), 50.0f, 1e-2f);  // still on its way up
  EXPECT_EQ(done, 0);
  EXPECT_EQ(Tweens::ActiveCount(), 1);
  engine::World::Get().Destroy(obj);
  Step(0.1f);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  EXPECT_EQ(done, 0);
}

}  // namespace

/*
 * Drives the animator, the waypoint mover and the particle effect through the shared world, whose
 * Step hands each frame's time to their components. Objects are built from XML text or made empty
 * in the world, then a test sets parameters or starts something, steps a chosen number of frames
 * and reads the state back. Frame counts are picked so that the summed time lands clearly before,
 * at or just past a length or distance.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/graphics/shape_renderer.h"
#include "engine/particles/particle_effect.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/templates/object_template.h"
#include "engine/waypoint/waypoint_mover.h"

namespace {

// The world is one shared instance, so it is reset on both sides of a test: objects left behind
// would be stepped along with the next test's.
class FrameSystems : public ::testing::Test {
 protected:
  void SetUp() override { engine::World::Reset(); }
  void TearDown() override { engine::World::Reset(); }
  static void Step(float dt, int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::World::Get().Step(dt);
  }
  // Returns an empty handle when the XML does not parse, after recording the parser's message.
  // EXPECT is used because ASSERT cannot return from a function with a result.
  static engine::ObjectHandle Make(const char* xml) {
    std::string error;
    auto t = engine::ObjectTemplate::Parse(xml, &error);
    EXPECT_TRUE(t) << error;
    return t ? engine::Instantiate(*t) : engine::ObjectHandle{};
  }
};

TEST_F(FrameSystems, AnimatorStatesFollowTheParametersAndTriggersPlayTheirLength) {
  auto body = Make(R"(<object name="Body"><component type="Animator"><list name="States">
      <item name="Idle" length="1"/>
      <item name="Dress" length="1.5" trigger="Dress"/>
      <item name="Sit" length="2" bool="Sit"/>
      <item name="Work" length="3" int="Work" equals="2"/>
      <item name="Walk" length="0.8" float="spd" above="0.1"/>
    </list></component></object>)");
  auto* a = body.GetComponent<engine::Animator>();
  ASSERT_NE(a, nullptr);
  struct Case {
    const char* what;
    std::function<void()> set;
    const char* state;
    float length;
  };
  // The cases run in order on one animator and keep what earlier ones set: "spd" stays 3.5 from
  // the second case on, so Walk returns as soon as Sit and Work no longer match. No frame passes
  // between them, so Dress still holds when the unknown trigger comes.
  const Case cases[] = {
      {"nothing set", [] {}, "Idle", 1},
      {"walking", [&] { a->SetFloat("spd", 3.5f); }, "Walk", 0.8f},
      {"sitting wins over walking", [&] { a->SetBool("Sit", true); }, "Sit", 2},
      {"an int of another value", [&] { a->SetBool("Sit", false); a->SetInteger("Work", 1); }, "Walk", 0.8f},
      {"the int's value", [&] { a->SetInteger("Work", 2); }, "Work", 3},
      {"a trigger", [&] { a->SetTrigger("Dress"); }, "Dress", 1.5f},
      {"an unknown trigger", [&] { a->SetTrigger("Jump"); }, "Dress", 1.5f},
  };
  for (const Case& c : cases) {
    c.set();
    EXPECT_EQ(a->CurrentStateName(), c.state) << c.what;
    EXPECT_FLOAT_EQ(a->GetCurrentStateLength(0), c.length) << c.what;
  }
  EXPECT_FLOAT_EQ(a->GetCurrentStateLength(1), 0.0f);
  // 16 frames of 0.1 make 1.6 s, past Dress's 1.5 s. Work is still 2, so that state takes over
  // rather than Idle.
  Step(0.1f, 16);  // the trigger's state is over
  EXPECT_EQ(a->CurrentStateName(), "Work");
}

TEST_F(FrameSystems, WaypointMoverGoesOutAndBackAlongThePath) {
  auto path = Make(R"(<object name="Path">
      <object name="0"><transform position="0 0 0"/></object>
      <object name="1"><transform position="0 0 -10"/></object>
      <object name="2"><transform position="10 0 -10"/></object></object>)");
  auto truck = engine::World::Get().CreateObject("Truck");
  auto* mover = truck.Get()->AddComponent<engine::WaypointMover>();
  mover->speed = 10;
  int arrivals = 0;
  mover->OnArrived = [&] { ++arrivals; };
  mover->SetPath(path);
  EXPECT_EQ(mover->count(), 3);
  EXPECT_EQ(mover->currentIndex(), 0);
  mover->StartMove();
  Step(0.5f);  // 5 units: on the way to waypoint 1
  EXPECT_EQ(mover->currentIndex(), 1);
  EXPECT_NEAR(truck.Get()->position().z, -5, 1e-4f);
  // The path is 10 + 10 units long. With 5 already done, three steps of 5 units reach its end
  // exactly, and passing the corner does not count as an arrival.
  Step(0.5f, 3);
  EXPECT_EQ(arrivals, 1);
  EXPECT_FALSE(mover->moving());
  EXPECT_NEAR(truck.Get()->position().x, 10, 1e-4f);
  EXPECT_EQ(mover->currentIndex(), 2);

  mover->Reverse();
  EXPECT_TRUE(mover->reversed());
  EXPECT_EQ(mover->currentIndex(), 1);
  mover->StartMove();
  // 25 units of travel for a way back of 20: the surplus must neither overshoot the first waypoint
  // nor report a second arrival.
  Step(0.5f, 5);
  EXPECT_EQ(arrivals, 2);
  EXPECT_NEAR(truck.Get()->position().x, 0, 1e-4f);
  EXPECT_NEAR(truck.Get()->position().z, 0, 1e-4f);
  EXPECT_EQ(mover->currentIndex(), 0);

  // A new path starts over at its first waypoint, forwards.
  mover->SetPath(path);
  EXPECT_FALSE(mover->reversed());
  EXPECT_EQ(mover->currentIndex(), 0);
}

TEST_F(FrameSystems, AnEffectShowsWhilePlayingAndIsGoneAfterItsTime) {
  auto fx = Make(R"(<object name="Spark"><component type="ParticleEffect" duration="1"/>
      <component type="ShapeRenderer" shape="Box"/>
      <object name="Bit"><component type="ShapeRenderer" shape="Box"/></object></object>)");
  auto* effect = fx.GetComponent<engine::ParticleEffect>();
  auto* bit = fx.Find("Bit").GetComponent<engine::ShapeRenderer>();
  Step(0.01f);
  EXPECT_FALSE(effect->isPlaying());
  EXPECT_FALSE(bit->enabled());
  effect->Play();
  EXPECT_TRUE(bit->enabled());
  Step(0.25f, 3);
  EXPECT_TRUE(effect->isPlaying());
  // By the end of the next three steps 1.5 s have passed since the first Play but only 0.75 s
  // since this one, so an effect that kept its old time would be over.
  effect->Play();  // from the start again
  Step(0.25f, 3);
  EXPECT_TRUE(effect->isPlaying());
  Step(0.25f, 1);
  // The step before brings the time to the full 1 s; this small one goes past it, so the check
  // does not hang on how the exact end is treated.
  Step(0.01f);
  EXPECT_FALSE(effect->isPlaying());
  EXPECT_FALSE(bit->enabled());
  EXPECT_FALSE(fx.GetComponent<engine::ShapeRenderer>()->enabled());
}

}  // namespace

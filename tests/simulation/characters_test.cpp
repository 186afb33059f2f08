/*
 * Drives single characters through a booted station: their release from the spawn queue, speed
 * changes, animator parameters, walks on the navigation mesh and what happens to a body attached
 * to an item's model. The player manager owns them and hands out ids; a request with a born point
 * makes the character at once, one with a building id waits for the timer service. The station's
 * own characters are taken off so that counts and walks concern only those the test made. Nothing
 * advances by itself: each wait steps frames up to a limit.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/timer_manager.h"
#include "engine/animation/animator.h"
#include "engine/graphics/shape_renderer.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/world.h"
#include "simulation/building_path_manager.h"
#include "simulation/fireman.h"
#include "simulation/player_manager.h"
#include "support/booted_station_fixture.h"
#include "simulation/worker.h"

namespace {

class Characters : public StationFixture {
 protected:
  static CPlayerManager& Players() { return CPlayerManager::GetInstance(); }
  static std::size_t Alive() { return Players().AliveDictionary().size(); }
  // The result is null for an id the manager does not hold, including one whose character is still
  // queued.
  static CPlayerBase* Get(std::uint32_t id) {
    CPlayerBase* p = nullptr;
    Players().GetPlayer(id, p);
    return p;
  }
  // A standing character (a worker of the fireman's role) at an outside born point.
  CPlayerBase* Stander() {
    engine::ObjectHandle point = CBuildingPathManager::GetInstance().GetRandSpawnPointTransform(false);
    // A request with a point bypasses the queue, so the id can be looked up in the same frame.
    return Get(Players().SpawnPlayer(1, RoleType_Enum::WorkerType, point));
  }
  // Frames until the timer service next ticks (it gathers whole seconds).
  void StepToNextTimerTick() {
    bool ticked = false;
    // A one-shot timer without delay fires at the very next tick. The wait looks at the flag
    // between frames, so the other timers due at that tick have run too.
    auto probe = std::make_shared<SingleTimeBase>(0.0f, [&](const std::vector<std::any>&) { ticked = true; });
    CTimerManager::Instance().RegisterTimer(probe);
    ASSERT_TRUE(StepUntil([&] { return ticked; }, 45));
  }
};

TEST_F(Characters, QueuedRequestsComeOutOneTimerTickApart) {
  BootIntoGame();
  TakeCharactersOff();
  // Passing the building id 101 instead of a point puts the request in the queue, but its id is
  // given out immediately and in order.
  const std::uint32_t a = Players().SpawnPlayer(1, RoleType_Enum::FiremanType, 101);
  const std::uint32_t b = Players().SpawnPlayer(1, RoleType_Enum::FiremanType, 101);
  const std::uint32_t c = Players().SpawnPlayer(1, RoleType_Enum::FiremanType, 101);
  EXPECT_EQ(b, a + 1);
  EXPECT_EQ(c, b + 1);
  EXPECT_EQ(Get(a), nullptr) << "the id comes before the character";
  // The handle is kept so that the same timer can be examined after it is flagged for deletion.
  auto timer = Players().SpawnTimer();
  StepToNextTimerTick();
  EXPECT_NE(Get(a), nullptr);
  EXPECT_EQ(Get(b), nullptr);
  StepToNextTimerTick();
  EXPECT_NE(Get(b), nullptr);
  EXPECT_EQ(Get(c), nullptr);
  // c is still waiting, so the timer must go on.
  EXPECT_FALSE(timer->bFlagDelete);
  StepToNextTimerTick();
  EXPECT_NE(Get(c), nullptr);
  EXPECT_TRUE(timer->bFlagDelete) << "the tick that releases the last one flags the timer";
  // Requests while the timer is flagged but still held revive that timer,
  // held once: they still come out one tick apart.
  const std::uint32_t d = Players().SpawnPlayer(1, RoleType_Enum::FiremanType, 101);
  const std::uint32_t e = Players().SpawnPlayer(1, RoleType_Enum::FiremanType, 101);
  EXPECT_EQ(Players().SpawnTimer(), timer);
  EXPECT_FALSE(timer->bFlagDelete);
  const auto& held = CTimerManager::Instance().ActiveTimers();
  // A timer listed twice would run twice per tick and release d and e together.
  EXPECT_EQ(std::count(held.begin(), held.end(), timer), 1);
  StepToNextTimerTick();
  EXPECT_NE(Get(d), nullptr);
  EXPECT_EQ(Get(e), nullptr);
  StepToNextTimerTick();
  EXPECT_NE(Get(e), nullptr);
  // Each of them stands where a born point is and walks off to a room.
  for (std::uint32_t id : {a, b, c, d, e}) EXPECT_NE(dynamic_cast<CFireman*>(Get(id)), nullptr);
}

TEST_F(Characters, IdsKeepGrowingAcrossATeardownAndBadRequestsMakeNothing) {
  BootIntoGame();
  CPlayerBase* first = Stander();
  ASSERT_NE(first, nullptr);
  // The id is copied now because the teardown destroys the character that first points to.
  const std::uint32_t before = first->PlayerID();
  TakeCharactersOff();
  EXPECT_EQ(Alive(), 0u);
  EXPECT_EQ(Players().QueuedCount(), 0u);
  CPlayerBase* next = Stander();
  ASSERT_NE(next, nullptr);
  // Ids are not reused after a teardown, so an old id kept somewhere cannot suddenly mean a new
  // character.
  EXPECT_GT(next->PlayerID(), before);

  engine::ObjectHandle point = CBuildingPathManager::GetInstance().GetRandSpawnPointTransform(false);
  // A refused request returns id 0: for a role without a row, for an unknown kind and for an empty
  // point.
  EXPECT_EQ(Players().SpawnPlayer(99, RoleType_Enum::WorkerType, point), 0u);
  EXPECT_TRUE(Logged("RoleCsv has no role 99"));
  EXPECT_EQ(Players().SpawnPlayer(1, static_cast<RoleType_Enum>(7), point), 0u);
  EXPECT_TRUE(Logged("unknown kind 7"));
  EXPECT_EQ(Players().SpawnPlayer(1, RoleType_Enum::WorkerType, engine::ObjectHandle{}), 0u);
  std::unique_ptr<CPlayerBase> made;
  EXPECT_FALSE(Players().GetPlayer(std::unique_ptr<CPlayerData>(), made));
  std::vector<CPlayerBase*> firemen;
  // A query that finds nobody returns false and leaves the list empty.
  EXPECT_FALSE(Players().GetPlayer(RoleType_Enum::FiremanType, firemen));
  EXPECT_TRUE(firemen.empty());
}

TEST_F(Characters, SpeedChangesSlideOrHaltAndSayHowLongToWait) {
  BootIntoGame();
  TakeCharactersOff();
  CPlayerBase* p = Stander();
  ASSERT_NE(p, nullptr);
  engine::NavMeshAgent* agent = p->PlayerNavMeshAgent();
  ASSERT_NE(agent, nullptr);
  struct Case {
    float agentSpeed, stopping, speed;
    bool breakState;
    float wait;
    bool agentOn;
  };
  // The wait is the slide time plus 0.1: 0.5 / 2 + 0.1 = 0.35 in the first case. Where nothing
  // slides only the 0.1 remains. The third case has no agent speed to divide by, so 3.5 is used:
  // 0.35 / 3.5 + 0.1 = 0.2.
  const Case cases[] = {
      {2.0f, 0.5f, 0.0f, false, 0.35f, false},        // slides 0.5 at 2 per second
      {2.0f, 0.5f, 0.0f, true, 0.1f, false},          // halts where it is
      {0.0f, 0.35f, 0.0f, false, 0.35f / 3.5f + 0.1f, false},  // no speed: the role's walking speed
      {2.0f, 0.0f, 0.0f, false, 0.1f, false},         // nothing to slide
      {0.0f, 0.5f, 3.5f, false, 0.1f, true},          // starting to walk
  };
  for (const Case& c : cases) {
    // Stopping switches the agent off, so each case turns it on again before setting its speed and
    // distance.
    agent->SetEnabled(true);
    agent->SetSpeed(c.agentSpeed);
    agent->SetStoppingDistance(c.stopping);
    EXPECT_NEAR(p->SetPlayerSpeed(c.speed, c.breakState), c.wait, 1e-5f) << c.agentSpeed << " " << c.breakState;
    EXPECT_EQ(agent->enabled(), c.agentOn);
    // The animator gets the requested speed at once, even while the body is still sliding.
    EXPECT_FLOAT_EQ(p->PlayerAnimator()->GetFloat("spd"), c.speed);
  }
  EXPECT_NEAR(p->StartPlayerMove(true), 0.1f, 1e-6f);
  EXPECT_FLOAT_EQ(agent->speed(), 6.0f) << "running speed of role 1";
}

TEST_F(Characters, AnimationCommandsSetTheirParameters) {
  BootIntoGame();
  TakeCharactersOff();
  CPlayerBase* p = Stander();
  ASSERT_NE(p, nullptr);
  engine::Animator* a = p->PlayerAnimator();
  ASSERT_NE(a, nullptr);
  // A command reads name|kind|value.
  p->PlayInteractionAction("Sit|bool|True");
  EXPECT_TRUE(a->GetBool("Sit"));
  // Sit was just set to true, so the unreadable value shows as a change to false and not as an
  // ignored command.
  p->PlayInteractionAction("Sit|bool|nonsense");
  EXPECT_FALSE(a->GetBool("Sit"));
  p->PlayInteractionAction("Level|integer|4");
  EXPECT_EQ(a->GetInteger("Level"), 4);
  p->PlayInteractionAction("Level|integer|x4");
  EXPECT_EQ(a->GetInteger("Level"), 0);
  p->PlayInteractionAction("Mood|float|0.5");
  EXPECT_FLOAT_EQ(a->GetFloat("Mood"), 0.5f);
  p->PlayInteractionAction("Mood|float");
  EXPECT_FLOAT_EQ(a->GetFloat("Mood"), 0.0f) << "no value reads as 0";
  // The state has changed by the next line without a frame in between, so the length read below is
  // that of Dress.
  p->PlayInteractionAction("Dress|trigger");
  EXPECT_EQ(a->CurrentStateName(), "Dress");
  EXPECT_FLOAT_EQ(p->GetAnimationLength(), 1.2f);
  for (const char* nothing : {"", "Sit", "Sit|colour|1"}) {
    // Sit is set to true before each malformed command: one that was wrongly carried out as false
    // would show. An empty text, a missing kind and an unknown kind all change nothing.
    p->PlayInteractionAction("Sit|bool|True");
    p->PlayInteractionAction(nothing);
    EXPECT_TRUE(a->GetBool("Sit")) << nothing;
  }
  // Apparel and texture land on the body's "hat" and "body".
  p->SetPlayerApparel("hat", true);
  EXPECT_TRUE(p->PlayerObject().Find("hat").Get()->activeSelf());
  p->SetPlayerMainTexture("Fireman_A_Duty");
  EXPECT_EQ(p->PlayerObject().Find("body").GetComponent<engine::ShapeRenderer>()->sprite, "Fireman_A_Duty");
}

TEST_F(Characters, AnAgentOnMap101WalksFromABornPointIntoARoomsEntry) {
  BootIntoGame();
  TakeCharactersOff();
  ASSERT_TRUE(engine::Navigation::HasMesh());
  CPlayerBase* p = Stander();
  ASSERT_NE(p, nullptr);
  p->StartPlayerMove(false);
  p->InvokeNavMeshAgent(104, false, 0);
  engine::NavMeshAgent* agent = p->PlayerNavMeshAgent();
  // The path is worked out in the next frame, but the character already counts as moving.
  // Otherwise a wait for the end of the walk would finish before it began.
  EXPECT_TRUE(agent->pathPending());
  EXPECT_TRUE(p->IsMovingState());
  Step();
  EXPECT_FALSE(agent->pathPending());
  EXPECT_GT(agent->remainingDistance(), 10.0f);
  ASSERT_TRUE(StepUntil([&] { return !p->IsMovingState(); }, 30 * 40));
  engine::Object* entry = Building(104)->GetBuindingObject().Find("EnterTriggerPoint").Get();
  // Only the ground distance is compared; the entry marker's height may differ from the body's.
  const glm::vec3 d = p->GetPlayerPostion() - entry->position();
  EXPECT_LT(glm::length(glm::vec2(d.x, d.z)), 0.6f);

  // Inside a wall is off the mesh: the walk ends at the nearest point beside it.
  engine::Object* wall = Building(104)->GetBuindingObject().Find("WallBack").Get();
  p->SetNavMeshAgent(wall->position());
  ASSERT_TRUE(StepUntil([&] { return !p->IsMovingState(); }, 30 * 40));
  const glm::vec3 w = p->GetPlayerPostion() - wall->position();
  EXPECT_LT(glm::length(glm::vec2(w.x, w.z)), 2.0f);
}

// The building sends everyone registered with it back to its entry; an id
// the character manager no longer has is passed over.
TEST_F(Characters, ABuildingWalksItsRegisteredCharactersToItsEntry) {
  BootIntoGame();
  TakeCharactersOff();
  CPlayerBase* a = Stander();
  CPlayerBase* b = Stander();
  ASSERT_TRUE(a && b);
  CBuildingBase* room = Building(104);
  // Characters are registered with an item of the room, and any item serves here, so the first one
  // is taken.
  const int item = room->FurnitureDictionary.begin()->first;
  room->AddBuildingPlayerData(a->PlayerID(), item);
  room->AddBuildingPlayerData(b->PlayerID(), item);
  room->AddBuildingPlayerData(999999, item);  // gone from the manager
  for (CPlayerBase* p : {a, b}) p->StartPlayerMove(false);
  room->RefershNavMeshAgent(false);
  EXPECT_TRUE(a->IsMovingState());
  EXPECT_TRUE(b->IsMovingState());
  ASSERT_TRUE(StepUntil([&] { return !a->IsMovingState() && !b->IsMovingState(); }, 30 * 40));
  const glm::vec3 entry = room->GetBuindingObject().Find("EnterTriggerPoint").Get()->position();
  for (CPlayerBase* p : {a, b}) {
    const glm::vec3 d = p->GetPlayerPostion() - entry;
    EXPECT_LT(glm::length(glm::vec2(d.x, d.z)), 1.2f);  // two bodies cannot stand on one point
  }
}

TEST_F(Characters, ABodyOnAnItemsModelIsMovedOutBeforeALevelUpDestroysIt) {
  BootIntoGame();
  TakeCharactersOff();
  CPlayerBase* p = Stander();
  ASSERT_NE(p, nullptr);
  CFurniture* truck = Item(101, 1100);
  engine::ObjectHandle body = p->PlayerObject();
  // The flag keeps the world position while the parent changes, so the position read next is where
  // the body already stood.
  body.Get()->SetParent(truck->FurnitureObject, true);
  const glm::vec3 where = body.Get()->position();
  // Building the model anew destroys the old one together with its children, so the body has to be
  // moved out first.
  truck->Create("FireTruck");
  Step();
  ASSERT_TRUE(body.IsValid());
  // The item's anchor takes the body over because it outlasts the model.
  EXPECT_EQ(body.Get()->parent(), truck->ParentRootTransform);
  EXPECT_NEAR(glm::length(body.Get()->position() - where), 0.0f, 1e-4f);
}

}  // namespace

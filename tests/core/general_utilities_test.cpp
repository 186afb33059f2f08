// The general utilities: the event centre, the fixed-width text record,
// combinations and permutations, enum descriptions, the camera effect state
// and the state machine.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "core/ec.h"
#include "core/effect_camera.h"
#include "core/enum_extend.h"
#include "core/permutation_and_combination.h"
#include "core/singleton.h"
#include "core/string_unit.h"
#include "simulation/fsm_state_machine.h"

// The values run against the order of declaration, which lets the enum tests tell list order from
// value order.
enum class TestKind { A = 3, B = 1, C = 2 };
// The enums and their traits stay outside the unnamed namespace, because a template from an outer
// namespace cannot be specialised inside one.
template <>
struct EnumTraits<TestKind> {
  static constexpr bool IsFlags = false;
  static std::vector<EnumConstant<TestKind>> Constants() {
    // B carries no description, so lookups have to fall back to its name.
    return {{TestKind::A, "A", "甲"}, {TestKind::B, "B"}, {TestKind::C, "C", "丙"}};
  }
};
enum class TestFlags { One = 1, Two = 2, Four = 4 };
template <>
struct EnumTraits<TestFlags> {
  // Marks the constants as bits that may be added together, which GetFlagSum checks before it
  // sums.
  static constexpr bool IsFlags = true;
  static std::vector<EnumConstant<TestFlags>> Constants() {
    return {{TestFlags::One, "One"}, {TestFlags::Two, "Two"}, {TestFlags::Four, "Four"}};
  }
};

namespace {

TEST(EventCentreTest, KindsBelow1000KeepTheirFirstListenerAndSurviveClear) {
  // Clear keeps some kinds on purpose, so only this full reset gives an empty centre to start
  // from.
  EC::ResetForTests();
  std::string calls;
  EC::AddListener(enECType::DONT_CLEAR, [&] { calls += "1"; });
  EC::AddListener(enECType::DONT_CLEAR, [&] { calls += "2"; });
  EC::Dispatch(enECType::DONT_CLEAR);
  EXPECT_EQ(calls, "1");
  calls.clear();
  // The returned handle is what lets one listener be removed while the other on the same kind
  // stays.
  const auto second = EC::AddListener(enECType::MSG_MODULE, [&] { calls += "a"; });
  EC::AddListener(enECType::MSG_MODULE, [&] { calls += "b"; });
  EC::Dispatch(enECType::MSG_MODULE);
  EXPECT_EQ(calls, "ab");
  EC::RemoveListener(enECType::MSG_MODULE, second);
  calls.clear();
  EC::Dispatch(enECType::MSG_MODULE);
  EXPECT_EQ(calls, "b");

  int seen = 0;
  // The listener must test for a value first, because std::any_cast throws on an empty std::any.
  EC::AddListener(enECType::MSG_UI_WEALTH_CHANGE, [&](const std::any& a) { seen = a.has_value() ? std::any_cast<int>(a) : -1; });
  EC::Dispatch(enECType::MSG_UI_WEALTH_CHANGE, 5);
  EXPECT_EQ(seen, 5);
  EC::Dispatch(enECType::MSG_UI_WEALTH_CHANGE);  // no argument, only argument listeners: called with none
  EXPECT_EQ(seen, -1);

  EC::AddListener(enECType::DONT_SCENE_CHANGE, [] {});
  EC::AddListener(enECType::MSG_LEVEL_INIT, [] {});
  EC::Clear();
  EXPECT_TRUE(EC::HasDictDefined(static_cast<std::uint32_t>(enECType::DONT_SCENE_CHANGE)));
  EXPECT_FALSE(EC::HasDictDefined(static_cast<std::uint32_t>(enECType::MSG_LEVEL_INIT)));
  // The number matters as well as the name, since kinds below 1000 are treated differently from
  // those above.
  EXPECT_EQ(static_cast<int>(enECType::MSG_EXPEDITION_GETREWARD), 1101);
  EXPECT_TRUE(EC::IsDontDestroy(enECType::DONT_WEALTH_POWER_CHANGE));
  // The kept listeners hold references to local variables of this test and must not outlive it.
  EC::ResetForTests();
}

TEST(StringUnitTest, RecordRoundTripsAndRefusesOverWideFields) {
  // A locale with ',' as decimal separator must not change the record.
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  StringUnit w;
  EXPECT_TRUE(w.Write(42));
  EXPECT_TRUE(w.Write(true));
  EXPECT_TRUE(w.Write("ab"));
  // Three fields of six digits and then the text: 42, the bool, and the length 2 ahead of "ab".
  // Note that true is stored as 0, and ReadBool turns it back.
  EXPECT_EQ(w.Content(), "000042000000000002ab");
  EXPECT_TRUE(w.Write(-5));
  EXPECT_TRUE(w.Write(1.5f));
  EXPECT_TRUE(w.Write(glm::vec2(0.25f, -2.0f)));
  EXPECT_TRUE(w.WriteColor({0.1f, 0.2f, 0.3f, 1.0f}));
  EXPECT_TRUE(w.Write("消防"));
  // A refused write must leave the record as it was, even for a vector whose first parts would
  // fit. Half a field would shift all the reads that follow.
  const std::string before = w.Content();
  // Seven digits do not fit into a field of six.
  EXPECT_FALSE(w.Write(1234567));
  EXPECT_FALSE(w.Write(12345.5f));
  EXPECT_FALSE(w.Write(glm::vec3(1, 2, 99999)));
  EXPECT_EQ(w.Content(), before);

  StringUnit r;
  r.SetContent(w.Content());
  // The record stores no types, so the reads have to follow the order of the writes exactly.
  EXPECT_EQ(r.ReadInt(), 42);
  EXPECT_TRUE(r.ReadBool());
  EXPECT_EQ(r.ReadString(), "ab");
  EXPECT_EQ(r.ReadInt(), -5);
  EXPECT_FLOAT_EQ(r.ReadFloat(), 1.5f);
  EXPECT_EQ(r.ReadVector2(), glm::vec2(0.25f, -2.0f));
  const glm::vec4 c = r.ReadColor();
  EXPECT_FLOAT_EQ(c.a, 1.0f);
  EXPECT_FLOAT_EQ(c.r, 0.1f);
  EXPECT_EQ(r.ReadString(), "消防");
  EXPECT_THROW(r.ReadInt(), StringUnitError);  // past the end
  StringUnit bad;
  // The field has the right width but holds a letter, so it is refused and not read in part.
  bad.SetContent("00x042");
  EXPECT_THROW(bad.ReadInt(), StringUnitError);
  // The locale belongs to the whole process, so later tests need it put back.
  std::setlocale(LC_NUMERIC, "C");

  // One zero stays in front of the decimal point, and a text of zeros alone comes back unchanged.
  EXPECT_EQ(StringUnit::ClearZeroLefe("000.50"), "0.50");
  EXPECT_EQ(StringUnit::ClearZeroLefe("001234"), "1234");
  EXPECT_EQ(StringUnit::ClearZeroLefe("000000"), "000000");
}

TEST(PermutationAndCombinationTest, FixedOrders) {
  using PC = PermutationAndCombination<char>;
  using L = std::vector<std::vector<char>>;
  // The order is fixed by which element is left out: first A, then B, then C.
  EXPECT_EQ(*PC::GetCombination({'A', 'B', 'C'}, 2), (L{{'B', 'C'}, {'A', 'C'}, {'A', 'B'}}));
  // Asking for more elements than there are gives no result at all, while a count of zero or less
  // gives a result with an empty list.
  EXPECT_FALSE(PC::GetCombination({'A', 'B', 'C'}, 4));
  EXPECT_TRUE(PC::GetCombination({'A', 'B'}, 0)->empty());
  EXPECT_TRUE(PC::GetCombination({'A', 'B'}, -1)->empty());
  // This is the order that comes from swapping elements into first place, not the alphabetical
  // one. Swapping A and C in ABC makes CBA, which therefore stands ahead of CAB.
  EXPECT_EQ(PC::GetPermutation({'A', 'B', 'C'}),
            (L{{'A', 'B', 'C'}, {'A', 'C', 'B'}, {'B', 'A', 'C'}, {'B', 'C', 'A'}, {'C', 'B', 'A'}, {'C', 'A', 'B'}}));
  EXPECT_TRUE(PC::GetPermutation(std::vector<char>{}).empty());
  // The pairs come in the order of GetCombination, and both arrangements of a pair stand together.
  EXPECT_EQ(*PC::GetPermutation({'A', 'B', 'C'}, 2),
            (L{{'B', 'C'}, {'C', 'B'}, {'A', 'C'}, {'C', 'A'}, {'A', 'B'}, {'B', 'A'}}));
  // The bounds are inclusive indices: 2 lies past the last of two elements, so there is no result.
  // The next call arranges only B and C, which gives two lists.
  EXPECT_FALSE(PC::GetPermutation({'A', 'B'}, 0, 2));
  EXPECT_EQ(PC::GetPermutation({'A', 'B', 'C'}, 1, 2)->size(), 2u);
}

TEST(EnumExtendTest, DescriptionsNamesAndFlags) {
  EXPECT_EQ(EnumExtend::GetDescription(TestKind::A), "甲");
  EXPECT_EQ(EnumExtend::GetDescription(TestKind::B), "B");
  // Descriptions keep the order of Constants(), while GetEnumIntList further down sorts by value.
  EXPECT_EQ(EnumExtend::GetDescriptionList<TestKind>(), (std::vector<std::string>{"甲", "B", "丙"}));
  // The search goes from description back to constant; B is found by its name, and a text that
  // matches nothing throws.
  EXPECT_EQ(EnumExtend::GetEnumName<TestKind>("丙"), TestKind::C);
  EXPECT_EQ(EnumExtend::GetEnumName<TestKind>("B"), TestKind::B);
  EXPECT_THROW(EnumExtend::GetEnumName<TestKind>("丁"), std::invalid_argument);
  EXPECT_EQ(EnumExtend::GetEnumIntList<TestKind>(), (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_FALSE(EnumExtend::IsFlagEnum<TestKind>());
  EXPECT_EQ(EnumExtend::GetFlagSum(TestKind::A), 0);
  EXPECT_TRUE(EnumExtend::IsFlagEnum<TestFlags>());
  // The sum covers all constants of the type, 1 + 2 + 4, whichever one is passed in. For an enum
  // without the flag mark it is 0.
  EXPECT_EQ(EnumExtend::GetFlagSum(TestFlags::Two), 7);
}

TEST(EffectCameraTest, OnlyTheEffectInForceOrNoneHides) {
  EffectCamera cam;
  cam.ShowEffect(enEffectCameraType::Black);
  EXPECT_TRUE(cam.enabled());
  // Hiding an effect that is not in force changes nothing, so late calls for an old effect cannot
  // switch off the current one. None hides whatever is shown.
  cam.Hide(enEffectCameraType::MotionBlur);
  EXPECT_TRUE(cam.enabled());
  EXPECT_EQ(cam.CurrentEffect(), enEffectCameraType::Black);
  cam.Hide(enEffectCameraType::None);
  EXPECT_FALSE(cam.enabled());
  EXPECT_EQ(cam.CurrentEffect(), enEffectCameraType::None);
  EXPECT_TRUE(CBaseObject().ProcessTick(0.1f));
  EXPECT_EQ(&Singleton<std::string>::get(), &Singleton<std::string>::get());
}

TEST(StateMachineTest, TranslationTable) {
  // Writes its calls to a shared string, so their order can be compared as one text: "enter1/2" is
  // state 1 entered with two arguments.
  struct Recording : CFSMState {
    Recording(PlayerState_Enum id, std::string& log, bool allow = true) : CFSMState(id), log_(log), allow_(allow) {}
    bool TranslateStateCondition() override { return allow_; }
    void OnStateEnter(const Args& a) override { log_ += "enter" + std::to_string(static_cast<int>(CurrentPlayerState)) + "/" + std::to_string(a.size()) + " "; }
    void OnStateExit() override { log_ += "exit" + std::to_string(static_cast<int>(CurrentPlayerState)) + " "; }
    void OnStateStay() override { log_ += "stay "; }
    std::string& log_;
    bool allow_;
  };
  // Declared before the machine, because the states keep a reference to it.
  std::string log;
  CFSMStateMachine fsm(std::make_shared<Recording>(PlayerState_Enum::ePlayerState_Idle, log));
  fsm.AddState(std::make_shared<Recording>(PlayerState_Enum::ePlayerState_Move, log, false));
  // Had this one replaced the first, the move state could be left, and the refusal further down
  // would fail.
  fsm.AddState(std::make_shared<Recording>(PlayerState_Enum::ePlayerState_Move, log));  // the first stays
  // The constructor already enters the first state, with no arguments.
  EXPECT_EQ(log, "enter0/0 ");
  EXPECT_FALSE(fsm.TranslateState(PlayerState_Enum::ePlayerState_Idle, {}));   // already there
  EXPECT_FALSE(fsm.TranslateState(PlayerState_Enum::ePlayerState_Dead, {}));   // not registered
  EXPECT_TRUE(fsm.IsPlayerState(PlayerState_Enum::ePlayerState_Idle));
  // The condition is asked of the state being left: Idle allows it, so Move is entered although
  // its own condition is false.
  EXPECT_TRUE(fsm.TranslateState(PlayerState_Enum::ePlayerState_Move, {1, 2}));
  // The old state exits before the new one enters, and the refused attempts above left no trace.
  EXPECT_EQ(log, "enter0/0 exit0 enter1/2 ");
  EXPECT_EQ(fsm.LastState->CurrentPlayerState, PlayerState_Enum::ePlayerState_Idle);
  // The move state refuses to be left.
  EXPECT_FALSE(fsm.TranslateState(PlayerState_Enum::ePlayerState_Idle, {}));
  fsm.Update();
  EXPECT_EQ(log, "enter0/0 exit0 enter1/2 stay ");
  // The game's own states build and translate.
  CFSMStateMachine game(std::make_shared<CFSMIdleState>(PlayerState_Enum::ePlayerState_Idle, nullptr));
  game.AddState(std::make_shared<CFSMSkillState>(PlayerState_Enum::ePlayerState_Skill, nullptr));
  EXPECT_TRUE(game.TranslateState(PlayerState_Enum::ePlayerState_Skill, {}));
}

}  // namespace

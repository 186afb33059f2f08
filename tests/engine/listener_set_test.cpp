#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/listeners/listener_set.h"

namespace {

// The listener set's rules, one row per situation: who is called in a pass
// and in the pass after it.
struct Row {
  const char* name;
  // Runs inside listener "a" during the first pass (may be empty).
  std::function<void(std::vector<std::optional<ListenerToken>>&, CListenerSet<int>&, std::vector<std::string>&)>
      duringA;
  // Runs between the two passes (may be empty).
  std::function<void(std::vector<std::optional<ListenerToken>>&, CListenerSet<int>&)> between;
  std::vector<std::string> firstPass;
  std::vector<std::string> secondPass;
};

const Row kRows[] = {
    {"all in the order added", {}, {}, {"a", "b", "c"}, {"a", "b", "c"}},
    {"removed by its token", {}, [](auto& t, auto&) { t[1]->Reset(); }, {"a", "b", "c"}, {"a", "c"}},
    {"token destroyed", {}, [](auto& t, auto&) { t[2].reset(); }, {"a", "b", "c"}, {"a", "b"}},
    {"removed during the call: not called again, not even later in that pass",
     [](auto& t, auto&, auto&) { t[2]->Reset(); }, {}, {"a", "b"}, {"a", "b"}},
    {"removing itself during the call", [](auto& t, auto&, auto&) { t[0]->Reset(); }, {}, {"a", "b", "c"},
     {"b", "c"}},
    {"cleared during the call", [](auto&, auto& set, auto&) { set.Clear(); }, {}, {"a"}, {}},
    {"added during the call waits for the next pass",
     [](auto& t, auto& set, auto& calls) {
       if (t.size() == 3) t.emplace_back(set.Add([&calls](int) { calls.push_back("d"); }));
     },
     {}, {"a", "b", "c"}, {"a", "b", "c", "d"}},
};

TEST(ListenerSet, Rules) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    CListenerSet<int> set;
    std::vector<std::string> calls;
    std::vector<std::optional<ListenerToken>> tokens;
    bool inFirstPass = true;
    tokens.emplace_back(set.Add([&](int) {
      calls.push_back("a");
      if (inFirstPass && row.duringA) row.duringA(tokens, set, calls);
    }));
    tokens.emplace_back(set.Add([&](int) { calls.push_back("b"); }));
    tokens.emplace_back(set.Add([&](int) { calls.push_back("c"); }));
    set.Invoke(1);
    EXPECT_EQ(calls, row.firstPass);
    inFirstPass = false;
    if (row.between) row.between(tokens, set);
    calls.clear();
    set.Invoke(2);
    EXPECT_EQ(calls, row.secondPass);
  }
}

TEST(ListenerSet, TokensAndSharedReferencesOutliveTheirSet) {
  ListenerToken token;
  CListenerSet<int>::Ref ref;
  int called = 0;
  {
    auto set = std::make_unique<CListenerSet<int>>();
    token = set->Add([&](int v) { called += v; });
    ref = set->Share();
    ref.Invoke(2);
    EXPECT_EQ(called, 2);
    EXPECT_FALSE(ref.empty());
  }
  ref.Invoke(5);  // the set is gone: nothing is called
  EXPECT_EQ(called, 2);
  EXPECT_TRUE(ref.empty());
  token.Reset();  // and removing from a gone set is harmless
  EXPECT_FALSE(token);
}

// The one-listener slot: the last one set is the only one told, and one
// replaced while it runs is not called again.
TEST(ListenerSlot, HoldsTheLastListenerSet) {
  CListenerSlot<int> slot;
  std::vector<std::string> calls;
  EXPECT_FALSE(slot);
  slot.Invoke(1);  // empty: nothing

  slot.Set([&](int v) { calls.push_back("a" + std::to_string(v)); });
  slot.Set([&](int v) {
    calls.push_back("b" + std::to_string(v));
    slot.Set([&](int w) { calls.push_back("c" + std::to_string(w)); });
  });
  EXPECT_TRUE(slot);
  slot.Invoke(1);
  slot.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"b1", "c2"}));

  slot.Set(nullptr);
  EXPECT_FALSE(slot);
  slot.Set([&](int) { slot.Clear(); });
  slot.Invoke(3);
  EXPECT_FALSE(slot);
}

}  // namespace

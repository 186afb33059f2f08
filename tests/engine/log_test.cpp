#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log.h"

namespace {

struct Seen {
  engine::LogType type;
  std::string message;
  std::string stackTrace;
};

}  // namespace

// The entry and the sink list are kept between lines: each line reads as
// written, whatever came before it, also one that a sink writes in turn, and
// a sink that unsubscribes itself is still called for the line under way only.
TEST(Log, EachLineReachesTheSinksAsWrittenWhateverCameBefore) {
  std::vector<Seen> seen;
  engine::LogToken inner;
  bool nested = false;
  engine::LogToken token = engine::Log::Subscribe([&](const engine::LogEntry& e) {
    seen.push_back({e.type, e.message, e.stackTrace});
    if (e.message == "outer" && !nested) {
      nested = true;
      engine::Log::Warning("inner");
      // The outer line is still the one being handed round.
      EXPECT_EQ(e.message, "outer");
    }
  });
  int onceCalls = 0;
  engine::LogToken once;
  once = engine::Log::Subscribe([&](const engine::LogEntry&) {
    ++onceCalls;
    once.Reset();
  });

  const std::string longLine(300, 'x');
  engine::Log::Exception(longLine, "where it came from");
  engine::Log::Info("short");
  engine::Log::Error("outer");
  engine::Log::Info(std::string_view("view with more after it").substr(0, 4));

  const std::vector<std::pair<engine::LogType, std::string>> expected{
      {engine::LogType::Exception, longLine}, {engine::LogType::Info, "short"},  {engine::LogType::Error, "outer"},
      {engine::LogType::Warning, "inner"},    {engine::LogType::Info, "view"},
  };
  ASSERT_EQ(seen.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(seen[i].type, expected[i].first) << i;
    EXPECT_EQ(seen[i].message, expected[i].second) << i;
    EXPECT_EQ(seen[i].stackTrace, i == 0 ? "where it came from" : "") << i;
  }
  EXPECT_EQ(onceCalls, 1);
}

// Rewards whose fly-in is still under way: the animation credits them when
// it arrives, and whatever is still pending when the map is left, the app
// pauses or quits is paid at once, so an earned reward is never lost.
//
//   auto id = CPendingRewardCredits::GetInstance().Add([v] { player.ChangePlayerCoin(v); });
//   ...                                        // the icons fly
//   CPendingRewardCredits::GetInstance().Pay(id);   // false when it was paid already
//   CPendingRewardCredits::GetInstance().PayAll();  // teardown, pause, quit
//
// Each credit runs exactly once. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CPendingRewardCredits {
 public:
  static CPendingRewardCredits& GetInstance();
  // Tests: a fresh registry (nothing pending) on the next GetInstance().
  static void ResetInstance();

  std::uint64_t Add(std::function<void()> credit);
  // Runs that credit now; false when it already ran.
  bool Pay(std::uint64_t id);
  // Runs every pending credit, oldest first.
  void PayAll();
  std::size_t Count() const { return pending_.size(); }

 private:
  struct Entry {
    std::uint64_t id = 0;
    std::function<void()> credit;
  };
  std::vector<Entry> pending_;
  std::uint64_t nextId_ = 1;
};

/*
 * Holds reward credits as callbacks in arrival order, each under an id that Add hands out and Pay
 * looks up. Ids start at 1 and only grow, so a late Pay cannot hit a newer credit.
 */
#include "ui/pending_reward_credits.h"

#include "core/single_instance.h"

#include <algorithm>

CPendingRewardCredits& CPendingRewardCredits::GetInstance() { return SingleInstance<CPendingRewardCredits>::Get(&CPendingRewardCredits::ResetInstance); }

void CPendingRewardCredits::ResetInstance() { SingleInstance<CPendingRewardCredits>::Drop(); }

std::uint64_t CPendingRewardCredits::Add(std::function<void()> credit) {
  const std::uint64_t id = nextId_++;
  pending_.push_back({id, std::move(credit)});
  return id;
}

bool CPendingRewardCredits::Pay(std::uint64_t id) {
  auto it = std::find_if(pending_.begin(), pending_.end(), [id](const Entry& e) { return e.id == id; });
  if (it == pending_.end()) return false;
  // Out of the list first: a credit that triggers another payment sees it gone.
  auto credit = std::move(it->credit);
  pending_.erase(it);
  if (credit) credit();
  return true;
}

// Takes the front anew on each pass, so a credit that adds or pays others is handled too.
void CPendingRewardCredits::PayAll() {
  while (!pending_.empty()) Pay(pending_.front().id);
}

#include "ui/pending_reward_credits.h"

#include <algorithm>

namespace {
std::unique_ptr<CPendingRewardCredits>& Instance() {
  static std::unique_ptr<CPendingRewardCredits> r;
  return r;
}
}  // namespace

CPendingRewardCredits& CPendingRewardCredits::GetInstance() {
  auto& r = Instance();
  if (!r) r = std::make_unique<CPendingRewardCredits>();
  return *r;
}

void CPendingRewardCredits::ResetInstance() { Instance().reset(); }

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

void CPendingRewardCredits::PayAll() {
  while (!pending_.empty()) Pay(pending_.front().id);
}

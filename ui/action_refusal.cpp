/*
 * Opens a confirm box without a callback for a failed save, and answers false for other statuses.
 */
#include "ui/action_refusal.h"

#include <cstdint>

#include "ui/custom_dialog.h"

namespace {
constexpr std::uint32_t kSaveFailedTips = 91400;
}

bool ShowActionRefusal(const CActionResult& result) {
  if (result.Status != ActionStatus::SaveFailed) return false;
  return CCustomDialog::OpenCustomConfirmUI(kSaveFailedTips, nullptr);
}

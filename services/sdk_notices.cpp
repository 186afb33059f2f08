#include "services/sdk_notices.h"

#include <memory>

namespace {
std::unique_ptr<CSdkNotices>& Slot() {
  static std::unique_ptr<CSdkNotices> s;
  return s;
}
}  // namespace

CSdkNotices& CSdkNotices::GetInstance() {
  auto& s = Slot();
  if (!s) s = std::make_unique<CSdkNotices>();
  return *s;
}

void CSdkNotices::ResetInstance() { Slot().reset(); }

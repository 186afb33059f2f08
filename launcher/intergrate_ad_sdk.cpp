/*
 * Writes the login request and each analytics event to the log only, the event as its number with
 * the task id in parentheses.
 */
#include "launcher/intergrate_ad_sdk.h"

#include <string>

#include "engine/log/log.h"

void CIntergrateADSDK::SDKLogin() { engine::Log::Info("SDK login requested (no SDK host yet)"); }

void CIntergrateADSDK::ReportEvent(EventEnum eventenum, int taskId) {
  engine::Log::Info("analytics are not available yet: event " + std::to_string(static_cast<int>(eventenum)) + " (" +
                    std::to_string(taskId) + ")");
}

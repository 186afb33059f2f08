/*
 * Writes the SDK's result code to the log, nothing more.
 */
#include "launcher/mi_sdk.h"

#include "engine/log/log.h"

void MiSDK::HandleSDKCallback(const std::string& code) {
  engine::Log::Info("SDK result not handled yet: " + code);
}

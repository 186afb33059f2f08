#include "launcher/intergrate_ad_sdk.h"

#include "engine/log/log.h"

void CIntergrateADSDK::SDKLogin() { engine::Log::Info("SDK login requested (no SDK host yet)"); }

#include "services/tap_sdk.h"

#include "engine/host/host_bridge.h"

#ifndef FIRESTATION_TAPDB_APPID
#define FIRESTATION_TAPDB_APPID ""
#endif

const std::string TapSDK::APPID = FIRESTATION_TAPDB_APPID;

namespace {
void Call(const char* method, const engine::host::HostArgs& args) {
  auto& bridge = engine::host::HostBridge::Get();
  bridge.Call(bridge.NewObject("TapDBAnalytics"), method, args);
}
}  // namespace

void TapSDK::Init(const std::string& channel, const std::string& versionName, bool isCN) {
  Call("init", {APPID, channel, versionName, isCN ? "true" : "false"});
}
void TapSDK::TrackEvent(const std::string& eventName, const std::string& propertiesJson) {
  Call("trackEvent", {eventName, propertiesJson});
}

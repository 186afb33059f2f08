#include "services/umeng_sdk.h"

#include "engine/host/host_bridge.h"

#ifndef FIRESTATION_UMENG_APPKEY
#define FIRESTATION_UMENG_APPKEY ""
#endif

const std::string UMengSDK::APPKey = FIRESTATION_UMENG_APPKEY;

namespace {
void Call(const char* method, const engine::host::HostArgs& args) {
  auto& bridge = engine::host::HostBridge::Get();
  bridge.Call(bridge.NewObject("UMengAnalytics"), method, args);
}
}  // namespace

void UMengSDK::Init(const std::string& channel) { Call("init", {APPKey, channel}); }
void UMengSDK::ReportEvent(const std::string& eventName) { Call("onEvent", {eventName}); }

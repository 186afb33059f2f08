// The first analytics service's client: opened with the app key and the
// channel, events by name.
#pragma once

#include <string>

class UMengSDK {
 public:
  // A setting of the build (FIRESTATION_UMENG_APPKEY); the desktop client needs none.
  static const std::string APPKey;
  static void Init(const std::string& channel);
  static void ReportEvent(const std::string& eventName);
};

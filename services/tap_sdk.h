// The second analytics service's client: initialised with the client id,
// the channel, the app's version name and the region; events by name with
// a JSON properties text.
#pragma once

#include <string>

class TapSDK {
 public:
  // A setting of the build (FIRESTATION_TAPDB_APPID); the desktop client needs none.
  static const std::string APPID;
  static void Init(const std::string& channel, const std::string& versionName, bool isCN);
  static void TrackEvent(const std::string& eventName, const std::string& propertiesJson);
};

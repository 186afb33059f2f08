// The SDK facade. Least version: requests are logged; the desktop host comes
// with the launcher.
#pragma once

class CIntergrateADSDK {
 public:
  static void SDKLogin();
  static void DisposeAd() {}
};

// The SDK bridge's result codes. Least version: logs the code.
#pragma once

#include <string>

class MiSDK {
 public:
  static void HandleSDKCallback(const std::string& code);
};

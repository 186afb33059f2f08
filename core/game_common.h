// Shared text, time, path and hashing helpers. Least version: the
// packaged-assets path.
#pragma once

#include <string>

class GameCommon {
 public:
  // The folder of the files shipped with the app, ending in "/".
  static std::string GetAppStreamingAssetPath();
};

// Decides which resource bundles to fetch: a bundle is downloaded when the
// device has no copy, or a copy of another version than the server table's.
//
//   CResVersionCompareUpdate::LoadVersionTables();    // local, then server (fetched when missing)
//   CResVersionCompareUpdate::CompareABVersionAndUpdate("csv.resource", true, 255);
//
// Main thread; every access to the local table holds the downloader's lock.
#pragma once

#include <cstdint>
#include <string>

class CResVersionCompareUpdate {
 public:
  // The local table from its file, then the server table, fetched from the
  // resource server first when its file is missing.
  static void LoadVersionTables();
  // True when a download was queued (bAsyncDown) or done.
  static bool CompareABVersionAndUpdate(const std::string& abname, bool bAsyncDown, std::uint8_t gameid);
  // True when an update package download was queued.
  static bool CheckApkVerAndUpdate(const std::string& appVerStr);
  static std::uint8_t CheckGameResNeedDownORUpdate(std::uint8_t /*gameId*/) { return 0; }
};

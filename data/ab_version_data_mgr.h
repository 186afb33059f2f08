// The two bundle-version tables of the resource update: the server's list
// of bundles ("ServerAssetbundleCsv.data": id, name, version, MD5,
// description after two header rows) and the versions this device has
// downloaded ("LocalAssetBundleVer.data": "name,version" lines).
//
// Both live in the persistent data folder and start empty with the
// registry; the shipped game never updates bundles from a server, so they
// stay empty and the game end writes nothing.
//
//   auto& local = CGameDataMgr::Instance().LocalABVerDataMgr;
//   local.SetLocalABVersion("csv.resource", 7);   // rewrites the file
//   local.WriteLocalABVersionDataToFile();        // nothing while empty
//
// The local table is written by the download worker and, at quit, by the
// main thread: its load, set and write hold TableLock(), which is also the
// downloader's state lock, so a reader holding that lock sees it whole.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "data/table_dictionary.h"

struct CServerABVerData {
  std::uint32_t AssetBundleId = 0;
  std::string AssetBundleName;
  std::uint32_t AssetbundleVersion = 0;
  std::string AssetbundleMd5Str;  // 32 lowercase hexadecimal digits
  std::string DescriptionStr;
};

class CServerABVerDataMgr {
 public:
  // Fills the table from the file in the persistent data folder when it is
  // there (fetching a missing file is the downloader's part). A row of
  // fewer than five fields is skipped; a repeated name keeps the first row.
  void LoadServerABVerDataFile();
  // The row, or nullptr.
  const CServerABVerData* GetServerABVerData(const std::string& abname) const { return ABDataDictionary.Find(abname); }

  TableDictionary<std::string, CServerABVerData> ABDataDictionary;
};

struct LocalABVersion {
  std::string abname;
  std::uint32_t version = 0;
  LocalABVersion() = default;
  LocalABVersion(std::string name, std::uint32_t ver) : abname(std::move(name)), version(ver) {}
};

class CLocalABVerDataMgr {
 public:
  // Fills the table from its file when the file exists; a repeated name
  // keeps the last version.
  void LoadLocalABVerDataFile();
  // The row, or nullptr.
  const LocalABVersion* GetLocalABVersion(const std::string& abname) const {
    return LocalABVersionDictionary.Find(abname);
  }
  // Sets the version (adding the row when new) and rewrites the file; true.
  bool SetLocalABVersion(const std::string& abname, std::uint32_t ver);
  // Rewrites the file from the table, "name,version\r\n" per row in
  // insertion order; writes nothing while the table is empty.
  void WriteLocalABVersionDataToFile() const;

  static std::string FilePath();
  static std::recursive_mutex& TableLock();

  TableDictionary<std::string, LocalABVersion> LocalABVersionDictionary;
};

/*
 * Loads two tables of asset bundle versions, server and local, from CSV files in the persistent
 * data folder. SetLocalABVersion changes the local table and then writes all of it back to its
 * file. Loading, changing and writing the local table happen under one shared lock.
 */
#include "data/ab_version_data_mgr.h"

#include <mutex>

#include "core/game_define.h"
#include "data/read_csv_base.h"
#include "data/table_cell.h"
#include "engine/files/whole_file.h"
#include "engine/log/log.h"

void CServerABVerDataMgr::LoadServerABVerDataFile() {
  CReadCsvBase::CsvRows rows;
  CReadCsvBase::ReaderCsvDataFromFile(GameDefine::AppPersistentDataPath() + GameDefine::ServerAssetbundleVersionDataFile,
                                      rows);
  // Data starts at the third row; rows with fewer than five cells are skipped.
  for (std::size_t i = 2; i < rows.size(); ++i) {
    const auto& cells = rows[i];
    if (cells.size() < 5) continue;
    auto row = std::make_unique<CServerABVerData>();
    row->AssetBundleId = table_cell::Parse<std::uint32_t>(cells[0]);
    row->AssetBundleName = cells[1];
    row->AssetbundleVersion = table_cell::Parse<std::uint32_t>(cells[2]);
    row->AssetbundleMd5Str = cells[3];
    row->DescriptionStr = cells[4];
    // Copied first, because the next line gives row away together with its string.
    const std::string name = row->AssetBundleName;
    ABDataDictionary.Add(name, std::move(row));
  }
}

std::string CLocalABVerDataMgr::FilePath() {
  return GameDefine::AppPersistentDataPath() + GameDefine::LocalAssetbundleVersionDataFile;
}

// Recursive because SetLocalABVersion still holds the lock when it calls
// WriteLocalABVersionDataToFile, which takes it again; a plain mutex would block there.
std::recursive_mutex& CLocalABVerDataMgr::TableLock() {
  static std::recursive_mutex m;
  return m;
}

void CLocalABVerDataMgr::LoadLocalABVerDataFile() {
  std::lock_guard lock(TableLock());
  CReadCsvBase::CsvRows rows;
  CReadCsvBase::ReaderCsvDataFromFile(FilePath(), rows);
  for (const auto& cells : rows) {
    // A row without a second cell counts as version 0.
    const std::uint32_t version = cells.size() > 1 ? table_cell::Parse<std::uint32_t>(cells[1]) : 0;
    // A name already in the table is updated in place, so the last of several equal names wins.
    if (LocalABVersion* row = LocalABVersionDictionary.Find(cells[0])) {
      row->version = version;
    } else {
      LocalABVersionDictionary.Add(cells[0], std::make_unique<LocalABVersion>(cells[0], version));
    }
  }
}

bool CLocalABVerDataMgr::SetLocalABVersion(const std::string& abname, std::uint32_t ver) {
  std::lock_guard lock(TableLock());
  if (LocalABVersion* row = LocalABVersionDictionary.Find(abname)) {
    row->version = ver;
  } else {
    LocalABVersionDictionary.Add(abname, std::make_unique<LocalABVersion>(abname, ver));
  }
  WriteLocalABVersionDataToFile();
  return true;
}

void CLocalABVerDataMgr::WriteLocalABVersionDataToFile() const {
  std::lock_guard lock(TableLock());
  // With an empty table, a file that already exists is left as it is.
  if (LocalABVersionDictionary.empty()) return;
  std::string text;
  // Name first, then version, the order in which LoadLocalABVerDataFile reads the cells.
  for (const auto& [name, row] : LocalABVersionDictionary) text += row.abname + "," + std::to_string(row.version) + "\r\n";
  // A failed write never loses the table; a written one names a bundle the
  // download has already put in place, so it must not be taken back either.
  if (const engine::WholeFileWrite w = engine::WriteWholeFile(FilePath(), text, engine::WholeFileSync::Folder); !w)
    engine::Log::Error(w.error);
}

// engine/formats: unpacking a zip archive (stored and deflated entries,
// CRC-32 checked) into a folder, all at once or one entry at a time.
//
//   auto r = engine::ExtractZip(archive, destDir);
//   if (!r.ok) ... r.error
//
//   engine::ZipExtractor zip;                 // spread over frames
//   if (!zip.Open(archive, destDir)) ... zip.error()
//   for (auto e = zip.Next(); e.status != engine::ZipEntryStatus::End; e = zip.Next()) ...
//
// Never writes outside `destDir`: entries whose names escape it ("../x",
// "/x", "a/../../x", backslashes, drive letters) are skipped and logged, and
// no symlink is created or written through; a link already standing at an
// entry's own path fails the unpack. A read, CRC or write error
// stops the unpack: the partly written entry is removed and the result says
// what failed. Lengths are 64-bit.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

struct ZipExtractResult {
  bool ok = false;
  std::string error;
  std::uint64_t entries = 0;   // written
  std::uint64_t skipped = 0;   // refused names
};

using ZipProgress = std::function<void(std::uint64_t bytesDone, std::uint64_t bytesTotal)>;

// Progress is reported after each entry, in uncompressed bytes.
ZipExtractResult ExtractZip(const std::string& archivePath, const std::string& destDir,
                            const ZipProgress& progress = {});

// True when the entry name stays inside the destination.
bool IsSafeZipEntryName(const std::string& name);

enum class ZipEntryStatus {
  Written,     // a file was written
  Folder,      // a folder entry: the folder exists now
  Skipped,     // refused (outside the folder, through a link): logged
  End,         // no more entries
  ReadError,   // unreadable or damaged entry (CRC): nothing of it is left
  WriteError,  // the file could not be written (disk full): nothing of it is left
};

struct ZipEntryResult {
  ZipEntryStatus status = ZipEntryStatus::End;
  std::string name;
  std::uint64_t compressedSize = 0;
  std::uint64_t size = 0;
  std::string error;  // for the two errors
  bool storageFull = false;  // a WriteError of the data itself (the disk is full)
};

class ZipExtractor {
 public:
  ZipExtractor();
  ZipExtractor(const ZipExtractor&) = delete;
  ZipExtractor& operator=(const ZipExtractor&) = delete;
  ~ZipExtractor();

  // False (logged, error() set) when the archive cannot be opened. An empty
  // password means none.
  bool Open(const std::string& archivePath, const std::string& destDir, const std::string& password = {});
  // The next entry; after an error or the end, End on every later call.
  ZipEntryResult Next();
  void Close();

  std::uint64_t archiveLength() const;  // bytes of the archive file
  std::uint64_t totalSize() const;      // uncompressed bytes of all entries
  const std::string& error() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine

// engine/formats: unpacking a zip archive (deflate, CRC-32 checked) into a
// folder.
//
//   auto r = engine::ExtractZip(archive, destDir, [](uint64_t done, uint64_t total) {});
//   if (!r.ok) ... r.error
//
// Never writes outside `destDir`: entries whose names escape it ("../x",
// "/x", "a/../../x", backslashes) are skipped and logged, and no symlink is
// created or written through. A read, CRC or write error stops the unpack:
// the partly written entry is removed and the result says what failed.
// Lengths are 64-bit.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

struct ZipExtractResult {
  bool ok = false;
  std::string error;
  std::uint64_t entries = 0;   // written
  std::uint64_t skipped = 0;   // refused names
};

using ZipProgress = std::function<void(std::uint64_t bytesDone, std::uint64_t bytesTotal)>;

ZipExtractResult ExtractZip(const std::string& archivePath, const std::string& destDir,
                            const ZipProgress& progress = {});

// True when the entry name stays inside the destination.
bool IsSafeZipEntryName(const std::string& name);

}  // namespace engine

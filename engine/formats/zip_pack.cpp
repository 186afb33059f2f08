/*
 * Builds an archive through libzip from a list of entries. Each is registered in turn with its
 * time and, for files, its compression and encryption; libzip reads the sources and writes the
 * archive only in zip_close, so the source files must stay in place until then. Failures leave
 * through Fail.
 */
#include "engine/formats/zip_pack.h"

#include <zip.h>

#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/log/log.h"

namespace engine {

namespace {

// The message is built before zip_discard frees `za`, which is null when the open itself failed.
bool Fail(zip_t* za, const std::string& archivePath, const std::string& what) {
  Log::Error("zip " + archivePath + ": " + what + (za ? std::string(": ") + zip_strerror(za) : std::string()));
  if (za) zip_discard(za);
  std::error_code ec;
  std::filesystem::remove(archivePath, ec);
  return false;
}

}  // namespace

bool WriteZip(const std::string& archivePath, const std::vector<ZipPackEntry>& entries, const std::string& password) {
  int err = 0;
  zip_t* za = zip_open(archivePath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!za) return Fail(nullptr, archivePath, "cannot create the archive");
  const time_t now = std::time(nullptr);
  for (const ZipPackEntry& entry : entries) {
    zip_int64_t index = -1;
    if (entry.sourcePath.empty()) {
      index = zip_dir_add(za, entry.name.c_str(), ZIP_FL_ENC_UTF_8);
      if (index < 0) return Fail(za, archivePath, "cannot add folder " + entry.name);
    } else {
      std::error_code ec;
      if (!std::filesystem::is_regular_file(entry.sourcePath, ec))
        return Fail(za, archivePath, "no file " + entry.sourcePath);
      zip_source_t* src = zip_source_file(za, entry.sourcePath.c_str(), 0, -1);
      if (!src) return Fail(za, archivePath, "cannot read " + entry.sourcePath);
      // A later file entry of the same name replaces the earlier one.
      index = zip_file_add(za, entry.name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
      if (index < 0) {
        // The archive takes over the source only when the add succeeds, so here it is still the
        // caller's to free.
        zip_source_free(src);
        return Fail(za, archivePath, "cannot add " + entry.name);
      }
      const auto i = static_cast<zip_uint64_t>(index);
      if (zip_set_file_compression(za, i, ZIP_CM_DEFLATE, 6) < 0) return Fail(za, archivePath, "deflate " + entry.name);
      if (!password.empty() && zip_file_set_encryption(za, i, ZIP_EM_AES_256, password.c_str()) < 0)
        return Fail(za, archivePath, "encrypt " + entry.name);
    }
    if (zip_file_set_mtime(za, static_cast<zip_uint64_t>(index), now, 0) < 0)
      return Fail(za, archivePath, "time of " + entry.name);
  }
  // A failed zip_close leaves `za` open, so Fail can still read its error and discard it.
  if (zip_close(za) != 0) return Fail(za, archivePath, "cannot write the archive");
  return true;
}

}  // namespace engine

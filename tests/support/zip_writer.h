// Writes small zip archives for tests (entries stored by name, deflated).
#pragma once

#include <zip.h>

#include <map>
#include <string>

inline bool WriteTestZip(const std::string& path, const std::map<std::string, std::string>& entries) {
  int err = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!za) return false;
  for (auto& [name, data] : entries) {
    // The 0 leaves the bytes owned by `entries`; libzip reads them in zip_close, so they must stay
    // alive until then.
    zip_source_t* src = zip_source_buffer(za, data.data(), data.size(), 0);
    if (zip_file_add(za, name.c_str(), src, ZIP_FL_OVERWRITE) < 0) {
      // A source that was not added still belongs to the caller.
      zip_source_free(src);
      zip_discard(za);
      return false;
    }
  }
  return zip_close(za) == 0;
}

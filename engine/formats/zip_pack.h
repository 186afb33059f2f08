// engine/formats: writing a zip archive from files on disk, the packing
// counterpart of zip_extract.h.
//
//   std::vector<engine::ZipPackEntry> entries{{"Res/", ""}, {"Res/a.txt", "/data/Res/a.txt"}};
//   if (!engine::WriteZip("/tmp/out.zip", entries)) ...   // logged
//
// Every file entry is deflated at level 6 with its CRC-32, size and the
// current time; an entry with an empty source is a folder entry (its name
// ends in "/"). A non-empty password encrypts every file entry (AES-256).
// The archive is written whole or not at all: on any failure nothing is left
// at `archivePath`, not even an archive that stood there before.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct ZipPackEntry {
  std::string name;        // the entry's name inside the archive
  std::string sourcePath;  // the file read; empty for a folder entry
};

bool WriteZip(const std::string& archivePath, const std::vector<ZipPackEntry>& entries,
              const std::string& password = {});

}  // namespace engine

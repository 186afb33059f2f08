/*
 * Packs files or folders into an archive and unpacks archives again. Both packing paths build a
 * list of entry names with their source paths and hand it to engine::WriteZip in one call, while
 * UnZip pulls entries one by one from engine::ZipExtractor.
 */
#include "launcher/zip_compress.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/formats/zip_extract.h"
#include "engine/formats/zip_pack.h"
#include "engine/log/log.h"

namespace fs = std::filesystem;

bool ZipCompress::Zip(const std::string& fileOrDirectory, const std::string& zipedFile, const std::string& password) {
  std::error_code ec;
  // A missing path is no directory either, so it goes to ZipFile, which logs it and answers false.
  if (fs::is_directory(fileOrDirectory, ec)) return ZipDirectory(fileOrDirectory, zipedFile, password);
  return ZipFile(fileOrDirectory, zipedFile, password);
}

bool ZipCompress::ZipFile(const std::string& fileToZip, const std::string& zipedFile, const std::string& password) {
  std::error_code ec;
  if (!fs::is_regular_file(fileToZip, ec)) {
    engine::Log::Error("zip: no file " + fileToZip);
    return false;
  }
  // The entry gets the bare file name: "/data/Res/a.txt" is stored as "a.txt".
  return engine::WriteZip(zipedFile, {{fs::path(fileToZip).filename().string(), fileToZip}}, password);
}

bool ZipCompress::ZipDirectory(const std::string& directoryToZip, const std::string& zipedFile,
                               const std::string& password) {
  std::error_code ec;
  const fs::path root = fs::path(directoryToZip).lexically_normal();
  if (!fs::is_directory(root, ec)) {
    engine::Log::Error("zip: no folder " + directoryToZip);
    return false;
  }
  // "a/b/" normalises to "a/b/" with an empty file name: the folder's own name is the parent's.
  const fs::path base = root.has_filename() ? root.parent_path() : root.parent_path().parent_path();
  // For "/data/Res" and "/data/Res/" alike, base is "/data" and this first entry is "Res/". Folder
  // entries carry an empty source path.
  std::vector<engine::ZipPackEntry> entries{{fs::relative(root, base, ec).generic_string() + "/", ""}};
  std::vector<fs::path> paths;
  // A listing error also ends the loop, so ec must be checked afterwards to tell a partial list
  // from a full one.
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) paths.push_back(it->path());
  if (ec) {
    engine::Log::Error("zip: cannot list " + directoryToZip + ": " + ec.message());
    return false;
  }
  // Directory listings come in no fixed order; sorting makes the entry order repeatable and puts a
  // folder ahead of its contents.
  std::sort(paths.begin(), paths.end());
  for (const fs::path& p : paths) {
    const std::string name = p.lexically_relative(base).generic_string();
    // Whatever is neither a folder nor a regular file gets no entry.
    if (fs::is_directory(p, ec))
      entries.push_back({name + "/", ""});
    else if (fs::is_regular_file(p, ec))
      entries.push_back({name, p.string()});
  }
  return engine::WriteZip(zipedFile, entries, password);
}

bool ZipCompress::UnZip(const std::string& fileToUnZip, const std::string& zipedFolder, const std::string& password) {
  std::error_code ec;
  if (!fs::is_regular_file(fileToUnZip, ec)) {
    engine::Log::Error("unzip: no archive " + fileToUnZip);
    return false;
  }
  fs::create_directories(zipedFolder, ec);
  engine::ZipExtractor zip;
  if (!zip.Open(fileToUnZip, zipedFolder, password)) return false;
  // One entry per turn; a status other than the end or an error just moves on to the next. Entries
  // unpacked before an error are not removed here.
  for (;;) {
    const engine::ZipEntryResult e = zip.Next();
    if (e.status == engine::ZipEntryStatus::End) return true;
    if (e.status == engine::ZipEntryStatus::ReadError || e.status == engine::ZipEntryStatus::WriteError) {
      engine::Log::Error("unzip " + fileToUnZip + ": " + e.error);
      return false;
    }
  }
}

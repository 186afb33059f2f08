#include "engine/formats/zip_extract.h"

#include <zip.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/log/log.h"

namespace engine {
namespace fs = std::filesystem;

bool IsSafeZipEntryName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
  if (name.find(':') != std::string::npos) return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t slash = name.find('/', start);
    std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part == "..") return false;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return true;
}

namespace {
// A path component that is a symlink would redirect the write.
bool PassesThroughLink(const fs::path& root, const fs::path& target) {
  fs::path cur = root;
  std::error_code ec;
  for (auto& part : fs::relative(target, root, ec)) {
    cur /= part;
    if (fs::is_symlink(fs::symlink_status(cur, ec))) return true;
  }
  return false;
}
}  // namespace

ZipExtractResult ExtractZip(const std::string& archivePath, const std::string& destDir,
                            const ZipProgress& progress) {
  ZipExtractResult r;
  int err = 0;
  zip_t* za = zip_open(archivePath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
  if (!za) {
    r.error = "archive cannot be opened: " + archivePath;
    Log::Error(r.error);
    return r;
  }
  std::error_code ec;
  fs::create_directories(destDir, ec);
  const fs::path root = fs::weakly_canonical(fs::path(destDir), ec);
  const zip_int64_t n = zip_get_num_entries(za, 0);
  std::uint64_t total = 0;
  for (zip_int64_t i = 0; i < n; ++i) {
    zip_stat_t st;
    if (zip_stat_index(za, i, 0, &st) == 0) total += st.size;
  }
  std::uint64_t done = 0;
  std::vector<char> buf(1 << 16);
  r.ok = true;
  for (zip_int64_t i = 0; i < n && r.ok; ++i) {
    zip_stat_t st;
    if (zip_stat_index(za, i, 0, &st) != 0 || !st.name) continue;
    const std::string name = st.name;
    if (!IsSafeZipEntryName(name)) {
      Log::Warning("archive entry refused (outside the folder): " + name);
      ++r.skipped;
      continue;
    }
    const fs::path target = root / fs::path(name);
    if (name.back() == '/') {
      fs::create_directories(target, ec);
      continue;
    }
    fs::create_directories(target.parent_path(), ec);
    if (PassesThroughLink(root, target)) {
      Log::Warning("archive entry refused (through a link): " + name);
      ++r.skipped;
      continue;
    }
    zip_file_t* zf = zip_fopen_index(za, i, 0);
    if (!zf) {
      r.ok = false;
      r.error = "archive entry cannot be read: " + name;
      break;
    }
    {
      fs::remove(target, ec);
      std::ofstream out(target, std::ios::binary | std::ios::trunc);
      if (!out) {
        r.ok = false;
        r.error = "cannot write " + target.string();
      }
      while (r.ok) {
        zip_int64_t got = zip_fread(zf, buf.data(), buf.size());
        if (got < 0) {
          r.ok = false;
          r.error = "archive entry damaged (read or CRC error): " + name;
          break;
        }
        if (got == 0) break;
        out.write(buf.data(), got);
        if (!out) {
          r.ok = false;
          r.error = "write failed: " + target.string();
          break;
        }
        done += static_cast<std::uint64_t>(got);
        if (progress) progress(done, total);
      }
      out.close();
      if (!out && r.ok) {
        r.ok = false;
        r.error = "write failed: " + target.string();
      }
    }
    zip_fclose(zf);
    if (!r.ok) {
      fs::remove(target, ec);
    } else {
      ++r.entries;
    }
  }
  zip_discard(za);
  if (!r.ok) Log::Error(r.error);
  return r;
}

}  // namespace engine

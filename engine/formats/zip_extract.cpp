/*
 * Unpacks a zip archive entry by entry through libzip. Open makes a fresh Impl, which holds the
 * archive, the destination root, the position and the reusable buffers; each Next then takes one
 * entry, checks its name and its path for links, makes its folders and passes a file to
 * Impl::Write. That inflates smaller plain deflate entries in memory with libdeflate and streams
 * the rest through libzip. An entry's error goes through Impl::Fail, which ends the iteration,
 * while a refused entry is only skipped. ExtractZip loops over Next and adds up the counts.
 */
#include "engine/formats/zip_extract.h"

#include <fcntl.h>
#include <libdeflate.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/formats/crc32.h"
#include "engine/log/log.h"

namespace engine {
namespace fs = std::filesystem;

// Judges the name alone, one part between slashes at a time. A ".." part refuses it even in
// "a/../b", which would stay inside; "..a" is an ordinary name. Next relies on this before it
// joins the name to the root.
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

// A path component that is a symlink would redirect the write. Walked
// lexically: fs::relative would resolve the very links looked for.
bool PassesThroughLink(const fs::path& root, const fs::path& target) {
  fs::path cur = root;
  std::error_code ec;
  for (auto& part : target.lexically_relative(root)) {
    cur /= part;
    // For root /d and target /d/a/b this looks at /d/a and then /d/a/b, so the target itself is
    // included. A part that does not exist yet is no link and passes.
    if (fs::is_symlink(fs::symlink_status(cur, ec))) return true;
  }
  return false;
}

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};

struct DecompressorFree {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// A deflated entry up to this size is inflated whole in memory, several
// times faster than streaming it; a bigger one (or a stored or encrypted
// one) is streamed.
constexpr std::uint64_t kWholeEntryLimit = 64ull << 20;
// Deflate expands at most about 1032:1; a directory claiming more lies.
constexpr std::uint64_t kMaxInflation = 1100;

// write may take fewer bytes than asked, so each call goes on where the last one stopped, and an
// interrupted call is repeated.
bool WriteAll(int fd, const char* data, std::size_t n) {
  while (n > 0) {
    const ssize_t put = ::write(fd, data, n);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    data += put;
    n -= static_cast<std::size_t>(put);
  }
  return true;
}

}  // namespace

struct ZipExtractor::Impl {
  zip_t* za = nullptr;
  fs::path root;
  zip_int64_t count = 0;
  zip_int64_t next = 0;
  std::uint64_t archiveLength = 0;
  std::uint64_t totalSize = 0;
  bool finished = false;
  std::string error;
  std::vector<char> buffer = std::vector<char>(1 << 18);
  std::unique_ptr<libdeflate_decompressor, DecompressorFree> inflater;
  // Kept between entries: the packed and the unpacked bytes of one entry.
  std::unique_ptr<char[]> packed, unpacked;
  std::uint64_t packedCapacity = 0, unpackedCapacity = 0;

  ~Impl() {
    if (za) zip_discard(za);
  }

  // Ends the whole unpack: `finished` makes later calls of Next return End, and the text is kept
  // for error() as well as in the result.
  ZipEntryResult Fail(ZipEntryResult r, ZipEntryStatus status, std::string text, bool storageFull = false) {
    r.status = status;
    r.storageFull = storageFull;
    r.error = std::move(text);
    error = r.error;
    finished = true;
    Log::Error(r.error);
    return r;
  }

  // Does not keep the old contents, and the new bytes are uninitialised, so call it before filling
  // the buffer, not midway.
  static void Grow(std::unique_ptr<char[]>& buffer, std::uint64_t& capacity, std::uint64_t size) {
    if (size <= capacity) return;
    buffer = std::make_unique_for_overwrite<char[]>(size);
    capacity = size;
  }

  // Chooses the in-memory path from the directory's claims, all of which must be present.
  // comp_size is held to the archive's length before it is multiplied; with 99 packed bytes a size
  // up to 100 * 1100 = 110000 passes. An entry turned down here is not refused but streamed by
  // Write.
  bool CanInflateWhole(const zip_stat_t& st) const {
    constexpr zip_uint64_t needed = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD |
                                    ZIP_STAT_ENCRYPTION_METHOD;
    return (st.valid & needed) == needed && st.comp_method == ZIP_CM_DEFLATE &&
           st.encryption_method == ZIP_EM_NONE && st.size <= kWholeEntryLimit && st.comp_size <= archiveLength &&
           st.size <= (st.comp_size + 1) * kMaxInflation;
  }

  // The entry's bytes, inflated and CRC-checked in memory; false with
  // `why` set when the entry is damaged.
  bool InflateWhole(zip_int64_t index, const zip_stat_t& st, std::string& why) {
    // The packed bytes are read raw, so libzip does not check the CRC and the comparison at the
    // end has to.
    zip_file_t* zf = zip_fopen_index(za, static_cast<zip_uint64_t>(index), ZIP_FL_COMPRESSED);
    if (!zf) {
      why = zip_strerror(za);
      return false;
    }
    Grow(packed, packedCapacity, st.comp_size + 1);
    std::uint64_t got = 0;
    for (;;) {
      // One byte more than the directory claims tells a longer entry.
      const zip_int64_t n = zip_fread(zf, packed.get() + got, st.comp_size + 1 - got);
      if (n < 0) why = zip_file_strerror(zf);
      if (n <= 0) break;
      got += static_cast<std::uint64_t>(n);
      if (got > st.comp_size) break;
    }
    zip_fclose(zf);
    if (!why.empty()) return false;
    if (got != st.comp_size) {
      why = "its packed data is not the size its directory says";
      return false;
    }
    if (!inflater) inflater.reset(libdeflate_alloc_decompressor());
    if (!inflater) {
      why = "no memory for inflating";
      return false;
    }
    // At least 1 byte, so that an empty entry has a real buffer too: Grow does nothing for a size
    // of 0.
    Grow(unpacked, unpackedCapacity, std::max<std::uint64_t>(st.size, 1));
    std::size_t out = 0;
    // With `out` passed, libdeflate also reports success for output shorter than st.size, so the
    // length is compared as well.
    if (libdeflate_deflate_decompress(inflater.get(), packed.get(), st.comp_size, unpacked.get(), st.size, &out) !=
            LIBDEFLATE_SUCCESS ||
        out != st.size) {
      why = "its data does not inflate to its size";
      return false;
    }
    if (Crc32(unpacked.get(), st.size) != st.crc) {
      why = "CRC error";
      return false;
    }
    return true;
  }

  // The entry is inflated and checked before the target is touched, so a damaged one leaves an
  // existing file of that name as it was.
  ZipEntryResult WriteWhole(zip_int64_t index, const zip_stat_t& st, ZipEntryResult r, const fs::path& target) {
    std::string why;
    if (!InflateWhole(index, st, why))
      return Fail(r, ZipEntryStatus::ReadError, "archive entry damaged (read or CRC error): " + r.name + ": " + why);
    std::error_code ec;
    // A file of that name is replaced, never written through.
    fs::remove(target, ec);
    // O_NOFOLLOW makes the open fail if a link has appeared at the target since the remove.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
      const bool full = errno == ENOSPC || errno == EDQUOT;
      return Fail(r, ZipEntryStatus::WriteError, "cannot create " + target.string() + ": " + std::strerror(errno), full);
    }
    const bool written = WriteAll(fd, unpacked.get(), st.size);
    // Saved because close can overwrite errno. The close runs after a failed write too, and its
    // own failure counts as a write error, since a delayed one may be reported only there.
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
      const std::string text = "write failed: " + target.string() + ": " + std::strerror(written ? errno : writeErrno);
      fs::remove(target, ec);
      return Fail(r, ZipEntryStatus::WriteError, text, true);
    }
    r.status = ZipEntryStatus::Written;
    return r;
  }

  // In the streaming path damage shows only while the file is being written. Once the entry is
  // open, failures are gathered in `failed` and `text` instead of returned at once, so that both
  // handles are closed and the partial file is removed in one place.
  ZipEntryResult Write(zip_int64_t index, const zip_stat_t& st, ZipEntryResult r, const fs::path& target) {
    if (CanInflateWhole(st)) return WriteWhole(index, st, std::move(r), target);
    std::error_code ec;
    zip_file_t* zf = zip_fopen_index(za, static_cast<zip_uint64_t>(index), 0);
    if (!zf) return Fail(r, ZipEntryStatus::ReadError, "archive entry cannot be read: " + r.name + ": " + zip_strerror(za));
    // A file of that name is replaced, never written through.
    fs::remove(target, ec);
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(target.string().c_str(), "wb"));
    ZipEntryStatus failed = ZipEntryStatus::Written;
    std::string text;
    bool storageFull = false;
    // Only a failed write of the data itself is a full disk; a file that
    // cannot be created (a folder in its way) is the archive's fault.
    auto writeFailed = [&] {
      failed = ZipEntryStatus::WriteError;
      storageFull = true;
      text = "write failed: " + target.string() + ": " + std::strerror(errno);
    };
    if (!out) {
      failed = ZipEntryStatus::WriteError;
      storageFull = errno == ENOSPC || errno == EDQUOT;
      text = "cannot create " + target.string() + ": " + std::strerror(errno);
    }
    std::uint64_t written = 0;
    // Not entered when the file could not be created. libzip checks the CRC when the data ends, so
    // a sound entry is read until 0 comes back.
    while (failed == ZipEntryStatus::Written) {
      const zip_int64_t got = zip_fread(zf, buffer.data(), buffer.size());
      if (got < 0) {
        failed = ZipEntryStatus::ReadError;
        text = "archive entry damaged (read or CRC error): " + r.name + ": " + zip_file_strerror(zf);
        break;
      }
      if (got == 0) break;
      written += static_cast<std::uint64_t>(got);
      if (std::fwrite(buffer.data(), 1, static_cast<std::size_t>(got), out.get()) != static_cast<std::size_t>(got))
        writeFailed();
    }
    // A directory that lies about the size is a damaged archive, however
    // sound the data.
    if (failed == ZipEntryStatus::Written && (st.valid & ZIP_STAT_SIZE) && written != st.size) {
      failed = ZipEntryStatus::ReadError;
      text = "archive entry damaged: " + r.name + " holds " + std::to_string(written) + " of its " +
             std::to_string(st.size) + " bytes";
    }
    zip_fclose(zf);
    // stdio may hold the last bytes until fclose, so a full disk can show up first here. An
    // earlier failure keeps its own text.
    if (out && std::fclose(out.release()) != 0 && failed == ZipEntryStatus::Written) writeFailed();
    if (failed != ZipEntryStatus::Written) {
      fs::remove(target, ec);
      return Fail(r, failed, text, storageFull);
    }
    r.status = ZipEntryStatus::Written;
    return r;
  }
};

ZipExtractor::ZipExtractor() = default;
// Defined here, where Impl is complete, because the unique_ptr needs the whole type to delete it.
ZipExtractor::~ZipExtractor() = default;

bool ZipExtractor::Open(const std::string& archivePath, const std::string& destDir, const std::string& password) {
  impl_ = std::make_unique<Impl>();
  auto& m = *impl_;
  std::error_code ec;
  m.archiveLength = fs::is_regular_file(archivePath, ec) ? fs::file_size(archivePath, ec) : 0;
  int err = 0;
  m.za = zip_open(archivePath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
  if (!m.za) {
    zip_error_t ze;
    zip_error_init_with_code(&ze, err);
    m.error = "archive cannot be opened: " + archivePath + ": " + zip_error_strerror(&ze);
    zip_error_fini(&ze);
    // impl_ stays in place after a failed open so that error() can answer, while Next returns End.
    m.finished = true;
    Log::Error(m.error);
    return false;
  }
  if (!password.empty()) zip_set_default_password(m.za, password.c_str());
  fs::create_directories(destDir, ec);
  // Links in destDir itself are resolved here, once the folder has been made, so PassesThroughLink
  // judges only the parts below it.
  m.root = fs::weakly_canonical(fs::path(destDir), ec);
  m.count = zip_get_num_entries(m.za, 0);
  for (zip_int64_t i = 0; i < m.count; ++i) {
    zip_stat_t st;
    if (zip_stat_index(m.za, static_cast<zip_uint64_t>(i), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE))
      m.totalSize += st.size;
  }
  return true;
}

ZipEntryResult ZipExtractor::Next() {
  ZipEntryResult r;
  if (!impl_ || impl_->finished || impl_->next >= impl_->count) return r;
  auto& m = *impl_;
  const zip_int64_t index = m.next++;
  zip_stat_t st;
  if (zip_stat_index(m.za, static_cast<zip_uint64_t>(index), 0, &st) != 0 || !st.name)
    return m.Fail(r, ZipEntryStatus::ReadError, "archive entry " + std::to_string(index) + " cannot be read");
  r.name = st.name;
  r.compressedSize = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;
  r.size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
  if (!IsSafeZipEntryName(r.name)) {
    Log::Warning("archive entry refused (outside the folder): " + r.name);
    r.status = ZipEntryStatus::Skipped;
    return r;
  }
  std::error_code ec;
  const fs::path target = m.root / fs::path(r.name);
  // A link planted where the entry goes would be read in its place later:
  // the unpack fails rather than leave it there.
  if (r.name.back() != '/' && fs::is_symlink(fs::symlink_status(target, ec)))
    return m.Fail(r, ZipEntryStatus::WriteError, "a link stands where an archive entry goes: " + target.string());
  // For a folder entry "a/b/" parent_path() is root/a/b, so the folder itself is checked as well.
  // A link there skips the entry, whereas one at a file's own path has already failed above.
  if (PassesThroughLink(m.root, r.name.back() == '/' ? target.parent_path() : target)) {
    Log::Warning("archive entry refused (through a link): " + r.name);
    r.status = ZipEntryStatus::Skipped;
    return r;
  }
  if (r.name.back() == '/') {
    fs::create_directories(target, ec);
    if (ec) return m.Fail(r, ZipEntryStatus::WriteError, "cannot create " + target.string() + ": " + ec.message());
    r.status = ZipEntryStatus::Folder;
    return r;
  }
  fs::create_directories(target.parent_path(), ec);
  if (ec) return m.Fail(r, ZipEntryStatus::WriteError, "cannot create " + target.parent_path().string() + ": " + ec.message());
  // The folders just made may not be links, but an existing one may be.
  if (PassesThroughLink(m.root, target)) {
    Log::Warning("archive entry refused (through a link): " + r.name);
    r.status = ZipEntryStatus::Skipped;
    return r;
  }
  return m.Write(index, st, std::move(r), target);
}

void ZipExtractor::Close() { impl_.reset(); }

std::uint64_t ZipExtractor::archiveLength() const { return impl_ ? impl_->archiveLength : 0; }
std::uint64_t ZipExtractor::totalSize() const { return impl_ ? impl_->totalSize : 0; }
// The reference points into Impl when there is one, so it does not outlive Close or the next Open;
// ExtractZip copies the text.
const std::string& ZipExtractor::error() const {
  static const std::string none;
  return impl_ ? impl_->error : none;
}

// Stops at the first error; files written before it stay, and the counts reach up to it.
ZipExtractResult ExtractZip(const std::string& archivePath, const std::string& destDir, const ZipProgress& progress) {
  ZipExtractResult r;
  ZipExtractor zip;
  if (!zip.Open(archivePath, destDir)) {
    r.error = zip.error();
    return r;
  }
  std::uint64_t done = 0;
  for (;;) {
    ZipEntryResult e = zip.Next();
    switch (e.status) {
      case ZipEntryStatus::End:
        r.ok = true;
        return r;
      case ZipEntryStatus::Written:
        ++r.entries;
        // Skipped entries count in totalSize but not here: with sizes 10 and 20 written and 30
        // skipped, progress gets 10 of 60, then 30 of 60.
        done += e.size;
        if (progress) progress(done, zip.totalSize());
        break;
      case ZipEntryStatus::Folder:
        break;
      case ZipEntryStatus::Skipped:
        ++r.skipped;
        break;
      case ZipEntryStatus::ReadError:
      case ZipEntryStatus::WriteError:
        r.error = e.error;
        return r;
    }
  }
}

}  // namespace engine

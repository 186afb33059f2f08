/*
 * Stores a bundle's inflated entries in one flat file and reads them back only if the checksum,
 * the magic and the bundle key all agree. Write and Read share one layout, so a change to either
 * must be made in both: magic, key size (8 bytes), key CRC (4), entry count (4), then for each
 * entry its name length (4), data length (8), name and data, and last a CRC-32 of everything
 * before it. Prune works on file names alone and opens none of the files.
 */
#include "engine/assets/bundle_ready_form.h"

#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/files/whole_file.h"
#include "engine/formats/crc32.h"
#include "engine/log/log.h"

namespace engine::bundle_ready {
namespace {

constexpr char kMagic[8] = {'F', 'S', 'R', 'E', 'A', 'D', 'Y', '1'};

// Appends the lowest byte first, whatever the machine's own order: 258 in 4 bytes becomes 2, 1, 0,
// 0.
void Put(std::string& out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// Reads little-endian numbers and spans from a buffer, failing (for good)
// at the first read past its end.
struct Reader {
  const char* at;
  const char* end;
  bool ok = true;

  std::uint64_t Number(int bytes) {
    if (!ok || end - at < bytes) {
      ok = false;
      return 0;
    }
    std::uint64_t v = 0;
    // The cast to unsigned char comes first, because a signed char of 0x80 or more would otherwise
    // spread its sign over the higher bytes.
    for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(static_cast<unsigned char>(at[i])) << (8 * i);
    at += bytes;
    return v;
  }
  std::string Span(std::uint64_t n) {
    // The length is compared with what is left before anything is allocated, so a wrong length
    // costs no memory.
    if (!ok || static_cast<std::uint64_t>(end - at) < n) {
      ok = false;
      return {};
    }
    std::string s(at, static_cast<std::size_t>(n));
    at += n;
    return s;
  }
};

}  // namespace

Key KeyOf(const std::string& bundleBytes) { return Key{bundleBytes.size(), Crc32(bundleBytes.data(), bundleBytes.size())}; }

std::optional<std::map<std::string, std::string>> Read(const std::string& file, const Key& key) {
  const std::optional<std::string> read = ReadWholeFile(file);
  if (!read) return std::nullopt;
  const std::string& bytes = *read;
  const auto damaged = [&](const char* why) {
    Log::Warning("kept bundle " + file + " is made anew: " + why);
    return std::nullopt;
  };
  // The smallest valid file has no entries: 8 + 8 + 4 + 4 + 4 = 28 bytes. The subtractions below
  // rely on this check.
  if (bytes.size() < sizeof kMagic + 8 + 4 + 4 + 4) return damaged("too short");
  Reader trailer{bytes.data() + bytes.size() - 4, bytes.data() + bytes.size()};
  if (trailer.Number(4) != Crc32(bytes.data(), bytes.size() - 4)) return damaged("checksum differs");
  if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return damaged("not a kept bundle");
  Reader r{bytes.data() + sizeof kMagic, bytes.data() + bytes.size() - 4};
  Key stored;
  stored.size = r.Number(8);
  stored.crc = static_cast<std::uint32_t>(r.Number(4));
  // A copy of a changed bundle is an ordinary miss, so it returns without the warning that damage
  // gets.
  if (r.ok && !(stored == key)) return std::nullopt;  // made from an earlier bundle file
  const std::uint64_t count = r.Number(4);
  std::map<std::string, std::string> entries;
  // Stops at the first failed read, so a count larger than the file can hold does not keep the
  // loop running.
  for (std::uint64_t i = 0; i < count && r.ok; ++i) {
    const std::uint64_t nameLength = r.Number(4);
    const std::uint64_t dataLength = r.Number(8);
    std::string name = r.Span(nameLength);
    std::string data = r.Span(dataLength);
    if (r.ok) entries.emplace(std::move(name), std::move(data));
  }
  // Refuses bytes left over after the last entry, and also repeated names, since emplace drops the
  // second one and the map ends up smaller than the count.
  if (!r.ok || r.at != r.end || entries.size() != count) return damaged("its entries do not add up");
  return entries;
}

bool Write(const std::string& file, const Key& key, const std::map<std::string, std::string>& entries) {
  std::string out(kMagic, sizeof kMagic);
  Put(out, key.size, 8);
  Put(out, key.crc, 4);
  Put(out, entries.size(), 4);
  for (const auto& [name, data] : entries) {
    Put(out, name.size(), 4);
    Put(out, data.size(), 8);
    out += name;
    out += data;
  }
  // Must come last, as it covers all that was appended before it.
  Put(out, Crc32(out.data(), out.size()), 4);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
  if (const WholeFileWrite w = WriteWholeFile(file, out); !w) {
    Log::Warning("bundle cannot be kept inflated: " + w.error);
    return false;
  }
  return true;
}

std::size_t Prune(const std::string& folder, const std::set<std::string>& keep) {
  // The bundle a file in the folder belongs to; empty for anything else.
  const auto bundleOf = [](const std::string& name) {
    // "ui.resource.ready" and "ui.resource.ready.tmp" both give "ui.resource". A file named just
    // ".ready" gives the empty string and is left alone.
    for (const std::string tail : {".ready", ".ready.tmp"})
      if (name.size() > tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0)
        return name.substr(0, name.size() - tail.size());
    return std::string();
  };
  // Paths are gathered first and removed after the walk, so the folder does not change under the
  // iterator.
  std::vector<std::filesystem::path> gone;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string bundle = bundleOf(it->path().filename().string());
    if (!bundle.empty() && !keep.count(bundle)) gone.push_back(it->path());
  }
  if (ec && ec != std::errc::no_such_file_or_directory)
    Log::Warning("kept bundles in " + folder + " cannot be listed: " + ec.message());
  std::size_t removed = 0;
  for (const std::filesystem::path& p : gone) {
    std::error_code rm;
    // A file that is already gone gives false without an error, so it is neither counted nor
    // logged.
    if (std::filesystem::remove(p, rm)) ++removed;
    else if (rm) Log::Warning("kept bundle " + p.string() + " cannot be removed: " + rm.message());
  }
  return removed;
}

}  // namespace engine::bundle_ready

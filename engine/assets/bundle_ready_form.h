// engine/assets internals: a bundle's entries kept inflated in a file of
// their own, so that a start on the same bundle reads them instead of
// inflating the archive again.
//
// The file holds the key of the bundle file it was made from (its size and
// CRC-32) and a checksum of its own. One made from another bundle file, cut
// short, or damaged reads as missing, and the caller makes it anew.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace engine::bundle_ready {

struct Key {
  std::uint64_t size = 0;
  std::uint32_t crc = 0;
  bool operator==(const Key&) const = default;
};

Key KeyOf(const std::string& bundleBytes);

// The entries, or nullopt when the file is missing, made from another
// bundle file or damaged (the last logged as a warning).
std::optional<std::map<std::string, std::string>> Read(const std::string& file, const Key& key);

// Written under a temporary name and renamed into place, so a cut write
// never stands under the real name. False (logged) when it cannot be.
bool Write(const std::string& file, const Key& key, const std::map<std::string, std::string>& entries);

// Removes the kept forms in `folder` (and temporaries a crash left of them)
// of every bundle not named in `keep`; answers how many went. One that
// cannot be removed is a logged warning and stays.
std::size_t Prune(const std::string& folder, const std::set<std::string>& keep);

}  // namespace engine::bundle_ready

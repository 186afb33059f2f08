// engine/navigation: a baked mesh kept in a file between runs, so a start
// on the same station reads it back instead of baking it again.
//
// The file holds one mesh and the key of the geometry and settings it was
// baked from; a file with another key, a wrong size or checksum is not
// used (the caller bakes and writes it anew). Neither is a mesh whose own
// counts do not fit its bytes: the navigation library trusts them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct NavGeometry;
struct NavBakeSettings;

// Changes with any vertex, triangle, obstacle or setting.
std::uint64_t NavMeshCacheKey(const NavGeometry& geometry, const NavBakeSettings& settings);

// The kept mesh data for `key`; false when there is none or it is damaged
// (`damaged` tells the two apart).
bool ReadNavMeshCache(const std::string& path, std::uint64_t key, std::vector<unsigned char>& data, int& polygons,
                      bool& damaged);

// Whether `data` is a single-tile mesh the navigation library can take as
// it is: the size its counts imply is its size, and every index it holds
// (vertices, neighbours, detail ranges, tree escapes) points inside it.
bool NavMeshDataFits(const unsigned char* data, std::size_t size);

// Written beside and renamed over, so a crash never leaves half a file.
bool WriteNavMeshCache(const std::string& path, std::uint64_t key, const unsigned char* data, int size, int polygons);

}  // namespace engine

/*
 * Stores a baked Detour tile behind a small header and hands it back only when it belongs to the
 * same input. Navigation::Bake hashes its geometry and settings into a key, tries a read with it,
 * and writes the fresh tile after a miss. A read goes from cheap checks to costly ones: file size,
 * magic, key, checksum, then the tile's structure. Nothing is shared between calls; the magic ties
 * the header and the key to one format.
 */
#include "engine/navigation/nav_mesh_cache.h"

#include <recastnavigation/DetourNavMesh.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/files/whole_file.h"
#include "engine/formats/crc32.h"
#include "engine/log/log.h"
#include "engine/navigation/navigation.h"

namespace engine {
namespace {

// Eight bytes without a terminator, so it is compared and copied by length. It also goes into the
// key.
constexpr char kMagic[8] = {'F', 'S', 'N', 'A', 'V', 'M', '0', '1'};

// Written to disk as raw memory in the machine's byte order. The fields add up to 32 bytes without
// padding, so reordering or resizing them changes the file format.
struct Header {
  char magic[8];
  std::uint64_t key;
  std::uint32_t polygons;
  std::uint32_t size;
  std::uint32_t crc;
  std::uint32_t reserved;
};

// FNV-1a over raw bytes: the same geometry always gives the same key.
void Mix(std::uint64_t& h, const void* bytes, std::size_t n) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  for (std::size_t i = 0; i < n; ++i) {
    // `h` carries over from call to call, so the order of the Mix calls is part of the key. The
    // multiplication wraps modulo 2^64.
    h ^= p[i];
    h *= 1099511628211ull;
  }
}

// A kept mesh is a few hundred KiB; anything far larger is not one of ours.
constexpr std::uintmax_t kMaxKeptSize = 64u << 20;

// The library's tile layout: each block rounded up to four bytes.
std::uint64_t Block(std::uint64_t itemSize, int count) { return (itemSize * static_cast<std::uint64_t>(count) + 3) & ~3ull; }

bool Finite(const float* v, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (!std::isfinite(v[i])) return false;
  return true;
}

template <typename T>
void ReadAt(const unsigned char* data, std::uint64_t& at, int count, std::vector<T>& out) {
  // Copying into typed storage avoids reading structs from a possibly misaligned address. There is
  // no bounds check here: the caller must first have proved that the block lies inside `data`.
  out.resize(static_cast<std::size_t>(count));
  if (count > 0) std::memcpy(out.data(), data + at, sizeof(T) * static_cast<std::size_t>(count));
  // The cursor moves by the padded size: three 2-byte items copy 6 bytes but advance it by 8.
  at += Block(sizeof(T), count);
}

}  // namespace

bool NavMeshDataFits(const unsigned char* data, std::size_t size) {
  const std::uint64_t headerSize = Block(sizeof(dtMeshHeader), 1);
  if (!data || size < headerSize) return false;
  dtMeshHeader h;
  std::memcpy(&h, data, sizeof h);
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return false;
  const int counts[] = {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                        h.detailTriCount, h.bvNodeCount, h.offMeshConCount, h.offMeshBase};
  // Must come before the sizes are computed, as a negative count would turn into a huge unsigned
  // one in Block.
  for (int c : counts)
    if (c < 0) return false;
  // The library writes the last link's end mark and sizes its ids by the polygons.
  if (h.polyCount == 0 || h.polyCount > (1 << 16) || h.maxLinkCount == 0) return false;
  // Subtracting instead of adding the two counts cannot overflow, since the first test has already
  // kept the base within polyCount.
  if (h.offMeshBase > h.polyCount || h.offMeshConCount > h.polyCount - h.offMeshBase) return false;
  const std::uint64_t implied = headerSize + Block(sizeof(float) * 3, h.vertCount) + Block(sizeof(dtPoly), h.polyCount) +
                                Block(sizeof(dtLink), h.maxLinkCount) + Block(sizeof(dtPolyDetail), h.detailMeshCount) +
                                Block(sizeof(float) * 3, h.detailVertCount) + Block(4, h.detailTriCount) +
                                Block(sizeof(dtBVNode), h.bvNodeCount) +
                                Block(sizeof(dtOffMeshConnection), h.offMeshConCount);
  // Exact equality is what lets each ReadAt below copy without its own bounds check.
  if (implied != size) return false;
  const float bounds[] = {h.walkableHeight, h.walkableRadius, h.walkableClimb, h.bmin[0], h.bmin[1], h.bmin[2],
                          h.bmax[0],        h.bmax[1],        h.bmax[2],       h.bvQuantFactor};
  // Height may be flat (equal bounds), but x and z need a real extent.
  if (!Finite(bounds, std::size(bounds)) || !(h.bmax[0] > h.bmin[0]) || !(h.bmax[1] >= h.bmin[1]) ||
      !(h.bmax[2] > h.bmin[2]) || !(h.bvQuantFactor > 0))
    return false;
  // Query boxes are quantised to 16 bits with this factor.
  for (int a = 0; a < 3; ++a)
    if (static_cast<double>(h.bvQuantFactor) * (static_cast<double>(h.bmax[a]) - h.bmin[a]) > 65535.0) return false;

  // From here on the blocks are read in the order they were summed above; a block left out or
  // swapped would shift every later one.
  std::uint64_t at = headerSize;
  std::vector<float> verts, detailVerts;
  std::vector<dtPoly> polys;
  std::vector<dtPolyDetail> details;
  std::vector<unsigned char> tris;
  std::vector<dtBVNode> nodes;
  std::vector<dtOffMeshConnection> cons;
  ReadAt(data, at, h.vertCount * 3, verts);
  ReadAt(data, at, h.polyCount, polys);
  at += Block(sizeof(dtLink), h.maxLinkCount);  // rebuilt by the library
  ReadAt(data, at, h.detailMeshCount, details);
  ReadAt(data, at, h.detailVertCount * 3, detailVerts);
  ReadAt(data, at, h.detailTriCount * 4, tris);
  ReadAt(data, at, h.bvNodeCount, nodes);
  ReadAt(data, at, h.offMeshConCount, cons);
  if (!Finite(verts.data(), verts.size()) || !Finite(detailVerts.data(), detailVerts.size())) return false;

  for (int i = 0; i < h.polyCount; ++i) {
    const dtPoly& p = polys[static_cast<std::size_t>(i)];
    if (p.vertCount == 0 || p.vertCount > DT_VERTS_PER_POLYGON) return false;
    for (int j = 0; j < p.vertCount; ++j) {
      if (p.verts[j] >= h.vertCount) return false;
      // Neighbours are stored as index plus one: 0 is an open edge, 1 is polygon 0, and polyCount
      // is the highest valid value. Values with DT_EXT_LINK mark tile borders and are no index.
      const unsigned short n = p.neis[j];
      if (n != 0 && !(n & DT_EXT_LINK) && n - 1 >= h.polyCount) return false;
    }
    // Off-mesh connections are two-point segments without a detail mesh, so the detail checks
    // below don't apply to them.
    if (p.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) {
      if (p.vertCount != 2) return false;
      continue;
    }
    if (i >= h.detailMeshCount) return false;
    const dtPolyDetail& d = details[static_cast<std::size_t>(i)];
    // Widened to 64 bits so that a base near the 32-bit limit plus its count cannot wrap round to
    // a small, passing value.
    if (std::uint64_t{d.vertBase} + d.vertCount > static_cast<std::uint64_t>(h.detailVertCount) ||
        std::uint64_t{d.triBase} + d.triCount > static_cast<std::uint64_t>(h.detailTriCount))
      return false;
    // Each triangle takes four bytes, three corners and a flag byte. Corners number the polygon's
    // own vertices first, then its detail vertices: with 4 and 2 of them, 0 to 5 are valid.
    for (std::uint64_t t = d.triBase; t < std::uint64_t{d.triBase} + d.triCount; ++t)
      for (int k = 0; k < 3; ++k)
        if (tris[t * 4 + static_cast<std::uint64_t>(k)] >= p.vertCount + d.vertCount) return false;
  }
  for (int k = 0; k < h.bvNodeCount; ++k) {
    // A leaf holds a polygon index; a negative value is how many nodes to skip when the box
    // misses. With 10 nodes, node 7 may hold -3, which lands just past the end, but not -4.
    const int i = nodes[static_cast<std::size_t>(k)].i;
    if (i >= 0 ? i >= h.polyCount : -static_cast<std::int64_t>(i) > h.bvNodeCount - k) return false;
  }
  for (const dtOffMeshConnection& c : cons) {
    // `pos` holds both end points, hence six floats. The index test must come first, because the
    // next line looks the polygon up.
    if (c.poly >= h.polyCount || !Finite(c.pos, 6) || !std::isfinite(c.rad)) return false;
    if (polys[c.poly].getType() != DT_POLYTYPE_OFFMESH_CONNECTION) return false;
  }
  return true;
}

std::uint64_t NavMeshCacheKey(const NavGeometry& g, const NavBakeSettings& s) {
  std::uint64_t h = 14695981039346656037ull;
  Mix(h, kMagic, sizeof kMagic);
  // Gathered into a plain float array, so only these values are hashed, whatever else the struct
  // holds. A new setting that affects the bake must be added here, or old meshes would still
  // match.
  const float settings[] = {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope};
  Mix(h, settings, sizeof settings);
  // Hashing the counts first fixes where each list ends, so values moving from one list to the
  // next don't produce the same byte stream.
  const std::uint64_t counts[] = {g.vertices.size(), g.triangles.size(), g.obstacles.size()};
  Mix(h, counts, sizeof counts);
  for (const auto& v : g.vertices) Mix(h, &v.x, 3 * sizeof(float));
  if (!g.triangles.empty()) Mix(h, g.triangles.data(), g.triangles.size() * sizeof(int));
  for (const auto& [lo, hi] : g.obstacles) {
    Mix(h, &lo.x, 3 * sizeof(float));
    Mix(h, &hi.x, 3 * sizeof(float));
  }
  return h;
}

bool ReadNavMeshCache(const std::string& path, std::uint64_t key, std::vector<unsigned char>& data, int& polygons,
                      bool& damaged) {
  // A missing file and a foreign key return false with this still unset; Bake then bakes without a
  // damage warning.
  damaged = false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::error_code ec;
  // When the size query fails it returns the largest value, so `ec` keeps that from counting as
  // oversized.
  if (std::filesystem::file_size(path, ec) > kMaxKeptSize && !ec) {
    damaged = true;
    return false;
  }
  Header h{};
  if (!in.read(reinterpret_cast<char*>(&h), sizeof h) || std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) {
    damaged = true;
    return false;
  }
  if (h.key != key) return false;  // another station: baked anew
  // Takes everything after the header, so both a cut-off file and one with extra bytes fail the
  // size comparison. After a failure `data` may hold rejected bytes; use it only when true is
  // returned.
  data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // The checksum only says the file is whole; its counts are checked too,
  // since a file anyone wrote can carry a fitting checksum.
  if (h.size == 0 || data.size() != h.size || Crc32(data.data(), data.size()) != h.crc ||
      !NavMeshDataFits(data.data(), data.size())) {
    damaged = true;
    return false;
  }
  dtMeshHeader tile;
  std::memcpy(&tile, data.data(), sizeof tile);
  if (h.polygons == 0 || h.polygons > static_cast<std::uint32_t>(tile.polyCount)) {
    damaged = true;
    return false;
  }
  // Fits an int, as the tile check caps polyCount at 65536.
  polygons = static_cast<int>(h.polygons);
  return true;
}

// Bake calls this before Install, which passes ownership of the buffer to the mesh. A false result
// costs only the kept copy: the bake goes on with its mesh.
bool WriteNavMeshCache(const std::string& path, std::uint64_t key, const unsigned char* data, int size, int polygons) {
  if (size <= 0) return false;
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.key = key;
  h.polygons = static_cast<std::uint32_t>(polygons);
  h.size = static_cast<std::uint32_t>(size);
  h.crc = Crc32(data, static_cast<std::size_t>(size));
  std::string bytes(reinterpret_cast<const char*>(&h), sizeof h);
  bytes.append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
  const WholeFileWrite w = WriteWholeFile(path, bytes);
  if (!w) Log::Warning("navigation: " + w.error);
  return w.ok;
}

}  // namespace engine

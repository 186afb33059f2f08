#include "engine/navigation/nav_mesh_cache.h"

#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/navigation/navigation.h"

namespace engine {
namespace {

constexpr char kMagic[8] = {'F', 'S', 'N', 'A', 'V', 'M', '0', '1'};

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
    h ^= p[i];
    h *= 1099511628211ull;
  }
}

std::uint32_t Crc(const unsigned char* data, std::size_t size) {
  return static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0), data, static_cast<uInt>(size)));
}

}  // namespace

std::uint64_t NavMeshCacheKey(const NavGeometry& g, const NavBakeSettings& s) {
  std::uint64_t h = 14695981039346656037ull;
  Mix(h, kMagic, sizeof kMagic);
  const float settings[] = {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope};
  Mix(h, settings, sizeof settings);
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
  damaged = false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  Header h{};
  if (!in.read(reinterpret_cast<char*>(&h), sizeof h) || std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) {
    damaged = true;
    return false;
  }
  if (h.key != key) return false;  // another station: baked anew
  data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (h.size == 0 || data.size() != h.size || Crc(data.data(), data.size()) != h.crc) {
    damaged = true;
    return false;
  }
  polygons = static_cast<int>(h.polygons);
  return true;
}

bool WriteNavMeshCache(const std::string& path, std::uint64_t key, const unsigned char* data, int size, int polygons) {
  if (size <= 0) return false;
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.key = key;
  h.polygons = static_cast<std::uint32_t>(polygons);
  h.size = static_cast<std::uint32_t>(size);
  h.crc = Crc(data, static_cast<std::size_t>(size));
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    out.write(reinterpret_cast<const char*>(data), size);
    if (!out.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (!ec) return true;
  std::filesystem::remove(temp, ec);
  return false;
}

}  // namespace engine

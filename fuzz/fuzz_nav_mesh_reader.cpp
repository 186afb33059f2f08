// The kept navigation mesh: any bytes, under the right key and with a
// fitting checksum (as anyone with the data folder could write them), are
// either refused and baked anew or a mesh that paths can be found on.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/navigation/nav_mesh_cache.h"
#include "engine/navigation/navigation.h"
#include "fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > static_cast<std::size_t>(std::numeric_limits<int>::max())) return 0;
  static const engine::NavGeometry geometry = [] {
    engine::NavGeometry g;
    g.AddFloor({-4, -1, -4}, {4, 0, 4});
    return g;
  }();
  static const std::string path = (fuzzfile::Folder() / "NavMesh.data").string();
  engine::WriteNavMeshCache(path, engine::NavMeshCacheKey(geometry, {}), data, static_cast<int>(size), 1);
  engine::Navigation::SetCacheFile(path);
  engine::Navigation::Bake(geometry);
  glm::vec3 on;
  engine::Navigation::SamplePosition({1, 0, 1}, 5, on);
  engine::Navigation::SamplePosition({-3.5f, 0, 3.5f}, 50, on);
  engine::Navigation::Reset();
  return 0;
}

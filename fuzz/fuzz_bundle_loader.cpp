// The bundle loader: any file is a bundle or a "damaged bundle" error, and
// never makes it allocate more than the file can hold.
#include <cstddef>
#include <cstdint>

#include "engine/assets/asset_bundle.h"
#include "engine/log/log.h"
#include "fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::LogToken quiet = engine::Log::Subscribe([](const engine::LogEntry&) {});
  const std::string path = fuzzfile::Write("fuzz.resource", data, size);
  if (auto bundle = engine::AssetBundle::LoadFromFile(path)) {
    for (const std::string& name : bundle->AssetNames()) {
      bundle->LoadText(name);
      bundle->LoadTemplate(name);
      bundle->LoadScene(name);
    }
    bundle->GetAllDependencies("ui.resource");
  }
  return 0;
}

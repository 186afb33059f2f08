// The safe unpacker: any archive unpacks inside its folder or fails with a
// text; nothing is ever written outside it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "engine/formats/zip_extract.h"
#include "engine/log/log.h"
#include "fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace fs = std::filesystem;
  static engine::LogToken quiet = engine::Log::Subscribe([](const engine::LogEntry&) {});
  const std::string archive = fuzzfile::Write("fuzz.zip", data, size);
  const fs::path out = fuzzfile::Folder() / "out";
  const fs::path beside = fuzzfile::Folder() / "beside";
  std::error_code ec;
  fs::remove_all(out, ec);
  fs::create_directories(beside, ec);
  engine::ZipExtractResult r = engine::ExtractZip(archive, out.string());
  if (!r.ok && r.error.empty()) std::abort();  // a failure always says what failed
  // Only the archive, its folder and the marker folder may be beside it.
  for (auto& e : fs::directory_iterator(fuzzfile::Folder(), ec)) {
    const auto name = e.path().filename();
    if (name != "fuzz.zip" && name != "out" && name != "beside" && name != "fuzz.resource") std::abort();
  }
  if (!fs::is_empty(beside, ec)) std::abort();
  return 0;
}

// Replays fuzz inputs through a target without libFuzzer, so a sanitizer
// build with any compiler runs the saved corpora as a test:
//   fuzz_replay_<target> DIR_OR_FILE...
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Supplied by the target linked with this main. A check that aborts there ends the whole process,
// so later inputs are not run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

bool Run(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", file.c_str());
    return false;
  }
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::size_t count = 0;
  bool ok = true;
  for (int i = 1; i < argc; ++i) {
    const fs::path arg = argv[i];
    std::error_code ec;
    if (fs::is_directory(arg, ec)) {
      std::vector<fs::path> files;
      for (auto& e : fs::recursive_directory_iterator(arg, ec))
        if (e.is_regular_file(ec)) files.push_back(e.path());
      // Directory iteration has no fixed order; sorting makes each run replay the files in the
      // same sequence.
      std::sort(files.begin(), files.end());
      for (auto& f : files) {
        // Run stands on the left of && so that one unreadable file does not make the rest be
        // skipped.
        ok = Run(f) && ok;
        ++count;
      }
    } else if (fs::exists(arg, ec)) {
      ok = Run(arg) && ok;
      ++count;
    }
  }
  std::printf("replayed %zu inputs\n", count);
  // Zero inputs is a failure too, so a missing or empty corpus folder cannot pass as a successful
  // test.
  return ok && count > 0 ? 0 : 1;
}

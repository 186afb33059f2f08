// The program without a window: it maps no display library, the window
// module beside it holds no second engine or game, and a module that is
// missing or broken leaves a clear error and a headless game.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "support/read_file.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  std::array<char, 4096> buf{};
  while (std::size_t n = std::fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
  ::pclose(pipe);
  return out;
}


// The names a binary defines, from `nm`: with `strongOnly`, only its own
// functions and data (not the shared copies of inline code and templates).
std::set<std::string> Defined(const std::string& binary, bool dynamicOnly, bool strongOnly) {
  std::set<std::string> names;
  std::istringstream lines(Output("nm --defined-only " + std::string(dynamicOnly ? "-D " : "") + binary));
  std::string value, type, name;
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    if (!(fields >> value >> type >> name)) continue;
    if (strongOnly && type.find_first_of("TDBR") == std::string::npos) continue;
    names.insert(name.substr(0, name.find('@')));
  }
  return names;
}

struct ProgramRun {
  int rc = -1;
  std::string out, err, log;
};

// Starts `program` asking for a window where none can open: no display named
// and a video driver SDL does not have.
ProgramRun StartWindowed(const fs::path& program, const TempDir& dir) {
  const std::string data = dir.str() + "data";
  const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=none ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" '" +
                          program.string() + "' --agree-privacy --seconds 4 --data-dir '" + data + "' >'" + dir.str() +
                          "out.txt' 2>'" + dir.str() + "err.txt'";
  ProgramRun run;
  run.rc = std::system(cmd.c_str());
  run.out = ReadWholeFile(dir.str() + "out.txt");
  run.err = ReadWholeFile(dir.str() + "err.txt");
  run.log = ReadWholeFile(data + "/TessalyLog.data");
  return run;
}

}  // namespace

TEST(WindowModule, TheProgramMapsNoDisplayLibraryAndTheModuleDoes) {
  const std::string program = Output(std::string("ldd ") + FIRESTATION_BINARY);
  const std::string module = Output(std::string("ldd ") + FIRESTATION_WINDOW_MODULE);
  ASSERT_NE(program.find("libc.so"), std::string::npos) << program;
  for (const char* lib : {"libSDL2", "libX11", "libwayland", "libpulse", "libasound"})
    EXPECT_EQ(program.find(lib), std::string::npos) << lib << " in\n" << program;
  EXPECT_NE(module.find("libSDL2-2.0"), std::string::npos) << module;
}

TEST(WindowModule, HoldsNoSecondCopyOfTheEngineOrTheGame) {
  const std::set<std::string> own = Defined(FIRESTATION_WINDOW_MODULE, true, true);
  const std::set<std::string> program = Defined(FIRESTATION_BINARY, false, false);
  ASSERT_TRUE(own.count("FirestationRunWindow"));
  ASSERT_TRUE(program.count("_ZN6engine5World3GetEv")) << "the program's symbols cannot be read";
  for (const std::string& name : own) {
    if (name == "_edata" || name == "_end" || name == "__bss_start" || name == "_init" || name == "_fini") continue;
    EXPECT_FALSE(program.count(name)) << name << " is defined in both the program and the window module";
  }
}

TEST(WindowModule, AMissingOrBrokenModuleIsReportedAndTheGameRunsHeadless) {
  struct Case {
    const char* name;
    const char* moduleBytes;  // nullptr: no module beside the program
    const char* reason;       // what the loader says
  };
  const Case cases[] = {
      {"missing", nullptr, "cannot open shared object file"},
      {"not a module", "not a module at all, just some text standing in its place", "invalid ELF header"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path program = dir.path() / "firestation";
    fs::copy_file(FIRESTATION_BINARY, program);
    const fs::path module = dir.path() / fs::path(FIRESTATION_WINDOW_MODULE).filename();
    // Longer than an ELF header, so it is read and refused as no ELF file.
    if (c.moduleBytes)
      for (int i = 0; i < 8; ++i) std::ofstream(module, std::ios::app) << c.moduleBytes;
    const ProgramRun run = StartWindowed(program, dir);
    EXPECT_EQ(run.rc, 0) << run.out << run.err;
    for (const std::string* where : {&run.err, &run.log}) {
      EXPECT_NE(where->find("The window module " + module.string() + " could not be loaded"), std::string::npos)
          << *where;
      EXPECT_NE(where->find(c.reason), std::string::npos) << *where;
    }
    EXPECT_NE(run.out.find("No display found: running headless."), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("end: state=game"), std::string::npos) << run.out;
  }
}

// A link to the program elsewhere still loads the module beside the program
// itself, never one placed beside the link.
TEST(WindowModule, IsLoadedFromBesideTheProgramNotFromBesideALinkToIt) {
  TempDir dir;
  const fs::path link = dir.path() / "firestation";
  fs::create_symlink(FIRESTATION_BINARY, link);
  const fs::path planted = dir.path() / fs::path(FIRESTATION_WINDOW_MODULE).filename();
  std::ofstream(planted) << "planted";
  const ProgramRun run = StartWindowed(link, dir);
  EXPECT_EQ(run.rc, 0) << run.out << run.err;
  EXPECT_EQ(run.err.find(planted.string()), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("could not be loaded"), std::string::npos) << run.err;
  EXPECT_NE(run.out.find("No display found: running headless."), std::string::npos) << run.out;
}

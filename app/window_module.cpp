#include "app/window_module.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "engine/log/log.h"

namespace {

void Fail(const std::string& message) {
  engine::Log::Error(message);
  // The run log's sinks keep errors off the terminal: the player starting
  // the program from one should still see why no window came up.
  std::fprintf(stderr, "%s\n", message.c_str());
}

}  // namespace

std::optional<std::string> WindowModulePath() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || self.empty()) return std::nullopt;
  return (self.parent_path() / FIRESTATION_WINDOW_MODULE).string();
}

namespace {

// The module's entry `name`, checked against the program's version; null
// when it cannot be had (said in the run log and on stderr).
void* WindowEntry(const char* name) {
  const std::optional<std::string> path = WindowModulePath();
  if (!path) {
    Fail(fmt::format("The window module {0} cannot be found: the program's own path is unknown", FIRESTATION_WINDOW_MODULE));
    return nullptr;
  }
  // Bound now, so a symbol the program lacks is an error here rather than a
  // crash mid-frame. Never closed: audio voices and the module's statics
  // may outlive the window until the process ends.
  void* module = ::dlopen(path->c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    const char* why = ::dlerror();
    Fail(fmt::format("The window module {0} could not be loaded: {1}", *path, why ? why : "unknown error"));
    return nullptr;
  }
  auto* version = reinterpret_cast<int (*)()>(::dlsym(module, "FirestationWindowModuleVersion"));
  void* entry = ::dlsym(module, name);
  if (!version || !entry) {
    const char* why = ::dlerror();
    Fail(fmt::format("The window module {0} has no window entry: {1}", *path, why ? why : "unknown error"));
    return nullptr;
  }
  if (const int built = version(); built != kWindowModuleVersion) {
    Fail(fmt::format("The window module {0} is of version {1}, the program needs {2}: rebuild it", *path, built,
                     kWindowModuleVersion));
    return nullptr;
  }
  return entry;
}

}  // namespace

int RunWindowModule(const WindowOptions& options) {
  auto* run = reinterpret_cast<int (*)(const WindowOptions*)>(WindowEntry("FirestationRunWindow"));
  return run ? run(&options) : -1;
}

int ShowStartProblemInWindow(const std::string& reason, const WindowOptions& options) {
  auto* show = reinterpret_cast<int (*)(const char*, const WindowOptions*)>(WindowEntry("FirestationShowStartProblem"));
  return show ? show(reason.c_str(), &options) : -1;
}

/*
 * Opens the save store and, when the file is damaged, moves it aside and opens a new one at the
 * same path. OpenSaveStore clears the shared outcome first, then records the aside name or an
 * error text in it for the two getters. A false return comes with an error text.
 */
#include "core/save_store_open.h"

#include <chrono>
#include <ctime>
#include <filesystem>

#include <fmt/format.h>

#include "engine/log/log.h"
#include "engine/prefs/preferences.h"
#include "engine/time/time.h"

namespace fs = std::filesystem;

namespace {

struct OpenState {
  std::string setAside;
  std::string error;
};
OpenState& S() {
  static OpenState s;
  return s;
}

std::string DatedSuffix() {
  const std::time_t t = std::chrono::system_clock::to_time_t(engine::Clock::Now());
  std::tm local{};
  localtime_r(&t, &local);
  return fmt::format(".damaged-{0:04}{1:02}{2:02}-{3:02}{4:02}{5:02}", local.tm_year + 1900, local.tm_mon + 1,
                     local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

// A free dated name: a second damage in the same second gets "-2", ...
std::string AsideName(const std::string& path) {
  const std::string base = path + DatedSuffix();
  std::error_code ec;
  std::string name = base;
  // A rename replaces an existing file on POSIX, so the name must be free; a leftover "-wal"
  // counts as taken too, because that file is moved to the same base name.
  for (int n = 2; fs::exists(name, ec) || fs::exists(name + "-wal", ec); ++n) name = base + "-" + std::to_string(n);
  return name;
}

bool Fail(const std::string& text) {
  S().error = text;
  engine::Log::Error(text);
  return false;
}

}  // namespace

bool OpenSaveStore(const std::string& path) {
  S() = {};
  const engine::PrefsOpenResult first = engine::Preferences::OpenChecked(path);
  if (first.ok) return true;
  if (!first.damaged)
    return Fail("the save store cannot be opened, so the game does not start: " + first.error);

  const std::string aside = AsideName(path);
  std::error_code ec;
  // The main file goes first: if it cannot move, its companions are still in place beside it.
  fs::rename(path, aside, ec);
  if (ec) return Fail("the damaged save store cannot be kept aside, so the game does not start: " + ec.message());
  for (const char* part : {"-wal", "-shm"}) {
    std::error_code partEc;
    if (fs::exists(path + part, partEc)) fs::rename(path + part, aside + part, partEc);
    if (partEc) engine::Log::Error("the damaged save store's " + std::string(part) + " file stays: " + partEc.message());
  }
  engine::Log::Error("the save store could not be read; it is kept as " + aside + " and a new store is begun");
  const engine::PrefsOpenResult fresh = engine::Preferences::OpenChecked(path);
  if (!fresh.ok) return Fail("a new save store cannot be made, so the game does not start: " + fresh.error);
  // Set only after the new store has opened, so a start that stops earlier reports an error and no
  // aside name.
  S().setAside = aside;
  return true;
}

const std::string& SetAsideSaveStore() { return S().setAside; }
const std::string& SaveStoreError() { return S().error; }

void ResetSaveStoreOpen() { S() = {}; }

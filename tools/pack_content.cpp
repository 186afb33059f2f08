// Packs the content folder into the app package folder:
//   <package>/Res.zip         the bundles, unpacked by the game on first run
//   <package>/AppConfig.ini   app and archive versions
//   <package>/Launcher.scene  the start scene, loaded directly
//   <package>/server/         the files the resource server serves
// Usage: firestation_pack <content dir> <package dir> [<generated dir>]
// The generated folder holds what the generators made at build time:
// "audio/" (sound clips) and "sprites/" (pictures).
#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct BundleSpec {
  std::string name;
  std::vector<std::string> folders;
  std::vector<std::string> generated;
};

// Which content folders go into which bundle. "share.resource" and
// "Role.resource" are only ever dependencies.
const std::vector<BundleSpec> kBundles = {
    {"csv.resource", {"csv"}, {}},
    {"ui.resource", {"ui", "sprites"}, {"sprites"}},
    {"scene.resource", {"scenes"}, {}},
    {"building.resource", {"building"}, {"building"}},
    {"audio.resource", {"audio"}, {"audio"}},
    {"share.resource", {"share"}, {}},
    {"Role.resource", {"role"}, {}},
};

const char* kManifest =
    "csv.resource:\n"
    "ui.resource: share.resource\n"
    "scene.resource: share.resource\n"
    "building.resource: share.resource Role.resource\n"
    "audio.resource:\n"
    "share.resource:\n"
    "Role.resource:\n";

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool WriteZip(const fs::path& out, const std::map<std::string, std::string>& entries, bool store) {
  fs::path tmp = out;
  tmp += ".tmp";
  fs::remove(tmp);
  int err = 0;
  zip_t* za = zip_open(tmp.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!za) {
    std::cerr << "cannot create " << tmp << "\n";
    return false;
  }
  for (auto& [name, data] : entries) {
    zip_source_t* src = zip_source_buffer(za, data.data(), data.size(), 0);
    zip_int64_t idx = zip_file_add(za, name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (idx < 0) {
      std::cerr << "cannot add " << name << ": " << zip_strerror(za) << "\n";
      zip_source_free(src);
      zip_discard(za);
      return false;
    }
    zip_set_file_compression(za, idx, store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    // Fixed time stamps keep the archive byte-identical between builds.
    zip_file_set_mtime(za, idx, 1577836800, 0);
  }
  if (zip_close(za) != 0) {
    std::cerr << "cannot write " << tmp << ": " << zip_strerror(za) << "\n";
    zip_discard(za);
    return false;
  }
  fs::rename(tmp, out);
  return true;
}

void Collect(const fs::path& dir, std::map<std::string, std::string>& entries, const std::string& bundle) {
  if (!fs::is_directory(dir)) return;
  for (auto& e : fs::recursive_directory_iterator(dir)) {
    if (!e.is_regular_file()) continue;
    const std::string name = e.path().filename().string();
    if (name == "README.md" || name == "sprites.txt" || name == "icons.txt" || name.starts_with('.')) continue;
    if (bundle == "scene.resource" && name == "Launcher.scene") continue;
    entries[name] = ReadFile(e.path());
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: firestation_pack <content dir> <package dir> [<generated dir>]\n";
    return 2;
  }
  const fs::path content = argv[1];
  const fs::path package = argv[2];
  const fs::path generated = argc == 4 ? fs::path(argv[3]) : fs::path();
  fs::create_directories(package);
  const fs::path staging = package / "bundles";
  fs::create_directories(staging);

  std::map<std::string, std::string> archive;
  for (auto& b : kBundles) {
    std::map<std::string, std::string> entries;
    // Generated files first: hand-made content of the same name wins.
    if (!generated.empty())
      for (auto& g : b.generated) Collect(generated / g, entries, b.name);
    for (auto& f : b.folders) Collect(content / f, entries, b.name);
    // libzip writes no file for an empty archive.
    if (entries.empty()) entries["bundle.txt"] = b.name + "\n";
    const fs::path out = staging / b.name;
    if (!WriteZip(out, entries, false)) return 1;
    archive[b.name] = ReadFile(out);
  }
  {
    std::map<std::string, std::string> manifest{{"AssetBundleManifest.txt", kManifest}};
    const fs::path out = staging / "Android";
    if (!WriteZip(out, manifest, false)) return 1;
    archive["Android"] = ReadFile(out);
  }
  if (!WriteZip(package / "Res.zip", archive, false)) return 1;

  std::error_code ec;
  if (fs::exists(content / "AppConfig.ini"))
    fs::copy_file(content / "AppConfig.ini", package / "AppConfig.ini", fs::copy_options::overwrite_existing, ec);
  if (fs::exists(content / "scenes" / "Launcher.scene"))
    fs::copy_file(content / "scenes" / "Launcher.scene", package / "Launcher.scene",
                  fs::copy_options::overwrite_existing, ec);
  if (fs::is_directory(content / "server")) {
    fs::create_directories(package / "server");
    fs::copy(content / "server", package / "server",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
  }
  if (ec) {
    std::cerr << "copy failed: " << ec.message() << "\n";
    return 1;
  }
  return 0;
}

// The layers as a checked fact: every project include of the program's
// folders is read and checked against the allowed order. A file may include
// its own folder and the folders below it; the engine only itself, and
// inside the engine the same rule holds for its folders. An exception is
// named one per line in layer_exceptions.txt beside this test.
// A class lives in one folder: every out-of-class member definition sits in
// the folder of the header that declares the class.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Bottom to top.
const std::vector<std::string> kLayers = {"engine",  "core",       "services", "data",     "simulation", "ui",
                                          "screens", "activities", "launcher", "wiring",   "app"};

// The engine's folders, bottom to top (docs/architecture.md has the table).
const std::vector<std::string> kEngineFolders = {
    "listeners", "log",        "time",        "files",     "geometry",     "screen",    "text",
    "input",     "net",        "formats",     "prefs",     "http_server",  "capture",   "properties",
    "scene",     "routines",   "templates",   "assets",    "scene_loader", "camera",    "ui",
    "physics",   "navigation", "graphics",    "particles", "light",        "animation", "audio",
    "tween",     "waypoint",   "application", "host",      "builtins",     "render"};

int RankIn(const std::vector<std::string>& order, const std::string& folder) {
  auto it = std::find(order.begin(), order.end(), folder);
  return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

int Rank(const std::string& folder) { return RankIn(kLayers, folder); }

struct Include {
  std::string from;  // path of the including file, from the source root
  std::string to;    // the quoted include
  int line = 0;
};

std::string Root() { return FIRESTATION_SOURCE_DIR; }

struct SourceLine {
  std::string path;  // from the source root
  std::string text;
  int line = 0;
};

std::vector<SourceLine> SourceLines() {
  std::vector<SourceLine> out;
  for (const std::string& layer : kLayers) {
    const fs::path dir = fs::path(Root()) / layer;
    if (!fs::is_directory(dir)) continue;
    for (auto& entry : fs::recursive_directory_iterator(dir)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      std::ifstream in(entry.path());
      const std::string path = fs::relative(entry.path(), Root()).generic_string();
      std::string text;
      int n = 0;
      while (std::getline(in, text)) out.push_back({path, text, ++n});
    }
  }
  return out;
}

std::vector<Include> ProjectIncludes() {
  static const std::regex kInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<Include> out;
  for (const SourceLine& l : SourceLines()) {
    std::smatch m;
    if (std::regex_search(l.text, m, kInclude)) out.push_back({l.path, m[1].str(), l.line});
  }
  return out;
}

std::string TopFolder(const std::string& path) { return path.substr(0, path.find('/')); }

// "scene" for "engine/scene/world.h"; empty for a file in engine/ itself.
std::string EngineFolder(const std::string& path) {
  const auto slash = path.find('/', 7);
  return slash == std::string::npos ? std::string() : path.substr(7, slash - 7);
}

// "from -> to" per line; '#' starts a comment (the reason).
std::set<std::string> Exceptions() {
  std::set<std::string> out;
  std::ifstream in(Root() + "/tests/architecture/layer_exceptions.txt");
  std::string line;
  while (std::getline(in, line)) {
    line = line.substr(0, line.find('#'));
    const auto arrow = line.find("->");
    if (arrow == std::string::npos) continue;
    auto trim = [](std::string s) {
      s.erase(0, s.find_first_not_of(" \t"));
      s.erase(s.find_last_not_of(" \t\r") + 1);
      return s;
    };
    out.insert(trim(line.substr(0, arrow)) + " -> " + trim(line.substr(arrow + 2)));
  }
  return out;
}

bool Allowed(const Include& inc) {
  const std::string from = TopFolder(inc.from);
  const std::string to = TopFolder(inc.to);
  if (from == "engine" && to == "engine") {
    const int target = RankIn(kEngineFolders, EngineFolder(inc.to));
    return target >= 0 && target <= RankIn(kEngineFolders, EngineFolder(inc.from));
  }
  if (to == from) return true;
  if (from == "engine") return false;  // the engine never includes game code
  const int target = Rank(to);
  return target >= 0 && target <= Rank(from);
}

TEST(Layering, NoIncludePointsUp) {
  const auto includes = ProjectIncludes();
  ASSERT_GT(includes.size(), 500u) << "the source tree was not found under " << Root();
  const auto exceptions = Exceptions();
  std::vector<std::string> upward;
  std::set<std::string> used;
  for (const Include& inc : includes) {
    // Only project headers: a system header has no layer folder.
    if (Rank(TopFolder(inc.to)) < 0 && TopFolder(inc.to) == inc.to) continue;
    if (Allowed(inc)) continue;
    const std::string key = inc.from + " -> " + inc.to;
    if (exceptions.count(key)) {
      used.insert(key);
      continue;
    }
    upward.push_back(inc.from + ":" + std::to_string(inc.line) + " includes " + inc.to);
  }
  std::ostringstream report;
  for (auto& u : upward) report << "\n  " << u;
  EXPECT_TRUE(upward.empty()) << "includes that point up or out of the layer order:" << report.str();
  // A stale exception would hide the next real one.
  for (const std::string& e : exceptions) EXPECT_TRUE(used.count(e)) << "exception no longer needed: " << e;
}

TEST(Layering, EveryProjectIncludeNamesALayerFolder) {
  std::vector<std::string> unknown;
  for (const Include& inc : ProjectIncludes()) {
    const std::string to = TopFolder(inc.to);
    if (to == inc.to) continue;  // a bare name: only allowed beside its includer
    if (Rank(to) < 0) unknown.push_back(inc.from + ":" + std::to_string(inc.line) + " includes " + inc.to);
  }
  std::ostringstream report;
  for (auto& u : unknown) report << "\n  " << u;
  EXPECT_TRUE(unknown.empty()) << "includes outside the layer folders:" << report.str();
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// An include that hands an engine folder's internals to someone outside it:
// game code including one, or an engine public header including one of
// another folder (whoever includes that header gets them too).
bool LeaksInternals(const Include& inc) {
  if (TopFolder(inc.to) != "engine" || !EndsWith(inc.to, "_internal.h")) return false;
  if (TopFolder(inc.from) != "engine") return true;
  const bool publicHeader = EndsWith(inc.from, ".h") && !EndsWith(inc.from, "_internal.h");
  return publicHeader && EngineFolder(inc.from) != EngineFolder(inc.to);
}

TEST(Layering, EngineInternalsStayInTheEngine) {
  // What a caller may use is in the engine's public headers; *_internal.h
  // beside them is for the engine's own sources (and the tests).
  std::vector<std::string> leaks;
  for (const Include& inc : ProjectIncludes())
    if (LeaksInternals(inc)) leaks.push_back(inc.from + ":" + std::to_string(inc.line) + " includes " + inc.to);
  std::ostringstream report;
  for (auto& u : leaks) report << "\n  " << u;
  EXPECT_TRUE(leaks.empty()) << "engine internals reachable from outside their folder:" << report.str();
}

TEST(Layering, InternalsLeakingThroughAPublicHeaderAreTold) {
  const struct {
    const char* from;
    const char* to;
    bool leak;
  } cases[] = {
      {"screens/x.cpp", "engine/scene/object_internal.h", true},
      {"engine/ui/layout_value.h", "engine/scene/object_internal.h", true},
      {"engine/ui/layout_value.cpp", "engine/scene/object_internal.h", false},
      {"engine/scene/object.h", "engine/scene/object_internal.h", false},
      {"engine/net/a_internal.h", "engine/scene/object_internal.h", false},
      {"engine/ui/layout_value.h", "engine/scene/object.h", false},
  };
  for (const auto& c : cases) EXPECT_EQ(LeaksInternals({c.from, c.to, 1}), c.leak) << c.from << " -> " << c.to;
}

std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

// Class name -> the folders of the headers that define it (a name may be
// used twice, e.g. a small struct in two layers).
std::map<std::string, std::set<std::string>> ClassFolders(const std::vector<SourceLine>& lines) {
  static const std::regex kClass(R"(^\s*(?:template\s*<[^>]*>\s*)?(?:class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)\s*(?:final\s*)?(?:[:{]|$))");
  std::map<std::string, std::set<std::string>> out;
  for (const SourceLine& l : lines) {
    if (l.path.size() < 2 || l.path.compare(l.path.size() - 2, 2, ".h") != 0) continue;
    std::smatch m;
    if (std::regex_search(l.text, m, kClass)) out[m[1].str()].insert(FolderOf(l.path));
  }
  return out;
}

TEST(Layering, EveryMemberIsDefinedBesideItsClass) {
  const auto lines = SourceLines();
  const auto classes = ClassFolders(lines);
  ASSERT_GT(classes.size(), 200u) << "no class headers found under " << Root();
  // A definition starts a line: "Type Class::Member(" or "Class::~Class(".
  static const std::regex kDefinition(R"((?:^|[\s*&>:])(\w+)::(~?\w+|operator\s*[^\s(]+)\s*$)");
  std::vector<std::string> misplaced;
  for (const SourceLine& l : lines) {
    if (l.text.empty() || std::isspace(static_cast<unsigned char>(l.text[0])) || l.text[0] == '#' ||
        l.text[0] == '/' || l.text[0] == '}')
      continue;
    const auto paren = l.text.find('(');
    if (paren == std::string::npos) continue;
    const std::string head = l.text.substr(0, paren);
    if (head.find('=') != std::string::npos || head.find("return") != std::string::npos) continue;
    std::smatch m;
    if (!std::regex_search(head, m, kDefinition)) continue;
    auto it = classes.find(m[1].str());
    if (it == classes.end() || it->second.count(FolderOf(l.path))) continue;
    misplaced.push_back(l.path + ":" + std::to_string(l.line) + " defines " + m[1].str() + "::" + m[2].str() +
                        ", declared in " + *it->second.begin());
  }
  std::ostringstream report;
  for (auto& u : misplaced) report << "\n  " << u;
  EXPECT_TRUE(misplaced.empty()) << "members defined outside their class's folder:" << report.str();
}

TEST(Layering, EveryEngineFolderHasARow) {
  // A new engine folder needs its place in the engine's order, and the
  // engine keeps no sources outside its folders.
  std::vector<std::string> missing;
  for (auto& entry : fs::recursive_directory_iterator(fs::path(Root()) / "engine")) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const std::string path = fs::relative(entry.path(), Root()).generic_string();
    if (RankIn(kEngineFolders, EngineFolder(path)) < 0) missing.push_back(path);
  }
  EXPECT_TRUE(missing.empty()) << "engine sources outside the engine's folder order: "
                               << ::testing::PrintToString(missing);
}

TEST(Layering, EveryTopFolderWithSourcesHasALayer) {
  // A new folder of program code needs its place in the order (and here).
  const std::set<std::string> notProgram = {"tests", "bench", "tools", "fuzz", "build", "build-ci", "content",
                                            "docs",  "scripts", "cmake", ".git", ".ci"};
  std::vector<std::string> missing;
  for (auto& entry : fs::directory_iterator(Root())) {
    if (!entry.is_directory()) continue;
    const std::string name = entry.path().filename().string();
    if (notProgram.count(name) || Rank(name) >= 0 || name.rfind("build", 0) == 0 || name[0] == '.') continue;
    bool hasSources = false;
    for (auto& f : fs::recursive_directory_iterator(entry.path()))
      if (f.path().extension() == ".cpp" || f.path().extension() == ".h") hasSources = true;
    if (hasSources) missing.push_back(name);
  }
  EXPECT_TRUE(missing.empty()) << "top folders with code but no layer: " << ::testing::PrintToString(missing);
}

}  // namespace

// Makes the furniture models of every level at build time, so that an
// upgrade shows on the map: each object-table row whose model is named
// "<Base>_<level>" gets content/building/<Base>.prefab grown, recoloured and
// trimmed for that level. Level 1 is the model at 0.9 of its size in muted
// colours; each level grows it and makes its colours richer, every level adds a pip on top (one to
// five), and each band of five levels has its own trim: bronze, silver,
// gold.
// Usage: firestation_gen_models <content dir> <output dir>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Vec3 {
  float x = 0, y = 0, z = 0;
};

Vec3 ParseVec3(const char* text, Vec3 fallback) {
  if (!text || !*text) return fallback;
  std::istringstream in(text);
  Vec3 v;
  if (!(in >> v.x >> v.y >> v.z)) return fallback;
  return v;
}

std::string Vec3Text(Vec3 v) {
  std::ostringstream out;
  out << v.x << ' ' << v.y << ' ' << v.z;
  return out.str();
}

struct Bounds {
  Vec3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
  bool empty() const { return min.x > max.x; }
};

// The model's box-shaped parts in its own space (positions only: the
// furniture models are not rotated inside).
void Measure(const pugi::xml_node& node, Vec3 offset, Bounds& b) {
  const Vec3 pos = ParseVec3(node.child("transform").attribute("position").value(), {});
  const Vec3 at{offset.x + pos.x, offset.y + pos.y, offset.z + pos.z};
  for (pugi::xml_node c : node.children("component")) {
    if (std::string(c.attribute("type").value()) != "ShapeRenderer") continue;
    const Vec3 size = ParseVec3(c.attribute("size").value(), {1, 1, 1});
    const Vec3 centre = ParseVec3(c.attribute("center").value(), {});
    const Vec3 mid{at.x + centre.x, at.y + centre.y, at.z + centre.z};
    b.min = {std::min(b.min.x, mid.x - size.x / 2), std::min(b.min.y, mid.y - size.y / 2),
             std::min(b.min.z, mid.z - size.z / 2)};
    b.max = {std::max(b.max.x, mid.x + size.x / 2), std::max(b.max.y, mid.y + size.y / 2),
             std::max(b.max.z, mid.z + size.z / 2)};
  }
  for (pugi::xml_node child : node.children("object")) Measure(child, at, b);
}

// Dull at level 1, vivid and a little brighter at the top.
void Recolour(pugi::xml_node node, float t) {
  for (pugi::xml_node c : node.children("component")) {
    if (std::string(c.attribute("type").value()) != "ShapeRenderer") continue;
    std::istringstream in(c.attribute("color").value());
    float r = 1, g = 1, b = 1, a = 1;
    if (!(in >> r >> g >> b)) continue;
    if (!(in >> a)) a = 1;
    const float grey = 0.3f * r + 0.59f * g + 0.11f * b;
    const float vivid = 0.5f + 0.5f * t, bright = 0.85f + 0.25f * t;
    auto mix = [&](float v) { return std::clamp((grey + (v - grey) * vivid) * bright, 0.0f, 1.0f); };
    std::ostringstream out;
    out << mix(r) << ' ' << mix(g) << ' ' << mix(b) << ' ' << a;
    c.attribute("color").set_value(out.str().c_str());
  }
  for (pugi::xml_node child : node.children("object")) Recolour(child, t);
}

void AddBox(pugi::xml_node parent, const std::string& name, Vec3 position, Vec3 size, const char* colour) {
  pugi::xml_node o = parent.append_child("object");
  o.append_attribute("name") = name.c_str();
  o.append_child("transform").append_attribute("position") = Vec3Text(position).c_str();
  pugi::xml_node c = o.append_child("component");
  c.append_attribute("type") = "ShapeRenderer";
  c.append_attribute("shape") = "Box";
  c.append_attribute("size") = Vec3Text(size).c_str();
  c.append_attribute("color") = colour;
}

bool MakeLevel(const fs::path& base, int level, const fs::path& out) {
  pugi::xml_document doc;
  if (!doc.load_file(base.string().c_str(), pugi::parse_default | pugi::parse_comments)) {
    std::fprintf(stderr, "gen_models: cannot read %s\n", base.string().c_str());
    return false;
  }
  pugi::xml_node root = doc.child("object");
  if (!root) {
    std::fprintf(stderr, "gen_models: %s has no root object\n", base.string().c_str());
    return false;
  }
  const int l = std::clamp(level, 1, 15);
  const float t = static_cast<float>(l - 1) / 14.0f;
  Bounds b;
  Measure(root, {}, b);
  Recolour(root, t);
  if (!b.empty()) {
    static const char* kTrim[] = {"0.72 0.45 0.2 1", "0.8 0.84 0.9 1", "1 0.8 0.15 1"};
    const char* trim = kTrim[(l - 1) / 5];
    const float w = b.max.x - b.min.x, d = b.max.z - b.min.z;
    const float cx = (b.min.x + b.max.x) / 2, cz = (b.min.z + b.max.z) / 2;
    // A plinth in the band's trim under the model; not under one that drives
    // off, where it would hang and swing under the picture.
    const bool drives = root.find_child_by_attribute("component", "type", "WaypointMover");
    if (!drives) AddBox(root, "LevelPlinth", {cx, b.min.y + 0.08f, cz}, {w + 0.6f, 0.16f, d + 0.6f}, trim);
    // One pip per level of the band, in a row along the top's front edge.
    const int pips = (l - 1) % 5 + 1;
    const float pip = std::clamp(w / 6.0f, 0.3f, 0.5f), gap = pip * 1.4f;
    for (int i = 0; i < pips; ++i) {
      const float x = cx + (static_cast<float>(i) - static_cast<float>(pips - 1) / 2.0f) * gap;
      AddBox(root, "LevelPip" + std::to_string(i + 1), {x, b.max.y + pip * 0.5f, b.min.z + pip}, {pip, pip, pip},
             trim);
    }
  }
  // Grows from 0.9 at level 1 to 1.6 at the top.
  const float s = 0.9f + 0.05f * static_cast<float>(l - 1);
  pugi::xml_node tr = root.child("transform");
  if (!tr) tr = root.prepend_child("transform");
  const Vec3 old = ParseVec3(tr.attribute("scale").value(), {1, 1, 1});
  if (!tr.attribute("scale")) tr.append_attribute("scale");
  tr.attribute("scale").set_value(Vec3Text({old.x * s, old.y * s, old.z * s}).c_str());
  return doc.save_file(out.string().c_str(), "  ");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: firestation_gen_models <content dir> <output dir>\n");
    return 2;
  }
  const fs::path content = argv[1];
  const fs::path out = argv[2];
  fs::create_directories(out);
  std::ifstream table(content / "csv" / "ObjCsv.txt", std::ios::binary);
  if (!table) {
    std::fprintf(stderr, "gen_models: no ObjCsv.txt in %s\n", content.string().c_str());
    return 1;
  }
  // The model column of the object table, found by its title.
  std::string line;
  std::getline(table, line);
  std::vector<std::string> titles;
  {
    std::istringstream cells(line);
    for (std::string c; std::getline(cells, c, ',');) titles.push_back(c);
  }
  const auto column = std::find(titles.begin(), titles.end(), "ObjectPrefab") - titles.begin();
  if (column >= static_cast<long>(titles.size())) {
    std::fprintf(stderr, "gen_models: ObjCsv.txt has no ObjectPrefab column\n");
    return 1;
  }
  const std::regex levelled(R"(^([A-Za-z0-9]+)_([0-9]+)$)");
  std::set<std::string> made;
  while (std::getline(table, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> cells;
    std::istringstream in(line);
    for (std::string c; std::getline(in, c, ',');) cells.push_back(c);
    if (column >= static_cast<long>(cells.size())) continue;
    const std::string& model = cells[static_cast<std::size_t>(column)];
    std::smatch m;
    if (!std::regex_match(model, m, levelled) || made.count(model)) continue;
    const fs::path base = content / "building" / (m[1].str() + ".prefab");
    if (!fs::exists(base)) continue;  // the content lint names models that do not exist
    if (!MakeLevel(base, std::stoi(m[2].str()), out / (model + ".prefab"))) return 1;
    made.insert(model);
  }
  return 0;
}

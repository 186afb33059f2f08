// Draws the game's sprites at build time as PNG files: readable icons (coin,
// diamond, wood, star, medal, red dot, lock, buttons, panels) from simple
// shapes. Every sprite that a template or scene names gets a picture: the
// names come from content/sprites/sprites.txt ("name recipe [r g b]") and
// from every sprite="..." / IconName="..." attribute in the content; a name
// without a recipe gets a tinted panel.
// Usage: firestation_gen_sprites <content dir> <output dir>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Rgba {
  float r, g, b, a;
};

class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w * h), Rgba{0, 0, 0, 0}) {}
  int w() const { return w_; }
  int h() const { return h_; }
  // Coverage-weighted paint of a shape given as a signed distance (pixels,
  // negative inside) over normalised coordinates u, v in [0, 1].
  void Fill(const std::function<float(float, float)>& sdf, Rgba c) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        const float u = (x + 0.5f) / w_, v = (y + 0.5f) / h_;
        const float d = sdf(u, v) * w_;
        const float cover = std::clamp(0.5f - d, 0.0f, 1.0f) * c.a;
        if (cover <= 0) continue;
        Rgba& p = px_[static_cast<std::size_t>(y * w_ + x)];
        const float a = cover + p.a * (1 - cover);
        if (a <= 0) continue;
        p.r = (c.r * cover + p.r * p.a * (1 - cover)) / a;
        p.g = (c.g * cover + p.g * p.a * (1 - cover)) / a;
        p.b = (c.b * cover + p.b * p.a * (1 - cover)) / a;
        p.a = a;
      }
  }
  std::vector<std::uint8_t> Rows() const {
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(h_ * (w_ * 4 + 1)));
    for (int y = 0; y < h_; ++y) {
      out.push_back(0);
      for (int x = 0; x < w_; ++x) {
        const Rgba& p = px_[static_cast<std::size_t>(y * w_ + x)];
        for (float c : {p.r, p.g, p.b, p.a}) out.push_back(static_cast<std::uint8_t>(std::clamp(c, 0.0f, 1.0f) * 255 + 0.5f));
      }
    }
    return out;
  }

 private:
  int w_, h_;
  std::vector<Rgba> px_;
};

void Be32(std::vector<std::uint8_t>& v, std::uint32_t x) {
  for (int i = 3; i >= 0; --i) v.push_back(static_cast<std::uint8_t>((x >> (8 * i)) & 0xFF));
}

void Chunk(std::vector<std::uint8_t>& png, const char* type, const std::vector<std::uint8_t>& data) {
  Be32(png, static_cast<std::uint32_t>(data.size()));
  std::vector<std::uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  png.insert(png.end(), body.begin(), body.end());
  Be32(png, static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

bool WritePng(const fs::path& path, const Canvas& c) {
  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> ihdr;
  Be32(ihdr, static_cast<std::uint32_t>(c.w()));
  Be32(ihdr, static_cast<std::uint32_t>(c.h()));
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
  Chunk(png, "IHDR", ihdr);
  const auto raw = c.Rows();
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> z(size);
  if (compress2(z.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) return false;
  z.resize(size);
  Chunk(png, "IDAT", z);
  Chunk(png, "IEND", {});
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(out);
}

// Signed distances in normalised units.
float Circle(float u, float v, float cx, float cy, float r) { return std::hypot(u - cx, v - cy) - r; }
float Box(float u, float v, float cx, float cy, float hw, float hh, float round) {
  const float dx = std::abs(u - cx) - hw + round, dy = std::abs(v - cy) - hh + round;
  return std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f)) + std::min(std::max(dx, dy), 0.0f) - round;
}
float Polygon(float u, float v, const std::vector<std::array<float, 2>>& pts) {
  // Distance to the outline, negative inside (even-odd).
  float d = 1e9f;
  bool inside = false;
  for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    const auto& a = pts[i];
    const auto& b = pts[j];
    const float ex = b[0] - a[0], ey = b[1] - a[1];
    const float wx = u - a[0], wy = v - a[1];
    const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
    d = std::min(d, std::hypot(wx - ex * t, wy - ey * t));
    if (((a[1] > v) != (b[1] > v)) && (u < (b[0] - a[0]) * (v - a[1]) / (b[1] - a[1]) + a[0])) inside = !inside;
  }
  return inside ? -d : d;
}
std::vector<std::array<float, 2>> StarPoints(float cx, float cy, float r1, float r2, int n) {
  std::vector<std::array<float, 2>> p;
  for (int i = 0; i < 2 * n; ++i) {
    const float a = -1.5707963f + i * 3.14159265f / n;
    const float r = i % 2 ? r2 : r1;
    p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return p;
}

Rgba Shade(Rgba c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

using Recipe = std::function<void(Canvas&, Rgba)>;

const std::map<std::string, Recipe>& Recipes() {
  static const std::map<std::string, Recipe> r = {
      {"coin", [](Canvas& c, Rgba k) {
         c.Fill([](float u, float v) { return Circle(u, v, 0.5f, 0.5f, 0.46f); }, Shade(k, 0.75f));
         c.Fill([](float u, float v) { return Circle(u, v, 0.5f, 0.5f, 0.38f); }, k);
         c.Fill([](float u, float v) { return Box(u, v, 0.5f, 0.5f, 0.06f, 0.2f, 0.03f); }, Shade(k, 0.7f));
       }},
      {"diamond", [](Canvas& c, Rgba k) {
         c.Fill([](float u, float v) { return Polygon(u, v, {{0.2f, 0.38f}, {0.35f, 0.15f}, {0.65f, 0.15f}, {0.8f, 0.38f}, {0.5f, 0.88f}}); }, k);
         c.Fill([](float u, float v) { return Polygon(u, v, {{0.2f, 0.38f}, {0.8f, 0.38f}, {0.5f, 0.88f}}); }, Shade(k, 0.8f));
       }},
      {"wood", [](Canvas& c, Rgba k) {
         c.Fill([](float u, float v) { return Box(u, v, 0.5f, 0.35f, 0.4f, 0.12f, 0.1f); }, k);
         c.Fill([](float u, float v) { return Box(u, v, 0.5f, 0.65f, 0.4f, 0.12f, 0.1f); }, Shade(k, 0.85f));
         c.Fill([](float u, float v) { return Circle(u, v, 0.86f, 0.35f, 0.09f); }, Shade(k, 1.25f));
         c.Fill([](float u, float v) { return Circle(u, v, 0.86f, 0.65f, 0.09f); }, Shade(k, 1.25f));
       }},
      {"star", [](Canvas& c, Rgba k) {
         const auto p = StarPoints(0.5f, 0.54f, 0.46f, 0.2f, 5);
         c.Fill([p](float u, float v) { return Polygon(u, v, p); }, k);
       }},
      {"medal", [](Canvas& c, Rgba k) {
         c.Fill([](float u, float v) { return Polygon(u, v, {{0.3f, 0.05f}, {0.45f, 0.05f}, {0.55f, 0.45f}, {0.4f, 0.45f}}); }, {0.85f, 0.2f, 0.2f, 1});
         c.Fill([](float u, float v) { return Polygon(u, v, {{0.55f, 0.05f}, {0.7f, 0.05f}, {0.6f, 0.45f}, {0.45f, 0.45f}}); }, {0.2f, 0.4f, 0.85f, 1});
         c.Fill([](float u, float v) { return Circle(u, v, 0.5f, 0.65f, 0.3f); }, k);
         const auto p = StarPoints(0.5f, 0.66f, 0.2f, 0.09f, 5);
         c.Fill([p](float u, float v) { return Polygon(u, v, p); }, Shade(k, 0.75f));
       }},
      {"dot", [](Canvas& c, Rgba k) {
         c.Fill([](float u, float v) { return Circle(u, v, 0.5f, 0.5f, 0.45f); }, k);
         c.Fill([](float u, float v) { return Box(u, v, 0.5f, 0.4f, 0.06f, 0.2f, 0.04f); }, {1, 1, 1, 1});
         c.Fill([](float u, float v) { return Circle(u, v, 0.5f, 0.74f, 0.06f); }, {1, 1, 1, 1});
       }},
      {"lock", [](Canvas& c, Rgba k) {
         c.Fill([](float u, float v) { return std::abs(Circle(u, v, 0.5f, 0.38f, 0.2f)) - 0.05f; }, Shade(k, 0.8f));
         c.Fill([](float u, float v) { return Box(u, v, 0.5f, 0.66f, 0.32f, 0.24f, 0.05f); }, k);
       }},
      {"button", [](Canvas& c, Rgba k) {
         c.Fill([](float u, float v) { return Box(u, v, 0.5f, 0.5f, 0.48f, 0.46f, 0.2f); }, Shade(k, 0.7f));
         c.Fill([](float u, float v) { return Box(u, v, 0.5f, 0.46f, 0.46f, 0.4f, 0.18f); }, k);
       }},
      {"panel", [](Canvas& c, Rgba k) {
         c.Fill([](float u, float v) { return Box(u, v, 0.5f, 0.5f, 0.5f, 0.5f, 0.15f); }, Shade(k, 0.8f));
         c.Fill([](float u, float v) { return Box(u, v, 0.5f, 0.5f, 0.45f, 0.45f, 0.12f); }, k);
       }},
      {"bar", [](Canvas& c, Rgba k) {
         c.Fill([](float u, float v) { return Box(u, v, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f); }, k);
       }},
      {"clock", [](Canvas& c, Rgba k) {
         c.Fill([](float u, float v) { return Circle(u, v, 0.5f, 0.5f, 0.45f); }, k);
         c.Fill([](float u, float v) { return Circle(u, v, 0.5f, 0.5f, 0.36f); }, {1, 1, 1, 1});
         c.Fill([](float u, float v) { return Box(u, v, 0.5f, 0.36f, 0.03f, 0.15f, 0.02f); }, Shade(k, 0.5f));
         c.Fill([](float u, float v) { return Box(u, v, 0.6f, 0.5f, 0.11f, 0.03f, 0.02f); }, Shade(k, 0.5f));
       }},
      {"person", [](Canvas& c, Rgba k) {
         c.Fill([](float u, float v) { return Circle(u, v, 0.5f, 0.32f, 0.18f); }, k);
         c.Fill([](float u, float v) { return Box(u, v, 0.5f, 0.78f, 0.32f, 0.2f, 0.15f); }, k);
       }},
      {"truck", [](Canvas& c, Rgba k) {
         c.Fill([](float u, float v) { return Box(u, v, 0.42f, 0.5f, 0.34f, 0.18f, 0.04f); }, k);
         c.Fill([](float u, float v) { return Box(u, v, 0.82f, 0.56f, 0.12f, 0.12f, 0.04f); }, Shade(k, 0.8f));
         c.Fill([](float u, float v) { return Circle(u, v, 0.28f, 0.72f, 0.09f); }, {0.15f, 0.15f, 0.15f, 1});
         c.Fill([](float u, float v) { return Circle(u, v, 0.75f, 0.72f, 0.09f); }, {0.15f, 0.15f, 0.15f, 1});
       }},
  };
  return r;
}

Rgba NameColour(const std::string& name) {
  std::uint32_t h = 2166136261u;
  for (unsigned char ch : name) h = (h ^ ch) * 16777619u;
  const float hue = (h % 360) / 60.0f;
  const float x = 1 - std::abs(std::fmod(hue, 2.0f) - 1);
  Rgba c{0, 0, 0, 1};
  switch (static_cast<int>(hue)) {
    case 0: c = {1, x, 0, 1}; break;
    case 1: c = {x, 1, 0, 1}; break;
    case 2: c = {0, 1, x, 1}; break;
    case 3: c = {0, x, 1, 1}; break;
    case 4: c = {x, 0, 1, 1}; break;
    default: c = {1, 0, x, 1}; break;
  }
  return {0.35f + 0.5f * c.r, 0.35f + 0.5f * c.g, 0.35f + 0.5f * c.b, 1};
}

struct Entry {
  std::string recipe = "panel";
  Rgba colour{1, 1, 1, 1};
  bool colourSet = false;
};

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: firestation_gen_sprites <content dir> <output dir>\n");
    return 2;
  }
  const fs::path content = argv[1];
  const fs::path out = argv[2];
  fs::create_directories(out);
  std::map<std::string, Entry> sprites;

  // Names the content refers to.
  const std::regex attr(R"((?:sprite|IconName)="([^"]+)\")");
  for (const char* folder : {"ui", "building", "scenes"}) {
    if (!fs::is_directory(content / folder)) continue;
    for (auto& e : fs::recursive_directory_iterator(content / folder)) {
      if (!e.is_regular_file()) continue;
      const std::string text = ReadFile(e.path());
      for (std::sregex_iterator it(text.begin(), text.end(), attr), end; it != end; ++it)
        sprites.emplace((*it)[1].str(), Entry{});
    }
  }
  // The manifest: names with a recipe and colour.
  std::istringstream manifest(ReadFile(content / "sprites" / "sprites.txt"));
  std::string line;
  while (std::getline(manifest, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string name, recipe;
    // Names may contain spaces ("zs 1"): a name is written with '_' for a space
    // after a leading '"' ... keep it simple: "name|recipe|r g b".
    std::getline(words, name, '|');
    std::getline(words, recipe, '|');
    Entry e;
    e.recipe = recipe.empty() ? "panel" : recipe;
    float r, g, b;
    if (words >> r >> g >> b) {
      e.colour = {r, g, b, 1};
      e.colourSet = true;
    }
    if (!name.empty()) sprites[name] = e;
  }

  for (auto& [name, e] : sprites) {
    auto it = Recipes().find(e.recipe);
    if (it == Recipes().end()) {
      std::fprintf(stderr, "unknown sprite recipe '%s' for %s\n", e.recipe.c_str(), name.c_str());
      return 1;
    }
    const bool icon = e.recipe != "panel" && e.recipe != "bar" && e.recipe != "button";
    Canvas c(icon ? 96 : 64, icon ? 96 : 64);
    it->second(c, e.colourSet ? e.colour : NameColour(name));
    if (!WritePng(out / (name + ".png"), c)) {
      std::fprintf(stderr, "cannot write %s\n", name.c_str());
      return 1;
    }
  }
  return 0;
}

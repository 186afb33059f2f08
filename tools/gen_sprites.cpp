// Draws the game's sprites at build time as PNG files. Pictures come from
// the open icon set (Fluent Emoji Flat, installed by npm in tools/icons):
// content/sprites/icons.txt names the icon for a sprite, and the icon's SVG
// is rasterised with rsvg-convert at the size it is shown, optionally on a
// round coloured plate. Every other sprite, and every icon sprite when the
// set or rsvg-convert is missing, is drawn from simple shapes (coin, diamond,
// wood, star, medal, red dot, lock, buttons, panels): the names come from
// content/sprites/sprites.txt ("name|recipe|r g b") and from every
// sprite="..." / IconName="..." attribute in the content; a name without a
// recipe gets a tinted panel.
// Usage: firestation_gen_sprites <content dir> <output dir> [icons.json [rsvg-convert]]
#include <spawn.h>
#include <sys/wait.h>
#include <zlib.h>

#include <nlohmann/json.hpp>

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

// Gathers sprite names into one ordered map, then writes one PNG per name. The names come from
// three sources whose order matters: attributes found in the content get default entries, manifest
// lines overwrite them, and the icon table only adds names still absent. For each name, main first
// tries the icon route, where IconSet builds an SVG text and Rasterise turns it into a PNG in a
// child process. If that route is off or fails, a recipe paints layered shapes on a Canvas, and
// WritePng encodes the pixels. The distance functions work in coordinates from 0 to 1, so a recipe
// does not depend on the canvas size.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// Channels run from 0 to 1 and are not premultiplied by alpha. Shade may push a channel above 1;
// the value is clamped only when Canvas::Rows turns it into bytes.
struct Rgba {
  float r, g, b, a;
};

// A picture held row by row from the top, so pixel (x, y) is at y * w + x. It starts fully
// transparent, and each Fill paints over what is already there, so later shapes cover earlier
// ones.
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
        // The half-pixel offset samples at the pixel's centre, which keeps shapes symmetrical on
        // the canvas.
        const float u = (x + 0.5f) / w_, v = (y + 0.5f) / h_;
        // The width alone turns the normalised distance into pixels, so edges are equally soft in
        // both directions only on a square canvas, which is the only kind main creates.
        const float d = sdf(u, v) * w_;
        // This gives a one-pixel soft edge: a centre exactly on the outline (d = 0) is half
        // covered, one at d = -0.5 or deeper is fully covered, and one at d = 0.5 or beyond is
        // untouched.
        const float cover = std::clamp(0.5f - d, 0.0f, 1.0f) * c.a;
        if (cover <= 0) continue;
        Rgba& p = px_[static_cast<std::size_t>(y * w_ + x)];
        // Source-over blending. Since colours are stored without premultiplied alpha, the weighted
        // sum has to be divided by the new alpha. For example, cover 0.5 on an empty pixel gives
        // alpha 0.5 and the unchanged paint colour, not a darkened one.
        const float a = cover + p.a * (1 - cover);
        if (a <= 0) continue;
        p.r = (c.r * cover + p.r * p.a * (1 - cover)) / a;
        p.g = (c.g * cover + p.g * p.a * (1 - cover)) / a;
        p.b = (c.b * cover + p.b * p.a * (1 - cover)) / a;
        p.a = a;
      }
  }
  // Returns the pixels in the layout PNG compresses: each row is one filter byte followed by four
  // bytes per pixel. A 96 by 96 canvas gives 96 * (96 * 4 + 1) = 36960 bytes.
  std::vector<std::uint8_t> Rows() const {
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(h_ * (w_ * 4 + 1)));
    for (int y = 0; y < h_; ++y) {
      // Filter type 0 means the row's bytes are stored as they are. Without this byte a decoder
      // would read every row shifted.
      out.push_back(0);
      for (int x = 0; x < w_; ++x) {
        const Rgba& p = px_[static_cast<std::size_t>(y * w_ + x)];
        // Adding 0.5 before the cast rounds to the nearest byte, so 0.5 becomes 128. The clamp
        // must come first, because shaded colours can exceed 1.
        for (float c : {p.r, p.g, p.b, p.a}) out.push_back(static_cast<std::uint8_t>(std::clamp(c, 0.0f, 1.0f) * 255 + 0.5f));
      }
    }
    return out;
  }

 private:
  int w_, h_;
  std::vector<Rgba> px_;
};

// PNG stores its integers with the most significant byte first, so the shift starts at the top
// byte: 96 is appended as 0, 0, 0, 96.
void Be32(std::vector<std::uint8_t>& v, std::uint32_t x) {
  for (int i = 3; i >= 0; --i) v.push_back(static_cast<std::uint8_t>((x >> (8 * i)) & 0xFF));
}

// Appends one PNG chunk: length, type, data, checksum. The length counts the data alone, while the
// checksum covers type and data together, which is why the two are joined in body first. The type
// must have at least four characters, as exactly four are read.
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
  // The three zeros after depth and colour type select the standard compression, the standard
  // filter set and no interlacing. They have to agree with what Canvas::Rows produces.
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
  Chunk(png, "IHDR", ihdr);
  const auto raw = c.Rows();
  // compressBound gives the worst-case size for the buffer. compress2 then overwrites size with
  // the real length, and z must be cut to it before Chunk, which takes the chunk length from the
  // vector.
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
// A rounded rectangle, where hw and hh are half the outer width and height. The corner radius is
// taken off the box first and added back through the distance, so rounding does not enlarge the
// shape: at u = cx + hw on the middle line the result is 0. Keep round no larger than hw or hh.
float Box(float u, float v, float cx, float cy, float hw, float hh, float round) {
  const float dx = std::abs(u - cx) - hw + round, dy = std::abs(v - cy) - hh + round;
  return std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f)) + std::min(std::max(dx, dy), 0.0f) - round;
}
// Works for concave outlines such as the star, and the last point is joined to the first.
// Neighbouring points must differ, because the projection divides by the squared edge length.
float Polygon(float u, float v, const std::vector<std::array<float, 2>>& pts) {
  // Distance to the outline, negative inside (even-odd).
  float d = 1e9f;
  bool inside = false;
  for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    const auto& a = pts[i];
    const auto& b = pts[j];
    const float ex = b[0] - a[0], ey = b[1] - a[1];
    const float wx = u - a[0], wy = v - a[1];
    // Position of the nearest point along the edge, from 0 at a to 1 at b. The clamp keeps it on
    // the segment, so beyond an end the distance is measured to the corner.
    const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
    d = std::min(d, std::hypot(wx - ex * t, wy - ey * t));
    // Casts a ray towards larger u and flips the state at each edge it crosses. The first test
    // holds only if the edge's ends lie on different sides of v, so a horizontal edge never
    // reaches the division by its zero height.
    if (((a[1] > v) != (b[1] > v)) && (u < (b[0] - a[0]) * (v - a[1]) / (b[1] - a[1]) + a[0])) inside = !inside;
  }
  return inside ? -d : d;
}
// Gives 2 * n points alternating between the outer radius r1 and the inner radius r2. The first
// angle is minus a quarter turn, and v grows downwards, so the first tip points up. With n = 5 the
// points are 36 degrees apart.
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

// Maps the recipe names usable in the manifest to their painters; the table is built once, on the
// first call. Each painter works from back to front, so the order of its Fill calls is part of the
// picture. The colour passed in is the sprite's main colour, and most details are shades of it.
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
         // The ribbons have fixed colours and reach down to v = 0.45. The disc starts at 0.35 and
         // is painted after them, so it hides their lower ends.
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
         // Taking the absolute distance to a circle and subtracting 0.05 turns the disc into a
         // ring, here between radii 0.15 and 0.25. The body painted next covers the ring's lower
         // part, leaving a shackle.
         c.Fill([](float u, float v) { return std::abs(Circle(u, v, 0.5f, 0.38f, 0.2f)) - 0.05f; }, Shade(k, 0.8f));
         c.Fill([](float u, float v) { return Box(u, v, 0.5f, 0.66f, 0.32f, 0.24f, 0.05f); }, k);
       }},
      {"button", [](Canvas& c, Rgba k) {
         // The dark base shows as a lip around the face. The face ends at v = 0.86 and the base at
         // 0.96, against 0.06 and 0.04 at the top, so the lip is thicker below and the button
         // looks raised.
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

// Derives a stable colour from the name, so a sprite without a set colour looks the same on every
// build. The hash picks a hue, and the last line squeezes the channels into 0.35 to 0.85. For
// example, a remainder of 90 gives hue 1.5 and x = 0.5, hence (0.5, 1, 0), which ends as (0.6,
// 0.85, 0.35).
Rgba NameColour(const std::string& name) {
  std::uint32_t h = 2166136261u;
  // Reading the characters as unsigned keeps bytes above 127 from being sign-extended, so the hash
  // does not depend on whether char is signed.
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

// How to draw a sprite from shapes. While colourSet is false, main ignores colour and uses
// NameColour instead.
struct Entry {
  std::string recipe = "panel";
  Rgba colour{1, 1, 1, 1};
  bool colourSet = false;
};

// A file that cannot be opened yields empty text, so a missing manifest or icon table simply
// contributes no rows.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}


// --- icons of the open set ------------------------------------------------------

struct IconRow {
  // The name looked up in the icon set, which may be an alias there; the sprite's own name is the
  // key of the map holding this row.
  std::string icon;
  int size = 128;
  bool plate = false;
  Rgba plateColour{1, 1, 1, 1};
};

// Strips a carriage return at the end as well, so tables with Windows line endings parse the same
// way.
std::string Trim(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  return s.substr(i);
}

// "sprite|icon|size|r g b": size and plate colour are optional.
std::map<std::string, IconRow> ReadIconTable(const std::string& text) {
  std::map<std::string, IconRow> rows;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counted before blank lines and comments are skipped, so the number in the message matches
    // the line in the file.
    ++number;
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells;
    std::istringstream cellStream(line);
    for (std::string cell; std::getline(cellStream, cell, '|');) cells.push_back(Trim(cell));
    if (cells.size() < 2 || cells[0].empty() || cells[1].empty()) {
      std::fprintf(stderr, "icons.txt line %d: expected sprite|icon[|size[|r g b]]\n", number);
      continue;
    }
    IconRow row;
    row.icon = cells[1];
    // Text that is not a number reads as 0 and so becomes 8, the lower limit. An empty cell keeps
    // the default of 128.
    if (cells.size() > 2 && !cells[2].empty()) row.size = std::clamp(std::atoi(cells[2].c_str()), 8, 1024);
    if (cells.size() > 3 && !cells[3].empty()) {
      std::istringstream rgb(cells[3]);
      float r, g, b;
      // The plate appears only if all three channels can be read; otherwise the icon is drawn
      // without one.
      if (rgb >> r >> g >> b) {
        row.plate = true;
        row.plateColour = {r, g, b, 1};
      }
    }
    // If a sprite is listed twice, the later row wins.
    rows[cells[0]] = row;
  }
  return rows;
}

// Holds the parsed icon collection. Svg and Find may be called only after Load has returned true,
// since Find indexes "icons" on a const object without checking that the key is there.
class IconSet {
 public:
  bool Load(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    try {
      json_ = nlohmann::json::parse(in);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "icon set %s is unreadable: %s\n", path.string().c_str(), e.what());
      return false;
    }
    return json_.contains("icons");
  }
  // The icon as a whole SVG document, drawn at `size` pixels; empty when the
  // set has no such icon.
  std::string Svg(const std::string& name, const IconRow& row) const {
    // "none": the plate alone, for a button whose picture is a child.
    static const nlohmann::json kPlateOnly = {{"body", ""}};
    // The name "none" is special only when the row has a plate; without one it is looked up like
    // any other name.
    const nlohmann::json* icon = name == "none" && row.plate ? &kPlateOnly : Find(name, 0);
    if (!icon || !icon->contains("body")) return {};
    // The icon's own number wins, then the one at the top level of the set, then the fallback. An
    // icon without its own width therefore takes the width shared by the set.
    auto num = [&](const char* key, double fallback) {
      if (icon->contains(key) && (*icon)[key].is_number()) return (*icon)[key].get<double>();
      if (json_.contains(key) && json_[key].is_number()) return json_[key].get<double>();
      return fallback;
    };
    const double w = num("width", 16), h = num("height", 16), left = num("left", 0), top = num("top", 0);
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\""
        << row.size << "\" height=\"" << row.size << "\" viewBox=\"" << left << ' ' << top << ' ' << w << ' ' << h
        << "\">";
    if (row.plate) {
      auto channel = [](float c, float f) { return static_cast<int>(std::clamp(c * f, 0.0f, 1.0f) * 255 + 0.5f); };
      const Rgba& c = row.plateColour;
      // The plate is a dark rim with a lighter face shifted slightly up. For a 32 by 32 view box
      // from 0, the rim has radius 15.52 around y = 16 and the face 14.08 around y = 15.36, so the
      // rim shows 0.8 at the top and 2.08 at the foot.
      const double cx = left + w / 2, cy = top + h / 2, r = std::min(w, h) / 2;
      svg << "<circle cx=\"" << cx << "\" cy=\"" << cy << "\" r=\"" << r * 0.97 << "\" fill=\"rgb(" << channel(c.r, 0.7f)
          << ',' << channel(c.g, 0.7f) << ',' << channel(c.b, 0.7f) << ")\"/>";
      svg << "<circle cx=\"" << cx << "\" cy=\"" << cy - r * 0.04 << "\" r=\"" << r * 0.88 << "\" fill=\"rgb("
          << channel(c.r, 1) << ',' << channel(c.g, 1) << ',' << channel(c.b, 1) << ")\"/>";
      // The icon sits inside the plate, a little high: the label covers the foot.
      svg << "<g transform=\"translate(" << cx << ' ' << cy - r * 0.1 << ") scale(0.62) translate(" << -cx << ' '
          << -cy << ")\">" << (*icon)["body"].get<std::string>() << "</g>";
    } else {
      svg << (*icon)["body"].get<std::string>();
    }
    svg << "</svg>";
    return svg.str();
  }

 private:
  // Looks for a real icon first, then follows aliases to their parent. The depth limit allows five
  // alias steps and also ends a loop of aliases that point at each other. The returned pointer
  // refers into json_, so it lasts only while that is unchanged.
  const nlohmann::json* Find(const std::string& name, int depth) const {
    const auto& icons = json_["icons"];
    if (auto it = icons.find(name); it != icons.end()) return &*it;
    if (depth > 4 || !json_.contains("aliases")) return nullptr;
    const auto& aliases = json_["aliases"];
    if (auto it = aliases.find(name); it != aliases.end() && it->contains("parent"))
      return Find((*it)["parent"].get<std::string>(), depth + 1);
    return nullptr;
  }
  nlohmann::json json_;
};

// Runs rsvg-convert directly, without a shell: no name reaches a command line.
bool Rasterise(const std::string& rsvg, const fs::path& svg, const fs::path& png, int size) {
  const std::string w = std::to_string(size);
  const std::string in = svg.string(), out = png.string();
  // argv holds pointers into these strings, so args must stay alive and unmodified until the
  // process has been spawned. The null pointer at the end marks the end of the list for
  // posix_spawn.
  std::vector<std::string> args = {rsvg, "-w", w, "-h", w, "-f", "png", "-o", out, in};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn does not search PATH, so rsvg has to be a usable path, not just a program name.
  // The child inherits this process's environment.
  if (posix_spawn(&pid, rsvg.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  // Waits for the child to finish, so icons are converted one at a time and the PNG can be checked
  // straight away.
  if (waitpid(pid, &status, 0) != pid) return false;
  // A zero exit status is not enough: the picture must also exist and have content, otherwise the
  // caller falls back to shapes.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 && fs::exists(png) && fs::file_size(png) > 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 5) {
    std::fprintf(stderr, "usage: firestation_gen_sprites <content dir> <output dir> [icons.json [rsvg-convert]]\n");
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
      // Capture group 1 is the text between the quotes. Since emplace keeps an existing entry, a
      // name used in many places is stored once.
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
    std::getline(words, name, '|');
    std::getline(words, recipe, '|');
    Entry e;
    e.recipe = recipe.empty() ? "panel" : recipe;
    float r, g, b;
    // The two getline calls have consumed the name and recipe, so only the colour is left in the
    // stream. With fewer than three numbers the read fails and the colour stays unset.
    if (words >> r >> g >> b) {
      e.colour = {r, g, b, 1};
      e.colourSet = true;
    }
    // Assignment, unlike emplace, replaces the default entry the content scan may have made; a
    // repeated name takes its last line.
    if (!name.empty()) sprites[name] = e;
  }
  const std::map<std::string, IconRow> icons = ReadIconTable(ReadFile(content / "sprites" / "icons.txt"));
  // Adds sprites that only the icon table names. Those already known keep their manifest recipe
  // and colour, which serve as the fallback if the icon cannot be drawn.
  for (const auto& [name, row] : icons) sprites.emplace(name, Entry{});

  // The icon set, when it and the rasteriser are installed.
  IconSet set;
  const std::string rsvg = argc > 4 ? argv[4] : "";
  // The checks run from left to right, so argv[3] is read only if it was given, and the set is
  // parsed only once the rasteriser is known to exist.
  bool useSet = argc > 3 && !rsvg.empty() && fs::exists(rsvg) && set.Load(argv[3]);
  if (!useSet && !icons.empty())
    std::fprintf(stderr, "note: the icon set or rsvg-convert is not installed; drawing every sprite from shapes\n");
  const fs::path scratch = out / ".svg";
  if (useSet) fs::create_directories(scratch);
  int fromSet = 0;

  for (auto& [name, e] : sprites) {
    if (auto icon = icons.find(name); useSet && icon != icons.end()) {
      const std::string svg = set.Svg(icon->second.icon, icon->second);
      if (svg.empty()) {
        std::fprintf(stderr, "note: the icon set has no icon '%s' for %s; drawing it from shapes\n",
                     icon->second.icon.c_str(), name.c_str());
      } else {
        const fs::path svgPath = scratch / (std::to_string(fromSet) + ".svg");
        {
          std::ofstream f(svgPath, std::ios::binary | std::ios::trunc);
          f << svg;
        }
        if (Rasterise(rsvg, svgPath, out / (name + ".png"), icon->second.size)) {
          // Counts successes only, so after a failed conversion the next icon reuses the same
          // scratch file name. The continue skips the shape drawing, which would overwrite the
          // finished PNG.
          ++fromSet;
          continue;
        }
        std::fprintf(stderr, "note: rsvg-convert failed on icon '%s' for %s; drawing it from shapes\n",
                     icon->second.icon.c_str(), name.c_str());
        // One bad icon does not switch the set off. Only if the program itself has disappeared do
        // the remaining sprites go straight to shapes.
        useSet = fs::exists(rsvg);
      }
    }
    auto it = Recipes().find(e.recipe);
    // An unknown recipe stops the build. The check is reached only for sprites drawn from shapes,
    // because those drawn from the icon set have already moved on.
    if (it == Recipes().end()) {
      std::fprintf(stderr, "unknown sprite recipe '%s' for %s\n", e.recipe.c_str(), name.c_str());
      return 1;
    }
    // Pictorial recipes get 96 pixels a side for their finer detail; the plain panel, bar and
    // button get 64.
    const bool icon = e.recipe != "panel" && e.recipe != "bar" && e.recipe != "button";
    Canvas c(icon ? 96 : 64, icon ? 96 : 64);
    it->second(c, e.colourSet ? e.colour : NameColour(name));
    if (!WritePng(out / (name + ".png"), c)) {
      std::fprintf(stderr, "cannot write %s\n", name.c_str());
      return 1;
    }
  }
  // The error code overload does not throw for file system errors, so a scratch folder that is
  // absent or cannot be removed does not fail a finished run.
  std::error_code ignored;
  fs::remove_all(scratch, ignored);
  return 0;
}

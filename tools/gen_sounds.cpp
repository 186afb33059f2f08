// Makes the game's sound clips at build time: short synthesised WAV files
// (16-bit mono PCM, 22050 Hz), one per recipe below. Nothing is taken from
// elsewhere.
// Usage: firestation_gen_sounds <output dir>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

struct Note {
  double freq;     // Hz at the start
  double freqEnd;  // Hz at the end (a glide)
  double seconds;
  double volume;
};

struct Recipe {
  std::string name;
  std::vector<Note> notes;
  bool square = false;
};

// Clip names are "snd_<sound id>".
const std::vector<Recipe> kRecipes = {
    {"snd_1000", {{880, 1320, 0.06, 0.5}}},                                       // click
    {"snd_1001", {{660, 660, 0.08, 0.5}, {990, 990, 0.12, 0.5}}},                  // coins credited
    {"snd_1002", {{262, 262, 0.5, 0.25}, {330, 330, 0.5, 0.25}, {392, 392, 0.5, 0.25},
                  {330, 330, 0.5, 0.25}, {294, 294, 0.5, 0.25}, {349, 349, 0.5, 0.25},
                  {440, 440, 0.5, 0.25}, {392, 392, 1.0, 0.25}}},                   // background music
    {"snd_1003", {{523, 523, 0.1, 0.5}, {659, 659, 0.1, 0.5}, {784, 784, 0.2, 0.5}}},  // level up
    {"snd_1004", {{700, 950, 0.35, 0.35}, {950, 700, 0.35, 0.35}}, true},          // fire-truck siren
    {"snd_1005", {{1200, 1800, 0.15, 0.4}}},                                       // star / reward
    {"snd_1006", {{300, 200, 0.2, 0.5}}},                                          // refusal
};

void WriteLe(std::ofstream& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

bool WriteWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  WriteLe(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  WriteLe(out, 16, 4);
  WriteLe(out, 1, 2);  // PCM
  WriteLe(out, 1, 2);  // mono
  WriteLe(out, kRate, 4);
  WriteLe(out, kRate * 2, 4);
  WriteLe(out, 2, 2);
  WriteLe(out, 16, 2);
  out.write("data", 4);
  WriteLe(out, dataBytes, 4);
  for (auto s : samples) WriteLe(out, static_cast<std::uint16_t>(s), 2);
  return static_cast<bool>(out);
}

std::vector<std::int16_t> Synthesise(const Recipe& r) {
  std::vector<std::int16_t> samples;
  double phase = 0;
  for (const Note& n : r.notes) {
    const int count = static_cast<int>(n.seconds * kRate);
    for (int i = 0; i < count; ++i) {
      const double t = static_cast<double>(i) / count;
      const double f = n.freq + (n.freqEnd - n.freq) * t;
      phase += 2 * kPi * f / kRate;
      double v = r.square ? (std::sin(phase) >= 0 ? 1.0 : -1.0) * 0.6 : std::sin(phase);
      // Short attack and release so notes do not click.
      const double env = std::min({1.0, t * 40.0, (1.0 - t) * 20.0});
      samples.push_back(static_cast<std::int16_t>(v * env * n.volume * 32000.0));
    }
  }
  return samples;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: firestation_gen_sounds <output dir>\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  for (const Recipe& r : kRecipes) {
    if (!WriteWav(dir / (r.name + ".wav"), Synthesise(r))) {
      std::fprintf(stderr, "cannot write %s\n", r.name.c_str());
      return 1;
    }
  }
  return 0;
}

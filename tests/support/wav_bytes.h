// WAV files for audio tests: silent 16-bit PCM of a given length, and the
// RIFF pieces to build damaged ones.
#pragma once

#include <cstdint>
#include <string>

namespace wav {

inline std::string Le(std::uint32_t v, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return out;
}

inline std::string Chunk(const std::string& id, const std::string& body) {
  std::string out = id + Le(static_cast<std::uint32_t>(body.size()), 4) + body;
  if (body.size() % 2) out.push_back('\0');
  return out;
}

inline std::string Format(std::uint32_t rate, std::uint32_t channels) {
  return Chunk("fmt ", Le(1, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * channels * 2, 4) +
                           Le(channels * 2, 2) + Le(16, 2));
}

inline std::string Riff(const std::string& chunks) {
  return "RIFF" + Le(static_cast<std::uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

inline std::string Silence(double seconds, std::uint32_t rate = 22050, std::uint32_t channels = 1) {
  const auto bytes = static_cast<std::size_t>(seconds * rate + 0.5) * channels * 2;
  return Riff(Format(rate, channels) + Chunk("data", std::string(bytes, '\0')));
}

}  // namespace wav

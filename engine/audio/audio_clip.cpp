/*
 * Turns WAV bytes into a shared clip by walking the chunk headers, without decoding any samples.
 * LoadAudioClip fetches the bytes from a bundle and hands them to MakeWavClip, which takes the
 * length from the header and keeps the whole file in the clip.
 */
#include "engine/audio/audio_clip.h"

#include <cstdint>
#include <string_view>

#include "engine/assets/asset_bundle.h"
#include "engine/log/log.h"

namespace engine {
namespace {

// Reads a little-endian number of up to 4 bytes, from the highest down: 0x44, 0xAC, 0, 0 gives
// 44100. It checks no range, so the caller must know that the bytes are there.
std::uint32_t Le(std::string_view b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
  return v;
}

struct WavInfo {
  std::uint32_t byteRate = 0;
  std::uint32_t dataBytes = 0;
};

// Walks the RIFF chunks up to the data chunk. Empty on success, else why not.
std::string ReadWavHeader(std::string_view b, WavInfo& info) {
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return "not a RIFF/WAVE file";
  bool haveFormat = false;
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::string_view id = b.substr(at, 4);
    const std::uint64_t size = Le(b, at + 4, 4);
    const std::size_t body = at + 8;
    // The loop condition keeps body within the file, so the subtraction cannot wrap.
    if (size > b.size() - body) return "chunk \"" + std::string(id) + "\" runs past the end of the file";
    if (id == "fmt ") {
      // The reads below reach 12 bytes into the chunk, which this minimum covers.
      if (size < 16) return "format chunk too short";
      const std::uint32_t channels = Le(b, body + 2, 2);
      const std::uint32_t sampleRate = Le(b, body + 4, 4);
      info.byteRate = Le(b, body + 8, 4);
      // A zero byte rate would make MakeWavClip divide by zero.
      if (channels == 0 || sampleRate == 0 || info.byteRate == 0) return "format chunk has a zero channel count, rate or byte rate";
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) return "data chunk before the format chunk";
      info.dataBytes = static_cast<std::uint32_t>(size);
      if (info.dataBytes == 0) return "no samples";
      return {};
    }
    // Chunks are padded to an even size.
    at = body + static_cast<std::size_t>(size) + (size & 1);
  }
  return haveFormat ? "no data chunk" : "no format chunk";
}

}  // namespace

std::shared_ptr<const AudioClip> MakeWavClip(std::string name, std::string bytes, std::string* error) {
  WavInfo info;
  std::string why = ReadWavHeader(bytes, info);
  if (!why.empty()) {
    if (error) *error = std::move(why);
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  // For example, 88200 data bytes at 176400 bytes per second last 0.5 seconds.
  clip->length = static_cast<float>(static_cast<double>(info.dataBytes) / info.byteRate);
  clip->bytes = std::move(bytes);
  return clip;
}

std::shared_ptr<const AudioClip> LoadAudioClip(const AssetBundle& bundle, const std::string& name) {
  auto bytes = bundle.LoadBytes(name + ".wav");
  // Lets callers pass the full name too: "beep.wav" misses as "beep.wav.wav" and is found here.
  if (!bytes) bytes = bundle.LoadBytes(name);
  if (!bytes) return nullptr;
  std::string why;
  auto clip = MakeWavClip(name, std::move(*bytes), &why);
  if (!clip) Log::Error("audio clip \"" + name + "\" in " + bundle.name() + " is not a playable WAV file: " + why);
  return clip;
}

}  // namespace engine

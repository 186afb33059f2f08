// engine/audio: a sound clip, the bytes of a WAV file and its length.
//
// The length comes from the header (data size / byte rate), so it is known
// without decoding, headless too. A clip is made once and shared read-only
// by the sources that play it.
//
//   auto clip = engine::LoadAudioClip(*bundle, "snd_1000");   // nullptr on a miss
//   std::string why;
//   auto c = engine::MakeWavClip("beep", bytes, &why);         // nullptr: `why` says
//
// A damaged file (not RIFF/WAVE, no format or data chunk, a chunk running
// past the end, no samples) is refused; LoadAudioClip logs it as an error.
#pragma once

#include <memory>
#include <string>

namespace engine {

class AssetBundle;

struct AudioClip {
  std::string name;
  std::string bytes;    // the whole WAV file
  float length = 0.0f;  // seconds
};

// nullptr, with the reason in `error` when given, for bytes that are not a
// playable WAV file.
std::shared_ptr<const AudioClip> MakeWavClip(std::string name, std::string bytes, std::string* error = nullptr);

// The clip asset `name` of a bundle ("name.wav", else the entry the bundle
// finds by that name), made fresh on every call. nullptr when the bundle has
// no such asset (silently) or it is not a WAV file (logged as an error).
std::shared_ptr<const AudioClip> LoadAudioClip(const AssetBundle& bundle, const std::string& name);

}  // namespace engine

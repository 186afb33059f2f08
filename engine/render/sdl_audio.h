// engine/render: sound in the window, through SDL2_mixer.
//
//   engine::render::SdlAudio sound;   // after the window opened, for its life
//
// While it lives, sources play through the mixer: each voice decodes its
// clip's WAV bytes (Mix_LoadWAV_RW) and plays it on a mixer channel, looping
// or once, at the source's volume (0 when muted). When no sound device
// opens, it logs one warning and the silent backend stays. Its end installs
// the silent backend again; the device closes once the last voice is gone.
#pragma once

namespace engine::render {

class SdlAudio {
 public:
  SdlAudio();
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool active() const { return active_; }

 private:
  bool active_ = false;
};

}  // namespace engine::render

// engine/audio: the seam between sources and whatever makes the sound.
//
// A source asks the installed backend for a voice each time it starts a
// clip and owns that voice; destroying the voice ends its sound. The silent
// backend (the default, headless) plays nothing and times each voice by the
// clip's length in real seconds; the window installs the SDL2_mixer one.
//
//   engine::InstallAudioBackend(std::move(mixer));   // window opened
//   engine::InstallAudioBackend(nullptr);            // back to silent
//
// Installing hands over: every source sounding (or paused) on the old
// backend starts its clip again from the beginning on the new one, before
// the old backend goes. Main thread only.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioVoice {
 public:
  virtual ~AudioVoice() = default;
  // Started, not paused and not at the end of a non-looping clip.
  virtual bool IsPlaying() const = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  virtual void SetVolume(float volume, bool mute) = 0;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts `clip` from its beginning; nullptr when it cannot (logged).
  virtual std::unique_ptr<AudioVoice> Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume,
                                           bool mute) = 0;
};

// The installed backend; the silent one until another is installed.
AudioBackend& GetAudioBackend();
// nullptr installs the silent backend.
void InstallAudioBackend(std::unique_ptr<AudioBackend> backend);

}  // namespace engine

// engine/audio: a sound source on a scene object.
//
// A source plays one clip (a named asset, its bytes handed in by the game);
// the backend (SDL2_mixer in the window, silent headless) does the sound.
// Headless, a clip plays for its length in real seconds, a looping clip
// until stopped.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/templates/component_registry.h"

namespace engine {

struct AudioClip {
  std::string name;
  std::string bytes;   // the encoded file (WAV)
  float length = 0.0f; // seconds
};

class AudioSource : public Component, public Configurable {
 public:
  std::shared_ptr<const AudioClip> clip;
  bool loop = false;
  bool mute = false;
  float volume = 1.0f;

  void Play();
  void Stop();
  bool isPlaying() const;

  void Configure(const ComponentSpec& spec) override;
  void OnDestroy() override;

 private:
  bool playing_ = false;
  double startedAt_ = 0;
};

}  // namespace engine

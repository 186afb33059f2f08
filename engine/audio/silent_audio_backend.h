// engine/audio: the backend without sound, used headless and whenever no
// sound device opens. A voice plays for its clip's length in real seconds
// (engine::Time::unscaledTime), a looping one until it is destroyed; a pause
// holds the position.
#pragma once

#include "engine/audio/audio_backend.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
 public:
  std::unique_ptr<AudioVoice> Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume,
                                   bool mute) override;
};

}  // namespace engine

#include "engine/audio/audio_source.h"

#include "engine/templates/property_parse.h"
#include "engine/time/time.h"

namespace engine {

void AudioSource::Play() {
  playing_ = clip != nullptr;
  startedAt_ = Time::unscaledTime();
}

void AudioSource::Stop() { playing_ = false; }

bool AudioSource::isPlaying() const {
  if (!playing_ || !clip) return false;
  if (loop) return true;
  return Time::unscaledTime() - startedAt_ < clip->length;
}

void AudioSource::Configure(const ComponentSpec& spec) {
  loop = props::Bool(spec.properties, "loop", loop);
  mute = props::Bool(spec.properties, "mute", mute);
  volume = props::Float(spec.properties, "volume", volume);
}

void AudioSource::OnDestroy() { playing_ = false; }

}  // namespace engine

/*
 * Drives one voice of the installed backend through the stopped, playing and paused states. The
 * state records what was last asked for, while the voice knows whether the sound has ended, so
 * isPlaying needs both.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/properties/property_parse.h"

namespace engine {

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  if (voice_) voice_->SetVolume(volume_, mute_);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (voice_) voice_->SetVolume(volume_, mute_);
}

void AudioSource::Play() {
  // Resuming keeps the voice and its old loop flag; a changed loop setting waits for the next
  // fresh start.
  if (state_ == State::Paused && voice_) {
    voice_->Resume();
    state_ = State::Playing;
    return;
  }
  Stop();
  if (!clip_) return;
  playingLoop_ = loop_;
  // The backend may give no voice; the state is then Playing, but isPlaying answers false.
  voice_ = GetAudioBackend().Play(clip_, playingLoop_, volume_, mute_);
  state_ = State::Playing;
}

void AudioSource::Pause() {
  if (!isPlaying()) return;
  voice_->Pause();
  state_ = State::Paused;
}

void AudioSource::Stop() {
  voice_.reset();
  state_ = State::Stopped;
}

bool AudioSource::isPlaying() const { return state_ == State::Playing && voice_ && voice_->IsPlaying(); }

void AudioSource::HandOverVoice() {
  // Both answers are taken before the reset, since they depend on the old voice.
  const bool paused = state_ == State::Paused && voice_;
  const bool sounding = isPlaying();
  voice_.reset();
  if (!sounding && !paused) {
    state_ = State::Stopped;
    return;
  }
  voice_ = GetAudioBackend().Play(clip_, playingLoop_, volume_, mute_);
  if (paused && voice_) voice_->Pause();
}

void AudioSource::Configure(const ComponentDesc& spec) {
  // Going through the setters clamps the volume and applies mute and volume to a voice under way.
  SetLoop(props::Bool(spec.properties, "loop", loop_));
  SetMute(props::Bool(spec.properties, "mute", mute_));
  SetVolume(props::Float(spec.properties, "volume", volume_));
}

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine

// engine/audio: a sound source on a scene object.
//
// A source plays one clip at a time through the installed backend
// (audio_backend.h): silent headless, SDL2_mixer in the window. Headless a
// clip plays for its length in real seconds, a looping clip until stopped.
//
//   auto* s = obj->AddComponent<engine::AudioSource>();
//   s->SetClip(engine::LoadAudioClip(*bundle, "snd_1000"));
//   s->SetLoop(false);
//   s->Play();                      // from the beginning, or resumes a pause
//   if (s->isPlaying()) ...
//   engine::AudioSourceRef ref = s->ref();   // null once the source is gone
//
// Rules: mute and volume (clamped to 0..1) apply at once, also to a sound
// under way; loop is taken when the clip starts. A muted source still plays.
// Changing the clip stops the source. Main thread only.
#pragma once

#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/properties/configurable.h"
#include "engine/scene/component.h"

namespace engine {

class AudioSource;

// A reference to a source that reads as null once the source is destroyed
// (its object destroyed, or the world reset): never dangling.
class AudioSourceRef {
 public:
  AudioSourceRef() = default;
  AudioSource* Get() const { return alive_.expired() ? nullptr : source_; }

 private:
  friend class AudioSource;
  AudioSourceRef(AudioSource* source, std::weak_ptr<const bool> alive) : source_(source), alive_(std::move(alive)) {}
  AudioSource* source_ = nullptr;
  std::weak_ptr<const bool> alive_;
};

class AudioSource : public Component, public Configurable {
 public:
  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<const AudioClip> clip);
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  float volume() const { return volume_; }
  void SetVolume(float volume);

  void Play();
  void Pause();
  void Stop();
  bool isPlaying() const;

  AudioSourceRef ref() { return AudioSourceRef(this, alive_); }

  void Configure(const ComponentDesc& spec) override;
  void OnDestroy() override;

 private:
  friend void InstallAudioBackend(std::unique_ptr<AudioBackend> backend);
  // Starts the clip again on the current backend when it was sounding or
  // paused on the one being replaced.
  void HandOverVoice();

  enum class State { Stopped, Playing, Paused };

  std::shared_ptr<const AudioClip> clip_;
  bool loop_ = false;
  bool mute_ = false;
  float volume_ = 1.0f;
  State state_ = State::Stopped;
  bool playingLoop_ = false;  // the loop flag the current clip started with
  std::unique_ptr<AudioVoice> voice_;
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace engine

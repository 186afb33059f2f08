/*
 * Plays nothing but keeps time, so that sources behave as if a clip were sounding. Each voice
 * works out its position from the unscaled clock when asked, and needs no update per frame.
 */
#include "engine/audio/silent_audio_backend.h"

#include "engine/time/time.h"

namespace engine {
namespace {

class SilentVoice : public AudioVoice {
 public:
  SilentVoice(float length, bool loop) : length_(length), loop_(loop), startedAt_(Time::unscaledTime()) {}

  bool IsPlaying() const override { return !paused_ && (loop_ || Position() < length_); }
  void Pause() override {
    if (paused_) return;
    // Must come before the flag is set, as Position would then return the old pausedAt_.
    pausedAt_ = Position();
    paused_ = true;
  }
  void Resume() override {
    if (!paused_) return;
    // Moves the start so that the position carries on: started at 10 and paused at 12, a voice
    // resumed at 20 counts from 18.
    startedAt_ = Time::unscaledTime() - pausedAt_;
    paused_ = false;
  }
  void SetVolume(float, bool) override {}

 private:
  double Position() const { return paused_ ? pausedAt_ : Time::unscaledTime() - startedAt_; }

  double length_;
  bool loop_;
  double startedAt_;
  double pausedAt_ = 0;
  bool paused_ = false;
};

}  // namespace

std::unique_ptr<AudioVoice> SilentAudioBackend::Play(const std::shared_ptr<const AudioClip>& clip, bool loop,
                                                     float, bool) {
  if (!clip) return nullptr;
  return std::make_unique<SilentVoice>(clip->length, loop);
}

}  // namespace engine

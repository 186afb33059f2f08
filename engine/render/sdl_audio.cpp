/*
 * Plays audio clips on mixer channels and hands each started sound back as a voice object.
 * SdlAudio opens the device and installs a backend, which decodes a clip, starts it on a free
 * channel and records the new voice's serial in the shared Mixer. Channels are reused once their
 * sound ends, so a voice compares its serial with the recorded one before it touches its channel.
 */
#include "engine/render/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/log/log.h"

namespace engine::render {
namespace {

constexpr int kChannels = 16;

// The open device. Voices share it, so it closes only after the last one.
struct Mixer {
  // Per channel: the serial of the voice that last started on it. A channel
  // whose sound ended may be taken by another voice; the old one then no
  // longer owns it.
  std::vector<std::uint64_t> owner = std::vector<std::uint64_t>(kChannels, 0);
  // Starts at 1 because 0 in `owner` means that no voice holds the channel.
  std::uint64_t nextSerial = 1;

  Mixer() = default;
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;
  // Undoes OpenMixer in reverse order, so a Mixer may be created only after both of its opening
  // steps succeeded.
  ~Mixer() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
};

struct ChunkDeleter {
  void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};

// Scales 0..1 to the mixer's integer range, whose maximum is 128: 0.5 gives 64.
int MixVolume(float volume, bool mute) {
  return mute ? 0 : static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

class SdlVoice : public AudioVoice {
 public:
  SdlVoice(std::shared_ptr<Mixer> mixer, std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk, int channel,
           std::uint64_t serial)
      : mixer_(std::move(mixer)), chunk_(std::move(chunk)), channel_(channel), serial_(serial) {}
  ~SdlVoice() override {
    // Once another voice has the channel, halting it would cut off that voice's sound.
    if (!Owns()) return;
    Mix_HaltChannel(channel_);
    mixer_->owner[static_cast<std::size_t>(channel_)] = 0;
  }

  // The mixer also counts a paused channel as playing, hence the separate pause test.
  bool IsPlaying() const override { return Owns() && Mix_Playing(channel_) && !Mix_Paused(channel_); }
  void Pause() override {
    if (Owns()) Mix_Pause(channel_);
  }
  void Resume() override {
    if (Owns()) Mix_Resume(channel_);
  }
  // The volume belongs to this voice's own chunk, not to the channel, so no ownership test is
  // needed.
  void SetVolume(float volume, bool mute) override { Mix_VolumeChunk(chunk_.get(), MixVolume(volume, mute)); }

 private:
  // Example: voice 1 ends on channel 3 and voice 2 starts there; the slot now holds 2, so voice
  // 1's Pause does nothing.
  bool Owns() const { return mixer_->owner[static_cast<std::size_t>(channel_)] == serial_; }

  // Declared first so the chunk is freed while the device is still open.
  std::shared_ptr<Mixer> mixer_;
  std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk_;
  int channel_;
  std::uint64_t serial_;
};

class SdlAudioBackend : public AudioBackend {
 public:
  explicit SdlAudioBackend(std::shared_ptr<Mixer> mixer) : mixer_(std::move(mixer)) {}

  std::unique_ptr<AudioVoice> Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume,
                                   bool mute) override {
    if (!clip) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(clip->bytes.data(), static_cast<int>(clip->bytes.size()));
    // The 1 makes the loader close `rw`, even when decoding fails.
    std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk(rw ? Mix_LoadWAV_RW(rw, 1) : nullptr);
    if (!chunk) {
      Log::Error("audio clip \"" + clip->name + "\" cannot be decoded: " + Mix_GetError());
      return nullptr;
    }
    Mix_VolumeChunk(chunk.get(), MixVolume(volume, mute));
    // The first -1 picks any free channel; a loop count of -1 repeats endlessly, 0 plays once.
    const int channel = Mix_PlayChannel(-1, chunk.get(), loop ? -1 : 0);
    // The upper bound keeps the channel a valid index into `owner`.
    if (channel < 0 || channel >= kChannels) {
      if (channel >= 0) Mix_HaltChannel(channel);
      Log::Warning("audio clip \"" + clip->name + "\" not played: no free mixer channel");
      return nullptr;
    }
    const std::uint64_t serial = mixer_->nextSerial++;
    mixer_->owner[static_cast<std::size_t>(channel)] = serial;
    return std::make_unique<SdlVoice>(mixer_, std::move(chunk), channel, serial);
  }

 private:
  std::shared_ptr<Mixer> mixer_;
};

std::shared_ptr<Mixer> OpenMixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("no sound device, playing silently: ") + SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warning(std::string("no sound device, playing silently: ") + Mix_GetError());
    // Balances the successful init above, since no Mixer exists yet to do it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  return std::make_shared<Mixer>();
}

}  // namespace

SdlAudio::SdlAudio() {
  auto mixer = OpenMixer();
  if (!mixer) return;
  InstallAudioBackend(std::make_unique<SdlAudioBackend>(std::move(mixer)));
  active_ = true;
}

SdlAudio::~SdlAudio() {
  if (active_) InstallAudioBackend(nullptr);
}

}  // namespace engine::render

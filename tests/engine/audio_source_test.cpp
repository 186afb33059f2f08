/*
 * Checks audio sources in two settings: headless, where stepping the world moves playback on, and
 * with a recording backend that notes what it is asked to do. A source asks the installed backend
 * for a voice and passes later changes on to it. The voices and their backend write into one
 * record owned by the test, which must therefore outlive them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/world.h"
#include "support/wav_bytes.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;

// Records what the sources ask of the backend.
struct Recorded {
  int plays = 0;
  int liveVoices = 0;
  bool lastLoop = false;
  // Outside the 0 to 1 range, so a volume that was never passed on cannot look like a real one.
  float volume = -1;
  bool mute = false;
  bool paused = false;
};

class RecordingVoice : public engine::AudioVoice {
 public:
  explicit RecordingVoice(Recorded& r) : r_(r) { ++r_.liveVoices; }
  // Writes to the record, so a voice has to be gone before the test's Recorded leaves scope.
  ~RecordingVoice() override { --r_.liveVoices; }
  // Ends only by being paused or destroyed; this voice does not follow the clip's length.
  bool IsPlaying() const override { return !r_.paused; }
  void Pause() override { r_.paused = true; }
  void Resume() override { r_.paused = false; }
  void SetVolume(float volume, bool mute) override {
    r_.volume = volume;
    r_.mute = mute;
  }

 private:
  Recorded& r_;
};

class RecordingBackend : public engine::AudioBackend {
 public:
  explicit RecordingBackend(Recorded& r) : r_(r) {}
  std::unique_ptr<engine::AudioVoice> Play(const std::shared_ptr<const engine::AudioClip>&, bool loop, float volume,
                                           bool mute) override {
    ++r_.plays;
    r_.lastLoop = loop;
    r_.volume = volume;
    r_.mute = mute;
    // The record is shared by successive voices, so a pause left by an earlier one would make the
    // new voice read as not playing.
    r_.paused = false;
    return std::make_unique<RecordingVoice>(r_);
  }

 private:
  Recorded& r_;
};

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Reset();
    // The world's object owns the component; this plain pointer is dead after a world reset.
    source = engine::World::Get().CreateObject("Speaker").Get()->AddComponent<engine::AudioSource>();
  }
  void TearDown() override {
    // The installed backend outlasts a test unless it is taken out here, and the next test expects
    // to start headless.
    engine::InstallAudioBackend(nullptr);
    engine::World::Reset();
  }
  void StepSeconds(double seconds) {
    // Rounds to the nearest whole frame: 0.4 s is 12 frames, even if the division comes out
    // slightly below 12.
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5); i < n; ++i) engine::World::Get().Step(kFrame);
  }
  static std::shared_ptr<const engine::AudioClip> Clip(double seconds) {
    return engine::MakeWavClip("clip", wav::Silence(seconds));
  }

  engine::AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, HeadlessAClipPlaysForItsLengthAndALoopUntilStopped) {
  source->SetClip(Clip(0.5));
  source->Play();
  StepSeconds(0.4);
  EXPECT_TRUE(source->isPlaying());
  StepSeconds(0.2);
  EXPECT_FALSE(source->isPlaying());

  source->SetLoop(true);
  source->Play();
  StepSeconds(3);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, APauseHoldsThePositionAndPlayResumesIt) {
  source->SetClip(Clip(1.0));
  source->Play();
  StepSeconds(0.6);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  StepSeconds(5);
  source->Play();
  // 0.6 + 0.3 = 0.9 s of a 1 s clip, so it still plays; the next 0.2 s take it to 1.1 s. A restart
  // from zero would be only 0.5 s in by then and still sounding.
  StepSeconds(0.3);
  EXPECT_TRUE(source->isPlaying()) << "resumed at 0.6 s, not ended while paused";
  StepSeconds(0.2);
  EXPECT_FALSE(source->isPlaying()) << "resumed, not started over";
}

TEST_F(AudioSourceTest, ChangingTheClipStopsAndNoClipPlaysNothing) {
  source->SetClip(Clip(1.0));
  source->Play();
  // A clip of equal length but a separate object; setting it ends the playback under way.
  source->SetClip(Clip(1.0));
  EXPECT_FALSE(source->isPlaying());
  source->SetClip(nullptr);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlaybackGoesThroughTheInstalledBackend) {
  Recorded r;
  engine::InstallAudioBackend(std::make_unique<RecordingBackend>(r));
  source->SetClip(Clip(1.0));
  source->SetVolume(0.4f);
  source->SetLoop(true);
  source->Play();
  EXPECT_EQ(r.plays, 1);
  EXPECT_TRUE(r.lastLoop);
  EXPECT_FLOAT_EQ(r.volume, 0.4f);

  // Mute and volume reach a sound under way; the volume is clamped.
  source->SetMute(true);
  EXPECT_TRUE(r.mute);
  EXPECT_TRUE(source->isPlaying()) << "a muted source still plays";
  source->SetVolume(7.0f);
  EXPECT_FLOAT_EQ(source->volume(), 1.0f);
  EXPECT_FLOAT_EQ(r.volume, 1.0f);

  source->Stop();
  EXPECT_EQ(r.liveVoices, 0) << "stopping ends the voice";
}

TEST_F(AudioSourceTest, InstallingABackendHandsOverWhatSounds) {
  // Has a clip but was never played, so the handover must pass it by.
  auto* idle = engine::World::Get().CreateObject("Idle").Get()->AddComponent<engine::AudioSource>();
  idle->SetClip(Clip(1.0));
  source->SetClip(Clip(1.0));
  source->SetLoop(true);
  source->Play();

  Recorded r;
  // The source began under the silent backend; installing this one makes it ask for a voice at
  // once, without another Play and with its loop setting kept.
  engine::InstallAudioBackend(std::make_unique<RecordingBackend>(r));
  EXPECT_EQ(r.plays, 1) << "only the sounding source starts again";
  EXPECT_TRUE(r.lastLoop);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FALSE(idle->isPlaying());

  engine::InstallAudioBackend(nullptr);
  EXPECT_EQ(r.liveVoices, 0) << "no voice outlives its backend";
  EXPECT_TRUE(source->isPlaying()) << "the silent backend goes on with it";
}

TEST_F(AudioSourceTest, ARefReadsAsNullOnceTheSourceIsGone) {
  engine::AudioSourceRef ref = source->ref();
  EXPECT_EQ(ref.Get(), source);
  // From here on the source pointer dangles, so the ref is compared with null and not with it.
  engine::World::Reset();
  EXPECT_EQ(ref.Get(), nullptr);
}

}  // namespace

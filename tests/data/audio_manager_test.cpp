/*
 * Drives the audio manager against a small world built in code: a root with audio sources, sound
 * rows put straight into the data manager and a bundle of silent clips of known length. A sound id
 * leads to a row, the row's name to a clip in the bundle, and the clip to the music source or to
 * an idle pool source. Tests move time by stepping the world, then look at the sources, the logged
 * warnings and the saved preferences. The manager, tables, bundles, preferences and world are
 * process-wide, so the fixture clears them before and after each test. InitAudioMgr has to run
 * before sources can play.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/audio_manager.h"
#include "core/game_define.h"
#include "core/state_storage.h"
#include "data/game_data_mgr.h"
#include "engine/audio/audio_source.h"
#include "engine/log/log.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/world.h"
#include "services/asset_bundle_manager.h"
#include "support/temp_dir.h"
#include "support/wav_bytes.h"

namespace {

// Seconds per world step. As a float it is slightly more than 1/30, which matters for the rounding
// in StepSeconds.
constexpr float kFrame = 1.0f / 30.0f;

// A root with a music source and three effect sources, the sound rows
// 1000..1004 with their clips, and two rows whose clip is absent or damaged.
class AudioManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Reset();
    AudioManager::ResetInstance();
    CGameDataMgr::ResetInstance();
    AssetBundleManager::Reset();
    GameDefine::SetAppPersistentDataPath(data_.str());
    // Mute switches and volumes are kept in the preferences; left over from another test, they
    // would change what InitAudioMgr applies.
    engine::Preferences::DeleteAll();
    // Keeps warnings alone, so other log output can't satisfy Warned or break the test that
    // expects no warnings.
    token_ = engine::Log::Subscribe([this](const engine::LogEntry& e) {
      if (e.type == engine::LogType::Warning) warnings_.push_back(e.message);
    });
    AddRow(1000, "snd_1000");
    AddRow(1001, "snd_1001");
    AddRow(1002, "snd_1002");
    AddRow(1003, "snd_1003");
    AddRow(1004, "snd_1004");
    AddRow(1010, "snd_absent");
    AddRow(1011, "snd_broken");
    AddBundle();
    // Four sources make one for music and three for effects. InitAudioMgr is left to the tests,
    // since some act before it or use another root.
    root_ = MakeRoot(4);
  }
  void TearDown() override {
    AudioManager::ResetInstance();
    CGameDataMgr::ResetInstance();
    AssetBundleManager::Reset();
    engine::Preferences::DeleteAll();
    engine::World::Reset();
  }

  // Fills the dictionary directly, without a csv table. The name has no extension; the matching
  // bundle entry adds ".wav".
  static void AddRow(std::uint32_t id, const std::string& name) {
    auto row = std::make_unique<CAudioData>();
    row->AudioID = id;
    row->AudioName = name;
    CGameDataMgr::Instance().AudioDataMgr.AudioDataDictionary.Add(id, std::move(row));
  }
  static void AddBundle() {
    AssetBundleRef ref;
    // The lengths are in seconds and the timing tests depend on them: 1000 is over after 0.1 s,
    // while 1002 lasts 2 s. There is no entry for snd_absent, and snd_broken exists but holds no
    // complete WAV data.
    ref.assetBundle = engine::AssetBundle::FromEntries(
        "audio.resource", {{"snd_1000.wav", wav::Silence(0.1)},
                           {"snd_1001.wav", wav::Silence(0.2)},
                           {"snd_1002.wav", wav::Silence(2.0)},
                           {"snd_1003.wav", wav::Silence(1.0)},
                           {"snd_1004.wav", wav::Silence(0.7)},
                           {"snd_broken.wav", "RIFF...."}});
    ref.abname = "audio.resource";
    AssetBundleManager::AddAssetBundle("audio.resource", std::move(ref));
  }
  // Source order matters: the first component added becomes the music source and the rest become
  // the pool. With 0 the root has neither.
  static engine::ObjectHandle MakeRoot(int sources) {
    auto root = engine::World::Get().CreateObject("AlwaysGameObject");
    for (int i = 0; i < sources; ++i) root.Get()->AddComponent<engine::AudioSource>();
    return root;
  }
  // Asks the root anew on each call, so after a test replaces root_ the helpers below return the
  // new root's sources.
  std::vector<engine::AudioSource*> Sources() const { return root_.Get()->GetComponents<engine::AudioSource>(); }
  engine::AudioSource* Music() const { return Sources()[0]; }
  // Pool index i is component 1 + i, because component 0 plays the music.
  engine::AudioSource* Effect(int i) const { return Sources()[static_cast<std::size_t>(1 + i)]; }
  // A source without a clip gives an empty name, so a failed comparison prints a difference
  // instead of dereferencing null.
  static std::string ClipOf(const engine::AudioSource* s) { return s->clip() ? s->clip()->name : ""; }

  void StepSeconds(double seconds) {
    // Adding 0.5 rounds to the nearest step. 1.5 s divided by kFrame is just under 45 and would be
    // cut to 44 steps; with the 0.5 it gives 45.
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5); i < n; ++i) engine::World::Get().Step(kFrame);
  }
  bool Warned(const std::string& text) const {
    // Needs the whole message to match, not a part of it.
    for (auto& w : warnings_)
      if (w == text) return true;
    return false;
  }

  TempDir data_;
  engine::ObjectHandle root_;
  std::vector<std::string> warnings_;
  // Declared after warnings_, so it is destroyed first, while the vector its callback writes to
  // still exists.
  engine::LogToken token_;
};

TEST_F(AudioManagerTest, TheFirstSourcePlaysMusicAndTheOthersFormThePool) {
  AudioManager::InitAudioMgr(root_);
  auto& m = AudioManager::Instance();
  EXPECT_EQ(m.BGMusicSource.Get(), Music());
  ASSERT_EQ(m.AudioSourceList.size(), 3u);
  // The pool keeps the component order, which the tests on the first idle source rely on.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(m.AudioSourceList[static_cast<std::size_t>(i)].Get(), Effect(i));

  AudioManager::PlayBGSound(1002, true, true);
  AudioManager::PlaySound(1000);
  EXPECT_EQ(ClipOf(Music()), "snd_1002");
  EXPECT_TRUE(Music()->loop());
  EXPECT_EQ(ClipOf(Effect(0)), "snd_1000");
  EXPECT_FALSE(Effect(0)->loop());
}

TEST_F(AudioManagerTest, EachEffectTakesTheFirstIdlePoolSource) {
  AudioManager::InitAudioMgr(root_);
  AudioManager::PlaySound(1000);  // 0.1 s
  AudioManager::PlaySound(1001);
  EXPECT_EQ(ClipOf(Effect(1)), "snd_1001") << "the first source is busy";
  // 0.15 s comes to 4 steps, about 0.133 s: past the end of the 0.1 s clip on the first source,
  // but before the end of the 0.2 s clip on the second.
  StepSeconds(0.15);
  AudioManager::PlaySound(1003);
  EXPECT_EQ(ClipOf(Effect(0)), "snd_1003") << "the first source is idle again";
  EXPECT_TRUE(Effect(1)->isPlaying());
  EXPECT_FALSE(Effect(2)->isPlaying());
}

TEST_F(AudioManagerTest, WithEveryPoolSourceBusyAnEffectIsDroppedAndNoneIsCut) {
  AudioManager::InitAudioMgr(root_);
  AudioManager::PlaySound(1003);
  AudioManager::PlaySound(1003);
  AudioManager::PlaySound(1004, true);
  // Holding the clips keeps them alive, so an equal pointer afterwards means the very same clip
  // and not a new one at a reused address.
  const std::shared_ptr<const engine::AudioClip> before[] = {Effect(0)->clip(), Effect(1)->clip(), Effect(2)->clip()};

  AudioManager::PlaySound(1000);
  EXPECT_TRUE(Warned("当前没有空闲的音效组件!"));
  // A null result is how a full pool is reported; PlaySound answers it with the warning above and
  // drops the effect.
  EXPECT_EQ(AudioManager::GetIdleSoundAudioSource(), nullptr);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(Effect(i)->isPlaying()) << i;
    EXPECT_EQ(Effect(i)->clip(), before[i]) << i;
  }
  EXPECT_FALSE(Music()->isPlaying()) << "effects never borrow the music source";
}

TEST_F(AudioManagerTest, TheSameMusicGoesOnUnlessForced) {
  AudioManager::InitAudioMgr(root_);
  AudioManager::PlayBGSound(1002, false, true);  // 2 s, once
  StepSeconds(1.5);
  // The unforced call for the same music is ignored, loop flag included. After 1.5 + 1.0 s the 2 s
  // clip has ended; a restart would be at 1.0 s and a loop would still be running.
  AudioManager::PlayBGSound(1002, true, false);
  StepSeconds(1.0);
  EXPECT_FALSE(Music()->isPlaying()) << "neither restarted nor switched to looping";

  AudioManager::PlayBGSound(1002, false, true);
  StepSeconds(1.5);
  // Forced, the call starts the same clip again with looping on. The 3 s that follow exceed its 2
  // s length, so only a loop can still be playing.
  AudioManager::PlayBGSound(1002, true, true);
  StepSeconds(3.0);
  EXPECT_TRUE(Music()->isPlaying()) << "forced: started over, looping";

  AudioManager::PlayBGSound(1003, true, false);
  EXPECT_EQ(ClipOf(Music()), "snd_1003") << "other music replaces it unforced";
}

TEST_F(AudioManagerTest, MusicWhoseClipIsMissingOrDamagedLeavesTheMusicSilent) {
  AudioManager::InitAudioMgr(root_);
  for (std::uint32_t id : {1010u, 1011u}) {
    // Good music is started first on each pass, so the silence afterwards shows that the failed
    // load stopped it and removed its clip.
    AudioManager::PlayBGSound(1002, true, true);
    AudioManager::PlayBGSound(id, true, false);
    EXPECT_FALSE(Music()->isPlaying()) << id;
    EXPECT_EQ(Music()->clip(), nullptr) << id;
  }
  EXPECT_TRUE(Warned("PlayBGMusic loadmusic failed music:snd_absent"));
  EXPECT_TRUE(Warned("PlayBGMusic loadmusic failed music:snd_broken"));
}

TEST_F(AudioManagerTest, AnEffectWhoseClipIsMissingOrDamagedPlaysNothing) {
  AudioManager::InitAudioMgr(root_);
  AudioManager::PlaySound(1010);
  AudioManager::PlaySound(1011, true);
  EXPECT_TRUE(Warned("PlaySound loadsound failed music:snd_absent"));
  EXPECT_TRUE(Warned("PlaySound loadsound failed music:snd_broken"));
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Effect(i)->isPlaying()) << i;
  // Sound 1011 was requested as a loop, yet leaves no record, so a later StopSound(1011) finds
  // nothing to stop.
  EXPECT_TRUE(AudioManager::Instance().CurAudioSourceDictionary.empty());
}

TEST_F(AudioManagerTest, AnIdMissingFromTheSoundTableIsNotWarnedAndChangesNothing) {
  AudioManager::InitAudioMgr(root_);
  AudioManager::PlayBGSound(1002, true, true);
  AudioManager::PlayBGSound(4242, true, true);
  AudioManager::PlaySound(4242);
  EXPECT_EQ(ClipOf(Music()), "snd_1002");
  EXPECT_TRUE(Music()->isPlaying());
  // The first pool source is still the idle one, so the unknown id did not take it.
  EXPECT_EQ(AudioManager::GetIdleSoundAudioSource(), Effect(0));
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(AudioManagerTest, AMissingBundleIsWarnedAndTheMusicGoesOn) {
  AudioManager::InitAudioMgr(root_);
  AudioManager::PlayBGSound(1002, true, true);
  AssetBundleManager::Reset();  // and no bundle file in the data folder
  // Even when forced, a missing bundle leaves the current music playing, unlike a missing clip
  // inside a present bundle, which silences it.
  AudioManager::PlayBGSound(1003, true, true);
  AudioManager::PlaySound(1000);
  // The bundle name and the next label are joined without a separator, and Warned compares whole
  // texts, so the expected string has to run them together too.
  EXPECT_TRUE(Warned("音乐所在的ab不存在 abname:audio.resourcemusicname:snd_1003"));
  EXPECT_TRUE(Warned("音效所在的ab不存在 abname:audio.resourcesoundname:snd_1000"));
  EXPECT_EQ(ClipOf(Music()), "snd_1002");
  EXPECT_TRUE(Music()->isPlaying());
  EXPECT_FALSE(Effect(0)->isPlaying());
}

TEST_F(AudioManagerTest, ALoopStoppedByIdIsTheOneRecordedLast) {
  AudioManager::InitAudioMgr(root_);
  AudioManager::PlaySound(1004, true);  // on the first source
  AudioManager::StopSound(1004);
  AudioManager::PlaySound(1003);        // a 1 s effect takes the first source
  AudioManager::PlaySound(1004, true);  // so the loop goes to the second
  EXPECT_EQ(ClipOf(Effect(1)), "snd_1004");

  // The second loop replaced the record for 1004, so this stop reaches the second source and
  // leaves the 1 s effect on the first.
  AudioManager::StopSound(1004);
  EXPECT_FALSE(Effect(1)->isPlaying());
  EXPECT_TRUE(Effect(0)->isPlaying()) << "the earlier run's source plays something else now";
}

TEST_F(AudioManagerTest, StopByIdLeavesASourceReusedByAnotherEffect) {
  AudioManager::InitAudioMgr(root_);
  AudioManager::PlaySound(1004, true);
  AudioManager::StopSound(1004);
  AudioManager::PlaySound(1003);  // reuses the recorded source
  // Stopping a loop does not erase its record; 1004 still points at the source that now plays
  // 1003.
  ASSERT_EQ(AudioManager::Instance().CurAudioSourceDictionary.at(1004).Get(), Effect(0));

  // The recorded source alone is not enough to stop it: the stop must also notice that the source
  // no longer plays the clip of 1004.
  AudioManager::StopSound(1004);
  EXPECT_TRUE(Effect(0)->isPlaying());
  EXPECT_EQ(ClipOf(Effect(0)), "snd_1003");
  AudioManager::StopSound(1003);  // never recorded as a loop
  EXPECT_TRUE(Effect(0)->isPlaying());
}

TEST_F(AudioManagerTest, StopSoundStopsThePoolAndStopMusicTheMusic) {
  AudioManager::InitAudioMgr(root_);
  AudioManager::PlayBGSound(1002, true, true);
  AudioManager::PlaySound(1003);
  AudioManager::PlaySound(1004, true);
  // Without an id the call stops the whole pool, the one-shot and the loop alike.
  AudioManager::StopSound();
  EXPECT_FALSE(Effect(0)->isPlaying());
  EXPECT_FALSE(Effect(1)->isPlaying());
  EXPECT_TRUE(Music()->isPlaying());
  AudioManager::StopMusic();
  EXPECT_FALSE(Music()->isPlaying());
}

TEST_F(AudioManagerTest, PausedMusicResumesWhereItWas) {
  AudioManager::InitAudioMgr(root_);
  AudioManager::PlayBGSound(1002, false, true);  // 2 s
  StepSeconds(1.5);
  AudioManager::PauseMusic(true);
  EXPECT_FALSE(Music()->isPlaying());
  // Paused time must not count: only 0.5 s of the clip remained, so these 5 s would otherwise have
  // run it out.
  StepSeconds(5);
  AudioManager::PauseMusic(false);
  EXPECT_TRUE(Music()->isPlaying());
  // 1.5 + 0.6 s passes the 2 s end. Had the music restarted, it would be at 0.6 s and still
  // playing.
  StepSeconds(0.6);
  EXPECT_FALSE(Music()->isPlaying()) << "resumed at 1.5 s, not from the beginning";
}

TEST_F(AudioManagerTest, TheMuteSwitchesAreSavedAppliedAndReadBackAtTheNextStart) {
  AudioManager::InitAudioMgr(root_);
  AudioManager::PlaySound(1004, true);
  AudioManager::SetSoundMuteState(true);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Effect(i)->mute()) << i;
  EXPECT_FALSE(Music()->mute());
  EXPECT_TRUE(Effect(0)->isPlaying()) << "muted, still playing";
  EXPECT_TRUE(StateStorage::LoadData<bool>("SoundMute"));
  EXPECT_FALSE(StateStorage::LoadData<bool>("MusicMute"));

  // The next run: a new world and root, the same store.
  engine::World::Reset();
  // The preferences are deliberately left alone here; they are the one thing that carries the mute
  // switch into the simulated next run.
  AudioManager::ResetInstance();
  root_ = MakeRoot(4);
  AudioManager::InitAudioMgr(root_);
  EXPECT_TRUE(AudioManager::SoundMuteState());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Effect(i)->mute()) << i;
  EXPECT_FALSE(AudioManager::MusicMuteState());
  EXPECT_FALSE(Music()->mute());

  AudioManager::SetMusicMuteState(true);
  EXPECT_TRUE(Music()->mute());
  EXPECT_TRUE(StateStorage::LoadData<bool>("MusicMute"));
}

TEST_F(AudioManagerTest, WithBothKeysAbsentTheStartIsUnmutedAndWritesBoth) {
  AudioManager::InitAudioMgr(root_);
  EXPECT_FALSE(AudioManager::MusicMuteState());
  EXPECT_FALSE(AudioManager::SoundMuteState());
  for (auto* s : Sources()) EXPECT_FALSE(s->mute());
  for (const char* key : {"MusicMute", "SoundMute"}) {
    // The key check shows that the start wrote the switch; the value check then shows that it
    // wrote false.
    ASSERT_TRUE(StateStorage::HasKey(key)) << key;
    EXPECT_FALSE(StateStorage::LoadData<bool>(key)) << key;
  }
}

TEST_F(AudioManagerTest, WithoutSourcesEveryOperationTakesItsNoSourcePath) {
  AudioManager::SetMusicMuteState(true);  // before initialisation
  EXPECT_TRUE(StateStorage::LoadData<bool>("MusicMute")) << "saved with or without a source";
  // A root without audio components gives neither a music source nor a pool, even after
  // initialisation.
  AudioManager::InitAudioMgr(MakeRoot(0));
  AudioManager::PlaySound(1000);
  AudioManager::PlayBGSound(1002, true, true);
  AudioManager::StopMusic();
  AudioManager::SetMusicVolume(0.5f);
  EXPECT_TRUE(Warned("当前没有空闲的音效组件!"));
  EXPECT_TRUE(Warned("背景音乐播放组件没有初始化"));
  EXPECT_TRUE(Warned("音效组件没有初始化"));
  // Unlike the mute switch, a volume is not saved when there is no source to read it back from.
  EXPECT_FALSE(StateStorage::HasKey("PE_MusicVolume"));
  // The getters fall back to false and 0 without sources, although the music switch was set to
  // true at the top.
  EXPECT_FALSE(AudioManager::MusicMuteState());
  EXPECT_FALSE(AudioManager::SoundMuteState());
  EXPECT_EQ(AudioManager::MusicVolume(), 0.0f);
  EXPECT_EQ(AudioManager::SoundVolume(), 0.0f);
}

TEST_F(AudioManagerTest, VolumesAreSavedAsReadBackButNeverReadAndQuietSavesNothing) {
  // Saved before initialisation, so a start that read it would give 0.2 instead of the source's
  // own 1.0.
  StateStorage::SaveData<float>("PE_SoundVolume", 0.2f);
  AudioManager::InitAudioMgr(root_);
  EXPECT_FLOAT_EQ(AudioManager::SoundVolume(), 1.0f) << "the saved volume is not read";

  AudioManager::SetMusicVolume(3.0f);
  AudioManager::SetSoundVolume(0.3f);
  EXPECT_FLOAT_EQ(StateStorage::LoadData<float>("PE_MusicVolume"), 1.0f) << "as the source clamped it";
  EXPECT_FLOAT_EQ(StateStorage::LoadData<float>("PE_SoundVolume"), 0.3f);
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Effect(i)->volume(), 0.3f) << i;

  AudioManager::Quiet();
  for (auto* s : Sources()) EXPECT_EQ(s->volume(), 0.0f);
  // Quiet turned the sources to 0 but left the stored 0.3 as the last volume set.
  EXPECT_FLOAT_EQ(StateStorage::LoadData<float>("PE_SoundVolume"), 0.3f);
}

TEST_F(AudioManagerTest, AStartInANewWorldTakesTheNewRootsSources) {
  AudioManager::InitAudioMgr(root_);
  AudioManager::PlaySound(1004, true);
  engine::World::Reset();  // the old sources are gone; the manager is not reset
  root_ = MakeRoot(4);
  AudioManager::InitAudioMgr(root_);
  // The second initialisation must replace the handles, not append them: the pool has 3 entries,
  // not 6, and the music handle belongs to the new root.
  EXPECT_EQ(AudioManager::Instance().BGMusicSource.Get(), Music());
  EXPECT_EQ(AudioManager::Instance().AudioSourceList.size(), 3u);
  AudioManager::StopSound(1004);  // recorded on a source that no longer exists
  AudioManager::PlaySound(1000);
  EXPECT_EQ(ClipOf(Effect(0)), "snd_1000");
}

}  // namespace

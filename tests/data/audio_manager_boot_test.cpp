// The audio manager on the real launcher scene's root and the shipped sounds.
#include <gtest/gtest.h>

#include "data/audio_manager.h"
#include "core/game_main.h"
#include "core/state_storage.h"
#include "data/game_data_mgr.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "services/asset_bundle_manager.h"
#include "support/game_fixture.h"

namespace {

// Resets the audio manager on both sides of a test, so it holds no handles to sources of an
// earlier scene when the next boot begins.
class AudioManagerBoot : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    AudioManager::ResetInstance();
  }
  void TearDown() override {
    GameFixture::TearDown();
    AudioManager::ResetInstance();
  }
  static std::vector<engine::AudioSource*> RootSources() {
    return GameMain::PersistentRoot().Get()->GetComponents<engine::AudioSource>();
  }
};

TEST_F(AudioManagerBoot, TheStartPlaysTheStationMusicOnTheRootsFirstSource) {
  ASSERT_TRUE(Boot());
  const auto sources = RootSources();
  // One music source plus a pool of four. The assertion is fatal because the lines below index
  // into the list.
  ASSERT_EQ(sources.size(), 5u);
  auto& m = AudioManager::Instance();
  EXPECT_EQ(m.BGMusicSource.Get(), sources[0]);
  EXPECT_EQ(m.AudioSourceList.size(), 4u);
  ASSERT_TRUE(sources[0]->clip());
  EXPECT_EQ(sources[0]->clip()->name, "snd_1002");
  EXPECT_TRUE(sources[0]->loop());
  // After 300 steps the music must still be playing, which together with the loop flag shows that
  // the start left it running.
  Step(30 * 10);
  EXPECT_TRUE(sources[0]->isPlaying());
}

TEST_F(AudioManagerBoot, EveryShippedSoundRowHasAPlayableClip) {
  ASSERT_TRUE(Boot());
  const engine::AssetBundle* bundle = AssetBundleManager::GetAssetBundle("audio.resource");
  ASSERT_NE(bundle, nullptr);
  // The row gives the clip's name and the bundle gives its data, so a row without a clip, or a
  // clip that can't be decoded, fails with the sound's id.
  for (std::uint32_t id = 1000; id <= 1006; ++id) {
    const CAudioData* row = nullptr;
    ASSERT_TRUE(CGameDataMgr::Instance().AudioDataMgr.GetAudioData(id, row)) << id;
    auto clip = engine::LoadAudioClip(*bundle, row->AudioName);
    ASSERT_NE(clip, nullptr) << id;
    EXPECT_GT(clip->length, 0.0f) << id;
  }
}

TEST_F(AudioManagerBoot, MutedSoundsStayMutedInTheNextRun) {
  ASSERT_TRUE(Boot());
  // This changes the effects' switch alone, so after the restart the music source at index 0 must
  // be unmuted and playing while indexes 1 to 4 are muted.
  AudioManager::SetSoundMuteState(true);
  ASSERT_TRUE(Restart());  // the manager keeps its instance, as in one process
  const auto sources = RootSources();
  ASSERT_EQ(sources.size(), 5u);
  EXPECT_EQ(AudioManager::Instance().BGMusicSource.Get(), sources[0]);
  // The sources were fetched again after Restart, because pointers taken before it would belong to
  // the old scene.
  EXPECT_FALSE(sources[0]->mute());
  for (std::size_t i = 1; i < sources.size(); ++i) EXPECT_TRUE(sources[i]->mute()) << i;
  EXPECT_TRUE(sources[0]->isPlaying());
}

}  // namespace

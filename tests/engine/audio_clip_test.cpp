/*
 * Feeds WAV files built in memory to the clip maker and checks the length it works out, the damage
 * it refuses and how loading from a bundle reports failure. Good bytes give a clip; bad ones give
 * null, with a reason for callers that pass a string for it. The bundle loader turns such a
 * refusal into a logged error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/asset_bundle.h"
#include "engine/audio/audio_clip.h"
#include "engine/log/log.h"
#include "support/log_capture.h"
#include "support/wav_bytes.h"

namespace {

TEST(AudioClip, LengthComesFromDataSizeAndByteRate) {
  struct Case {
    double seconds;
    std::uint32_t rate, channels;
  };
  for (const Case c : {Case{0.5, 22050, 1}, Case{2.0, 44100, 2}, Case{0.06, 22050, 1}}) {
    auto clip = engine::MakeWavClip("c", wav::Silence(c.seconds, c.rate, c.channels));
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length, c.seconds, 1e-4) << c.rate << " Hz, " << c.channels << " channels";
  }
}

TEST(AudioClip, SkipsOtherChunksWithTheirPadding) {
  // An odd-sized chunk is followed by a pad byte before the data chunk.
  const std::string bytes =
      wav::Riff(wav::Format(22050, 1) + wav::Chunk("LIST", "abc") + wav::Chunk("data", std::string(22050, '\0')));
  // The 22050 data bytes at 44100 bytes per second (two per sample, one channel) give 0.5 s.
  // Without skipping the pad byte after the three-byte LIST chunk, the data header would be read
  // one byte off.
  auto clip = engine::MakeWavClip("c", bytes);
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->length, 0.5, 1e-4);
  EXPECT_EQ(clip->bytes, bytes);
}

TEST(AudioClip, DamagedFilesAreRefusedWithAReason) {
  const std::string data = wav::Chunk("data", std::string(100, '\0'));
  std::string zeroRate = wav::Format(22050, 1);
  // Offset 16 follows the chunk's id and size (8 bytes), the format tag and channel count (4) and
  // the sample rate (4).
  zeroRate.replace(16, 4, wav::Le(0, 4));  // byte rate
  std::string overlong = wav::Riff(wav::Format(22050, 1) + data);
  // The data chunk still claims 100 bytes, but only 90 are left.
  overlong.resize(overlong.size() - 10);
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"not RIFF", "RIFX" + wav::Le(4, 4) + "WAVE"},
      {"not WAVE", "RIFF" + wav::Le(4, 4) + "AVI "},
      {"no chunks", wav::Riff("")},
      {"no format", wav::Riff(data)},
      {"data before format", wav::Riff(data + wav::Format(22050, 1))},
      {"no data", wav::Riff(wav::Format(22050, 1))},
      {"zero byte rate", wav::Riff(zeroRate + data)},
      {"short format", wav::Riff(wav::Chunk("fmt ", "12345678") + data)},
      {"data runs past the end", overlong},
      {"no samples", wav::Riff(wav::Format(22050, 1) + wav::Chunk("data", ""))},
  };
  for (const auto& [what, bytes] : cases) {
    std::string why;
    EXPECT_EQ(engine::MakeWavClip("c", bytes, &why), nullptr) << what;
    EXPECT_FALSE(why.empty()) << what;
  }
}

TEST(AudioClip, EveryCutOffFileIsRefused) {
  // The loop stops one byte short of the full size, since the whole file would load. Even a cut
  // inside the samples, after intact headers, must be refused.
  const std::string whole = wav::Silence(0.01);
  for (std::size_t n = 0; n < whole.size(); ++n)
    EXPECT_EQ(engine::MakeWavClip("c", whole.substr(0, n)), nullptr) << n << " bytes";
}

TEST(AudioClip, LoadsFromABundleByPlainNameAndLogsADamagedOne) {
  LogCapture log;
  auto bundle = engine::AssetBundle::FromEntries(
      "audio.resource", {{"snd_1.wav", wav::Silence(0.25)}, {"snd_bad.wav", "not a wave file"}});

  auto clip = engine::LoadAudioClip(*bundle, "snd_1");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name, "snd_1");
  EXPECT_NEAR(clip->length, 0.25, 1e-4);
  // The first clip is still held here, so a different pointer really means a different object.
  EXPECT_NE(engine::LoadAudioClip(*bundle, "snd_1"), clip) << "made fresh on every load";

  EXPECT_EQ(engine::LoadAudioClip(*bundle, "snd_none"), nullptr);
  EXPECT_TRUE(log.entries.empty()) << "a missing asset is the caller's to report";

  EXPECT_EQ(engine::LoadAudioClip(*bundle, "snd_bad"), nullptr);
  // The log was empty up to here, so the single entry belongs to the damaged clip. Both failures
  // return null; only the log tells them apart.
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_TRUE(log.Has(engine::LogType::Error, "snd_bad"));
}

}  // namespace

/*
 * Plays table sounds on audio sources that belong to the scene. InitAudioMgr has to run first: it
 * splits the root's sources into one for music and a pool for effects, then applies the saved mute
 * switches. A play call resolves the id to a table row, picks a source, loads the clip from the
 * audio bundle and only then starts it; a failure at one of these steps ends the call with a log
 * line. The static methods share one instance, which holds references to the sources, so each use
 * first checks that the source still exists.
 */
#include "data/audio_manager.h"

#include <fmt/format.h>

#include <memory>
#include <string>

#include "core/debug_log.h"
#include "core/game_define.h"
#include "core/state_storage.h"
#include "data/game_data_mgr.h"
#include "engine/audio/audio_clip.h"
#include "engine/log/log.h"
#include "engine/scene/object.h"
#include "services/asset_bundle_manager.h"

namespace {

// The instance lives in a function-local static, so it is built on first use; after ResetInstance
// empties the slot, the next Instance() call builds a fresh manager with no sources.
std::unique_ptr<AudioManager>& Slot() {
  static std::unique_ptr<AudioManager> instance;
  return instance;
}

// The row for the id, or nullptr after a debug log line; the callers then return without touching
// a source.
const CAudioData* FindSound(std::uint32_t id) {
  const CAudioData* row = nullptr;
  if (!CGameDataMgr::Instance().AudioDataMgr.GetAudioData(id, row)) {
    DebugLog::Log(fmt::format("音效表中查找不到ID= {0}的音效!", id));
    return nullptr;
  }
  return row;
}

// Clips are the same when they are the same asset of the bundle.
bool SameClip(const std::shared_ptr<const engine::AudioClip>& a, const std::shared_ptr<const engine::AudioClip>& b) {
  // A clip is loaded anew for each play, so the names are compared and not the pointers. A null on
  // either side counts as different, so a failed load is not taken for the music already playing.
  return a && b && a->name == b->name;
}

void WarnNoSource() { engine::Log::Warning("音效组件没有初始化"); }

}  // namespace

AudioManager& AudioManager::Instance() {
  auto& s = Slot();
  if (!s) s = std::make_unique<AudioManager>();
  return *s;
}

void AudioManager::ResetInstance() { Slot().reset(); }

// References to destroyed sources are skipped here but stay in the list until the next
// InitAudioMgr, so the result can be shorter than AudioSourceList.
std::vector<engine::AudioSource*> AudioManager::Pool() const {
  std::vector<engine::AudioSource*> out;
  for (const auto& ref : AudioSourceList)
    if (engine::AudioSource* s = ref.Get()) out.push_back(s);
  return out;
}

void AudioManager::InitAudioMgr(engine::ObjectHandle root) {
  AudioManager& m = Instance();
  m.AudioMgrObj = root;
  // References left by an earlier world go first; otherwise the pool would keep growing with dead
  // entries at each new world.
  std::erase_if(m.AudioSourceList, [](const engine::AudioSourceRef& r) { return r.Get() == nullptr; });
  if (engine::Object* o = root.Get())
    for (engine::AudioSource* s : o->GetComponents<engine::AudioSource>()) m.AudioSourceList.push_back(s->ref());
  // The first source moves from the pool to music, so an effect cannot take the music source. With
  // sources A, B and C on the root, A plays music and B and C form the pool. A music source that
  // still exists is kept.
  if (!m.AudioSourceList.empty() && !m.Music()) {
    m.BGMusicSource = m.AudioSourceList.front();
    m.AudioSourceList.erase(m.AudioSourceList.begin());
  }
  // This must follow the split above, because the setters act on the sources found by then. They
  // also save the value just loaded back under the same key.
  SetMusicMuteState(StateStorage::LoadData<bool>(MusicMuteKey));
  SetSoundMuteState(StateStorage::LoadData<bool>(SoundMuteKey));
}

engine::AudioSource* AudioManager::GetIdleSoundAudioSource() {
  for (engine::AudioSource* s : Instance().Pool())
    if (!s->isPlaying()) return s;
  return nullptr;
}

void AudioManager::PlaySound(std::uint32_t id, bool isloop) {
  const CAudioData* row = FindSound(id);
  if (!row) return;
  engine::AudioSource* source = GetIdleSoundAudioSource();
  // With the whole pool busy the new effect is dropped; no playing effect is cut off for it.
  if (!source) {
    engine::Log::Warning("当前没有空闲的音效组件!");
    return;
  }
  source->Stop();
  const engine::AssetBundle* bundle = AssetBundleManager::GetAssetBundle(GameDefine::AudioAssetBundle);
  if (!bundle) {
    engine::Log::Warning(std::string("音效所在的ab不存在 abname:") + GameDefine::AudioAssetBundle +
                         "soundname:" + row->AudioName);
    return;
  }
  source->SetClip(engine::LoadAudioClip(*bundle, row->AudioName));
  // The clip is checked after it is set, so a failed load leaves the source without a clip and not
  // started.
  if (!source->clip()) {
    engine::Log::Warning("PlaySound loadsound failed music:" + row->AudioName);
    return;
  }
  source->SetLoop(isloop);
  source->Play();
  // Only loops are recorded, as a one-shot effect ends by itself. The record keeps a reference,
  // not a pointer, so it can outlive the source.
  if (isloop) Instance().CurAudioSourceDictionary[id] = source->ref();
}

void AudioManager::PlayBGSound(std::uint32_t id, bool isloop, bool forceStopPlaying) {
  const CAudioData* row = FindSound(id);
  if (!row) return;
  engine::AudioSource* music = Instance().Music();
  if (!music) {
    engine::Log::Warning("背景音乐播放组件没有初始化");
    return;
  }
  const engine::AssetBundle* bundle = AssetBundleManager::GetAssetBundle(GameDefine::AudioAssetBundle);
  if (!bundle) {
    engine::Log::Warning(std::string("音乐所在的ab不存在 abname:") + GameDefine::AudioAssetBundle +
                         "musicname:" + row->AudioName);
    return;
  }
  auto clip = engine::LoadAudioClip(*bundle, row->AudioName);
  if (music->isPlaying()) {
    // Asking for the music that is already playing lets it run on from where it is, unless the
    // caller forces a restart. In that case the loop flag passed in is not applied either.
    if (!forceStopPlaying && SameClip(clip, music->clip())) return;
    // The old music stops even when the new clip failed to load, so a bad asset ends in silence
    // plus the warning below.
    music->Stop();
  }
  // A fresh clip object: setting it also ends a pause, so play starts over.
  music->SetClip(std::move(clip));
  if (!music->clip()) {
    engine::Log::Warning("PlayBGMusic loadmusic failed music:" + row->AudioName);
    return;
  }
  music->SetLoop(isloop);
  music->Play();
}

void AudioManager::StopSound(std::uint32_t id) {
  auto& records = Instance().CurAudioSourceDictionary;
  auto it = records.find(id);
  if (it == records.end()) return;
  engine::AudioSource* source = it->second.Get();
  // Records are not removed when a loop ends, so an old one may point to a source that is gone,
  // idle or without a clip.
  if (!source || !source->isPlaying() || !source->clip()) return;
  const CAudioData* row = nullptr;
  if (!CGameDataMgr::Instance().AudioDataMgr.GetAudioData(id, row)) return;
  if (source->clip()->name == row->AudioName) source->Stop();
}

void AudioManager::StopSound() {
  // Only the effect pool stops; music plays on. The loop records stay, and StopSound(id) ignores
  // them while their source is idle.
  for (engine::AudioSource* s : Instance().Pool()) s->Stop();
}

void AudioManager::StopMusic() {
  engine::AudioSource* music = Instance().Music();
  if (!music) return WarnNoSource();
  music->Stop();
}

void AudioManager::PauseMusic(bool ispause) {
  engine::AudioSource* music = Instance().Music();
  if (!music) return WarnNoSource();
  // Resuming plays the clip already set. Going through SetClip would end the pause and start the
  // music over.
  if (ispause)
    music->Pause();
  else
    music->Play();
}

void AudioManager::Quiet() {
  if (engine::AudioSource* music = Instance().Music()) music->SetVolume(0.0f);
  for (engine::AudioSource* s : Instance().Pool()) s->SetVolume(0.0f);
}

bool AudioManager::MusicMuteState() {
  engine::AudioSource* music = Instance().Music();
  return music ? music->mute() : false;
}

void AudioManager::SetMusicMuteState(bool mute) {
  // The choice is saved even with no music source, and InitAudioMgr applies it once there is one.
  if (engine::AudioSource* music = Instance().Music()) music->SetMute(mute);
  StateStorage::SaveData<bool>(MusicMuteKey, mute);
}

bool AudioManager::SoundMuteState() {
  const auto pool = Instance().Pool();
  // The first source can answer for the pool because the setter gives every pool source the same
  // value.
  return pool.empty() ? false : pool.front()->mute();
}

void AudioManager::SetSoundMuteState(bool mute) {
  for (engine::AudioSource* s : Instance().Pool()) s->SetMute(mute);
  StateStorage::SaveData<bool>(SoundMuteKey, mute);
}

float AudioManager::MusicVolume() {
  engine::AudioSource* music = Instance().Music();
  return music ? music->volume() : 0.0f;
}

void AudioManager::SetMusicVolume(float volume) {
  engine::AudioSource* music = Instance().Music();
  if (!music) return WarnNoSource();
  music->SetVolume(volume);
  // Saves the volume read back from the source, so the stored value is the one in effect and not
  // the raw argument.
  StateStorage::SaveData<float>(MusicVolumeKey, music->volume());
}

float AudioManager::SoundVolume() {
  const auto pool = Instance().Pool();
  return pool.empty() ? 0.0f : pool.front()->volume();
}

void AudioManager::SetSoundVolume(float volume) {
  for (engine::AudioSource* s : Instance().Pool()) s->SetVolume(volume);
  StateStorage::SaveData<float>(SoundVolumeKey, SoundVolume());
}

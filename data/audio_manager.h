// Music and sound effects by sound-table id, and the player's two mute
// switches, kept across runs under "MusicMute" and "SoundMute".
//
//   AudioManager::InitAudioMgr(root);             // once: takes the root's sources
//   AudioManager::PlayBGSound(1002, true, true);  // music on the first source
//   AudioManager::PlaySound(1000);                // an effect on the first idle other one
//   AudioManager::PlaySound(1004, true);          // a looping effect...
//   AudioManager::StopSound(1004);                // ...stopped by id
//   AudioManager::SetSoundMuteState(true);        // mutes every effect source, saved
//
// The manager owns no sources: the first audio source on the root plays
// music, the others form the effect pool in component order. Clips are read
// from "audio.resource" by the sound row's AudioName on every play, never
// cached. An id missing from the sound table goes to the debug log only; a
// missing source, bundle or clip is a warning; nothing is ever queued.
// Sources that no longer exist (a previous world's) read as absent.
// Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/scene/handle.h"

class AudioManager {
 public:
  static constexpr const char* MusicMuteKey = "MusicMute";
  static constexpr const char* SoundMuteKey = "SoundMute";
  static constexpr const char* MusicVolumeKey = "PE_MusicVolume";
  static constexpr const char* SoundVolumeKey = "PE_SoundVolume";

  static AudioManager& Instance();
  // Tests: forgets every source and record.
  static void ResetInstance();

  static void InitAudioMgr(engine::ObjectHandle root);
  static void PlaySound(std::uint32_t id, bool isloop = false);
  static void PlayBGSound(std::uint32_t id, bool isloop, bool forceStopPlaying);
  // Stops the looping effect recorded for the id, while it still plays that
  // id's clip (a source since reused by another effect is left alone).
  static void StopSound(std::uint32_t id);
  static void StopSound();
  static void StopMusic();
  static void PauseMusic(bool ispause);
  // Every source's volume to 0, not saved.
  static void Quiet();
  // The first pool source, in pool order, that is not playing; nullptr if none.
  static engine::AudioSource* GetIdleSoundAudioSource();

  // The setters save at once; the keys hold for everybody on the device.
  static bool MusicMuteState();
  static void SetMusicMuteState(bool mute);
  static bool SoundMuteState();
  static void SetSoundMuteState(bool mute);
  static float MusicVolume();
  static void SetMusicVolume(float volume);
  static float SoundVolume();
  static void SetSoundVolume(float volume);

  engine::AudioSourceRef BGMusicSource;
  std::vector<engine::AudioSourceRef> AudioSourceList;
  std::map<std::uint32_t, engine::AudioSourceRef> CurAudioSourceDictionary;
  engine::ObjectHandle AudioMgrObj;

 private:
  // The pool sources that still exist, in pool order.
  std::vector<engine::AudioSource*> Pool() const;
  engine::AudioSource* Music() const { return BGMusicSource.Get(); }
};

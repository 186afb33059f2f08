/*
 * The bodies are empty: arguments are ignored, so any id is accepted.
 */
#include "core/audio_manager.h"

void AudioManager::InitAudioMgr(engine::ObjectHandle) {}
void AudioManager::PlayBGSound(int, bool, bool) {}
void AudioManager::PlaySound(int) {}

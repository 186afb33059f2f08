/*
 * Plays sound 1000 through the audio manager for click handlers.
 */
#include "ui/click_sound.h"

#include "data/audio_manager.h"

void PlayClickSound() { AudioManager::PlaySound(1000); }

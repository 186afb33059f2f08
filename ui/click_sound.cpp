#include "ui/click_sound.h"

#include "core/audio_manager.h"

void PlayClickSound() { AudioManager::PlaySound(1000); }

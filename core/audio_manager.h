// Music and sound effects by sound-table id. Least version: plays nothing.
#pragma once

#include "engine/scene/handle.h"

class AudioManager {
 public:
  static void InitAudioMgr(engine::ObjectHandle root);
  static void PlayBGSound(int id, bool loop, bool replace);
  static void PlaySound(int id);
};

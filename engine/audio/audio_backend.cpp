/*
 * Holds the one installed backend, which starts as the silent one, and moves live sources over
 * when it is replaced.
 */
#include "engine/audio/audio_backend.h"

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

std::unique_ptr<AudioBackend>& Slot() {
  static std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>();
  return backend;
}

}  // namespace

AudioBackend& GetAudioBackend() { return *Slot(); }

void InstallAudioBackend(std::unique_ptr<AudioBackend> backend) {
  // The old backend lives until every voice it made has been replaced.
  std::unique_ptr<AudioBackend> old = std::move(Slot());
  // The slot is filled before the sources are visited, because HandOverVoice asks GetAudioBackend
  // for its new voice.
  Slot() = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
  std::vector<AudioSource*> sources;
  for (ObjectHandle root : World::Get().Roots())
    if (Object* o = root.Get()) o->GetComponentsInChildren(sources);
  for (AudioSource* s : sources) s->HandOverVoice();
}

}  // namespace engine

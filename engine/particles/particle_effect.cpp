/*
 * Shows an object's shapes for a limited time by switching them on in Play and off in Stop. Living
 * effects register in one shared list from Awake to OnDestroy, and AdvanceAll walks it to move
 * their clocks.
 */
#include "engine/particles/particle_effect.h"

#include <algorithm>
#include <vector>

#include "engine/graphics/shape_renderer.h"
#include "engine/properties/property_parse.h"
#include "engine/scene/object.h"

namespace engine {
namespace {
std::vector<ParticleEffect*>& Effects() {
  static std::vector<ParticleEffect*> e;
  return e;
}
}  // namespace

void ParticleEffect::Configure(const ComponentDesc& spec) {
  duration = props::Float(spec.properties, "duration", duration);
  playOnAwake = props::Bool(spec.properties, "playOnAwake", playOnAwake);
}

void ParticleEffect::Awake() {
  Effects().push_back(this);
  if (playOnAwake) Play();
  else Show(false);
}

// The children's shapes are added after this component: hide them too.
void ParticleEffect::Start() {
  if (!playing_) Show(false);
}

void ParticleEffect::OnDestroy() { std::erase(Effects(), this); }

void ParticleEffect::Show(bool on) {
  shapes_.clear();
  // Collected afresh on every call, so children added or removed since the last one are accounted
  // for.
  object().GetComponentsInChildren(shapes_);
  for (ShapeRenderer* s : shapes_) s->SetEnabled(on);
}

void ParticleEffect::Play() {
  playing_ = true;
  time_ = 0;
  Show(true);
}

void ParticleEffect::Stop() {
  playing_ = false;
  Show(false);
}

void ParticleEffect::Advance(float dt) {
  if (!playing_) return;
  time_ += dt;
  // With duration 1.2 and steps of 0.5 the clock reads 0.5, 1.0, 1.5, and the third step stops it.
  if (time_ >= duration) Stop();
}

void ParticleEffect::AdvanceAll(float dt) {
  // A copy, as an advance may end or add one; the buffer is kept.
  static std::vector<ParticleEffect*> effects;
  effects.assign(Effects().begin(), Effects().end());
  // Each pointer is looked up in the live list before use, as an earlier advance may have
  // destroyed that effect.
  for (ParticleEffect* e : effects)
    if (std::find(Effects().begin(), Effects().end(), e) != Effects().end()) e->Advance(dt);
}

void ParticleEffect::ResetAll() { Effects().clear(); }

}  // namespace engine

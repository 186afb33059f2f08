// engine/particles: an effect that plays for a while and is gone (the
// sparkle of a level-up, the smoke of a purchase, a burst of coins).
//
//   <component type="ParticleEffect" duration="1.2" playOnAwake="false"/>
//
//   auto* fx = effect->GetComponent<engine::ParticleEffect>();
//   fx->Play();            // from the start, also while playing
//   fx->isPlaying();       // until `duration` scaled seconds have passed
//
// What an effect shows are the shapes (ShapeRenderer) of its object and of
// its children: they are drawn only while it plays. Stop() ends it at once.
// Effects advance in phase 4 of the frame, with the scaled frame time.
#pragma once

#include <vector>

#include "engine/properties/configurable.h"
#include "engine/scene/component.h"

namespace engine {

class ShapeRenderer;

class ParticleEffect : public Component, public Configurable {
 public:
  float duration = 1.0f;
  bool playOnAwake = false;

  void Configure(const ComponentDesc& spec) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  float time() const { return time_; }

  static void AdvanceAll(float dt);
  static void ResetAll();

 private:
  void Show(bool on);
  void Advance(float dt);
  bool playing_ = false;
  float time_ = 0;
  std::vector<ShapeRenderer*> shapes_;  // kept between shows
};

}  // namespace engine

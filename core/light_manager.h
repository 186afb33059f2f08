// The day light of a map scene: sets the intensity of the Light on its own
// object from the game clock's time of day.
//
// The scene gives the curve as list items, one key per item, sorted or not:
//
//   <component type="LightManager">
//     <list name="IntensityCurve">
//       <item time="0" value="0.3"/>
//       <item time="12" value="1"/>
//       <item time="24" value="0.3"/>
//     </list>
//   </component>
//
// `time` is the hour of the day (0 to 24), `value` the intensity. Between
// keys the curve is linear; before the first and after the last key it
// holds that key's value. A key whose time or value does not parse is logged
// and skipped. Without a Light or without keys the clock's calls are ignored.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "engine/templates/component_registry.h"

namespace engine {
class Light;
}

class LightManager : public engine::Component, public engine::Configurable {
 public:
  struct CurveKey {
    float time = 0;
    float value = 0;
  };

  void Configure(const engine::ComponentDesc& spec) override;
  void Start() override;
  void OnDestroy() override;

  // The light hook of the game clock.
  void UpdateLightIntensity(float Time);
  // The curve at `hour` (clamped to 0..24); 0 without keys.
  float Evaluate(float hour) const;

  std::vector<CurveKey> IntensityCurve;  // sorted by time

 private:
  engine::Light* light = nullptr;
  // Lets the clock's hook outlive this component safely.
  std::shared_ptr<LightManager*> self;
};

#include "core/light_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/game_time_manger.h"
#include "engine/light/light.h"
#include "engine/log/log.h"
#include "engine/properties/property_parse.h"
#include "engine/scene/object.h"

void LightManager::Configure(const engine::ComponentDesc& spec) {
  IntensityCurve.clear();
  auto it = spec.lists.find("IntensityCurve");
  if (it == spec.lists.end()) return;
  constexpr float bad = std::numeric_limits<float>::quiet_NaN();
  for (const auto& item : it->second) {
    const float t = engine::props::Float(item, "time", bad);
    const float v = engine::props::Float(item, "value", bad);
    if (std::isnan(t) || std::isnan(v)) {
      engine::Log::Error("LightManager: a key of IntensityCurve lacks a readable time or value; skipped");
      continue;
    }
    IntensityCurve.push_back({t, v});
  }
  std::stable_sort(IntensityCurve.begin(), IntensityCurve.end(),
                   [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

void LightManager::Start() {
  light = object().GetComponent<engine::Light>();
  self = std::make_shared<LightManager*>(this);
  std::weak_ptr<LightManager*> weak = self;
  CGameTimeManger::GetInstance().RegisteredUpdateLightActoin([weak](float time) {
    if (auto alive = weak.lock()) (*alive)->UpdateLightIntensity(time);
  });
}

void LightManager::OnDestroy() {
  self.reset();
  light = nullptr;
}

void LightManager::UpdateLightIntensity(float Time) {
  if (!light || IntensityCurve.empty()) return;
  light->intensity = Evaluate(Time);
}

float LightManager::Evaluate(float hour) const {
  if (IntensityCurve.empty()) return 0;
  hour = std::clamp(hour, 0.0f, 24.0f);
  if (hour <= IntensityCurve.front().time) return IntensityCurve.front().value;
  if (hour >= IntensityCurve.back().time) return IntensityCurve.back().value;
  auto hi = std::upper_bound(IntensityCurve.begin(), IntensityCurve.end(), hour,
                             [](float h, const CurveKey& k) { return h < k.time; });
  auto lo = hi - 1;
  const float span = hi->time - lo->time;
  if (span <= 0) return hi->value;
  const float f = (hour - lo->time) / span;
  return lo->value + (hi->value - lo->value) * f;
}

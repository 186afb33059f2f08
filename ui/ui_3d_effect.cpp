/*
 * Builds the effect and its camera on each enable and tears both down on disable. One generated
 * texture name links the camera's output to the raw image. Neither object is a child of the
 * control, so OnDisable has to destroy them through their handles.
 */
#include "ui/ui_3d_effect.h"

#include <atomic>

#include "engine/camera/camera.h"
#include "engine/log/log.h"
#include "engine/properties/property_parse.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/templates/object_template.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "services/asset_bundle_manager.h"

namespace {
// The counter is shared by all instances, so names run "UI3DEffect#1", "UI3DEffect#2" and so on,
// and two effects don't draw into the same texture.
std::string NewTextureName() {
  static std::atomic<int> n{0};
  return "UI3DEffect#" + std::to_string(++n);
}
}  // namespace

// Each member's current value is passed as the fallback, so an attribute left out keeps the
// default from the class.
void UI3DEffect::Configure(const engine::ComponentDesc& spec) {
  const auto& p = spec.properties;
  effectPrefab = engine::props::String(p, "effectPrefab", effectPrefab);
  bundle = engine::props::String(p, "bundle", bundle);
  orthographic = engine::props::Bool(p, "orthographic", orthographic);
  orthographicSize = engine::props::Float(p, "orthographicSize", orthographicSize);
  far = engine::props::Float(p, "far", far);
  cameraPos = engine::props::Vec3(p, "cameraPos", cameraPos);
  Pos = engine::props::Vec3(p, "Pos", Pos);
  Rot = engine::props::Vec3(p, "Rot", Rot);
  // A bit mask, not a layer number, since it goes straight into cullingMask: the default 1 << 14
  // selects layer 14, while a value of 14 would select layers 1, 2 and 3.
  layer = static_cast<int>(engine::props::Int(p, "layer", layer));
}

void UI3DEffect::Awake() {
  rawImage = object().GetComponent<engine::ui::RawImage>();
  if (!rawImage) rawImage = object().AddComponent<engine::ui::RawImage>();
}

engine::ui::RectTransform* UI3DEffect::rectTransform() const {
  return object().GetComponent<engine::ui::RectTransform>();
}

void UI3DEffect::OnEnable() {
  // Covers an enable that arrives before Awake; the code below uses rawImage unchecked.
  if (!rawImage) Awake();
  std::shared_ptr<const engine::ObjectTemplate> tmpl;
  if (!effectPrefab.empty())
    if (const engine::AssetBundle* b = AssetBundleManager::GetAssetBundle(bundle)) tmpl = b->LoadTemplate(effectPrefab);
  // An empty name, an unknown bundle and a template missing from its bundle all end here.
  if (!tmpl) {
    rawImage->texture.clear();
    engine::Log::Error("EffectPrefab can't be null");
    return;
  }
  effectGO = engine::Instantiate(*tmpl);
  rtCamera = engine::World::Get().CreateObject("UIEffectCamera");
  engine::Object* effect = effectGO.Get();
  engine::Object* cameraObject = rtCamera.Get();
  if (!effect || !cameraObject) {
    engine::Log::Error("UI3DEffect: the effect " + effectPrefab + " could not be made");
    return;
  }
  auto* cam = cameraObject->AddComponent<engine::Camera>();
  const engine::ui::Rect r = rectTransform() ? rectTransform()->rect() : engine::ui::Rect{};
  // Fractions are cut off: a width of 256.7 gives 256, and 0.6 counts as zero size.
  const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
  if (w > 0 && h > 0) renderTexture = {NewTextureName(), w, h, 24, 4};
  else engine::Log::Warning("UI3DEffect on a control of zero size: nothing is rendered");
  cam->backgroundColor = glm::vec4(0.0f);
  cam->cullingMask = layer;
  cam->targetTexture = renderTexture.name;
  cam->orthographic = orthographic;
  cam->orthographicSize = orthographicSize;
  cam->farClip = far;
  // Pos and Rot are therefore relative to the camera: with cameraPos 0 0 -10 and Pos 0 0 1 the
  // effect stands at 0 0 -9.
  effect->SetParent(rtCamera, false);
  cameraObject->SetPosition(cameraPos);
  effect->transform().localPosition = Pos;
  effect->transform().localRotation = engine::EulerDegrees(Rot);
  rawImage->SetEnabled(true);
  rawImage->texture = renderTexture.name;
}

// OnDestroy calls this too, possibly after a disable, so the handles are emptied to make a second
// run harmless.
void UI3DEffect::OnDisable() {
  auto& world = engine::World::Get();
  if (effectGO.Get()) world.Destroy(effectGO);
  effectGO = {};
  if (rtCamera.Get()) world.Destroy(rtCamera);
  rtCamera = {};
  renderTexture = {};
  if (rawImage) {
    rawImage->texture.clear();
    rawImage->SetEnabled(false);
  }
}

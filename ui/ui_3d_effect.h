// Shows a 3D effect template inside the 2D interface: while enabled, the
// effect is instantiated under a camera of its own ("UIEffectCamera") that
// renders only `layer` into a render texture of the control's size, which
// the raw image on the same object shows. Placed on templates:
//
//   <component type="UI3DEffect" effectPrefab="Effect_LevelUp" bundle="building.resource"
//              orthographicSize="1" far="50" cameraPos="0 0 -10" Pos="0 0 1" Rot="0 0 0"/>
//
// Without a template the raw image shows nothing and the log says
// "EffectPrefab can't be null". A control of zero size gets no texture.
// Disabling destroys the effect, the camera object and the texture.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/templates/component_registry.h"

namespace engine::ui {
class RawImage;
class RectTransform;
}  // namespace engine::ui

struct RenderTextureInfo {
  std::string name;  // what the raw image and the camera refer to
  int width = 0;
  int height = 0;
  int depthBits = 24;
  int antiAliasing = 4;
};

class UI3DEffect : public engine::Component, public engine::Configurable {
 public:
  std::string effectPrefab;                 // template name; required
  std::string bundle = "building.resource";  // where the template is
  bool orthographic = true;
  float orthographicSize = 1.0f;
  float far = 50.0f;
  glm::vec3 cameraPos{0.0f};
  glm::vec3 Pos{0.0f, 0.0f, 1.0f};
  glm::vec3 Rot{0.0f};
  int layer = 1 << 14;

  void Configure(const engine::ComponentDesc& spec) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }

  engine::ui::RectTransform* rectTransform() const;
  engine::ObjectHandle effectGO;
  engine::ObjectHandle rtCamera;  // the camera's object
  bool HasRenderTexture() const { return !renderTexture.name.empty(); }
  const RenderTextureInfo& RenderTexture() const { return renderTexture; }

 private:
  RenderTextureInfo renderTexture;
  engine::ui::RawImage* rawImage = nullptr;
};

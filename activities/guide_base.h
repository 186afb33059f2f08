// The tutorial overlay's hole: where it is, how it glides and shrinks, and
// which clicks the overlay takes. Two shapes share one base: `CircleGuide`
// (radius "_Slider") and `RectGuide` (half sizes "_SliderX"/"_SliderY"),
// both around "_Center". Every value is in canvas-local units: canvas units
// with the origin at the canvas's centre.
//
//   auto* guide = overlay->AddComponent<CircleGuide>();   // beside the overlay Image
//   guide->Guide(canvas, buttonRect, TranslateType::Slow, 0.5f, 1.0f, 0.3f, nullptr);
//   guide->bRaycastEnable = false;   // clicks inside the button's rect pass
//
// Rules:
// - `Guide` reads the material of the Image on the same object at each call;
//   without one the hole is only kept in the fields.
// - The click test uses the target's own rect for both shapes. With no target,
//   or with `bRaycastEnable`, the overlay takes every click.
// - With a box collider the target is a marker control that is moved over the
//   scene object on screen, and the hole takes the marker's own size.
// - Glides and shrinks run on scaled time; a time of 0 completes at the first
//   frame (a glide) or starts no shrinking at all.
#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/raycast_filter.h"

namespace engine {
class BoxCollider;
namespace ui {
class Canvas;
class Material;
class RectTransform;
}  // namespace ui
}  // namespace engine

enum class TranslateType { Direct = 0, Slow = 1 };

class GuideBase : public engine::Component, public engine::ui::ICanvasRaycastFilter {
 public:
  engine::ui::Material* material = nullptr;
  glm::vec3 center{0.0f};
  engine::ObjectHandle target;
  std::array<glm::vec3, 4> targetCorners{};
  bool bRaycastEnable = true;
  float scaleTimer = 0.0f;
  float scaleTime = 0.0f;
  bool isScaling = false;
  glm::vec3 startCenter{0.0f};
  float centerTimer = 0.0f;
  float centerTime = 0.0f;
  bool isMoving = false;

  bool RaycastEnable() const { return bRaycastEnable; }
  void SetRaycastEnable(bool on) { bRaycastEnable = on; }

  bool IsRaycastLocationValid(glm::vec2 sp, const engine::Camera* eventCamera) const override;
  void Start() override {}
  void Update() override;

  virtual void Guide(const engine::ui::Canvas& _canvas, engine::ui::RectTransform* _target,
                     TranslateType _translateType, float _moveTime, float _scale, float _scaleTime,
                     const engine::BoxCollider* worldBoxConllider);

  // The material's current "_Center", or zero before any material.
  glm::vec3 Center() const;
  // A point of the UI tree (canvas space, origin at the bottom left) in
  // canvas-local units of that canvas.
  static glm::vec2 WorldToScreenPoint(const engine::ui::Canvas& canvas, glm::vec3 world);
  // Moves `marker` so that its rectangle's centre shows over a point of the
  // world (seen through the main camera); answers that point in
  // canvas-local units. Without a main camera the marker stays.
  static glm::vec2 MoveMarkerOver(const engine::ui::Canvas& canvas, engine::ui::RectTransform& marker, glm::vec3 world);

 protected:
  virtual void FrameStep(float dt);
  engine::ui::RectTransform* Target() const;
};

class CircleGuide : public GuideBase {
 public:
  float r = 0.0f;
  float scaleR = 0.0f;

  void Guide(const engine::ui::Canvas& _canvas, engine::ui::RectTransform* _target, TranslateType _translateType,
             float _moveTime, float _scale, float _scaleTime, const engine::BoxCollider* worldBoxConllider) override;

 protected:
  void FrameStep(float dt) override;
};

class RectGuide : public GuideBase {
 public:
  float width = 0.0f;
  float height = 0.0f;
  float scaleWidth = 0.0f;
  float scaleHeight = 0.0f;

  void Guide(const engine::ui::Canvas& _canvas, engine::ui::RectTransform* _target, TranslateType _translateType,
             float _moveTime, float _scale, float _scaleTime, const engine::BoxCollider* worldBoxConllider) override;

 protected:
  void FrameStep(float dt) override;
};

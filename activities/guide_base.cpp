/*
 * Places the hole of the tutorial overlay over a control or a scene object and animates it through
 * shader properties. `Guide` turns the target into a centre and, for a plain control, four
 * corners; the two shapes call the base first and then work out their size from what it left.
 * `FrameStep` of the base advances both timers, so the shapes call it before they read
 * `scaleTimer`. The material is borrowed from the Image at each `Guide`, which means the Image
 * must already carry the right one.
 */
#include "activities/guide_base.h"

#include <algorithm>
#include <cmath>

#include "core/game_function.h"
#include "core/game_main.h"
#include "engine/camera/camera.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/object.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/material.h"
#include "engine/ui/rect_transform.h"

namespace {

// Half the side of the square used without a target: half sizes of 2000 for the rectangle, a
// radius of about 2828 for the circle.
constexpr float kNoTargetHalf = 2000.0f;

glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * t; }
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// The centre of the collider's box in the world.
glm::vec3 BoundsCentre(const engine::BoxCollider& box) {
  // The fourth component of 1 makes the matrix apply its translation too; with 0 only rotation and
  // scale would count.
  return glm::vec3(box.object().WorldMatrix() * glm::vec4(box.center, 1.0f));
}

}  // namespace

engine::ui::RectTransform* GuideBase::Target() const {
  engine::Object* o = target.Get();
  return o ? o->GetComponent<engine::ui::RectTransform>() : nullptr;
}

glm::vec2 GuideBase::WorldToScreenPoint(const engine::ui::Canvas& canvas, glm::vec3 world) {
  // With a reference resolution of 750 by 1334, the point (375, 667) becomes (0, 0) and the bottom
  // left corner (-375, -667).
  return glm::vec2(world) - canvas.referenceResolution.get() * 0.5f;
}

glm::vec2 GuideBase::MoveMarkerOver(const engine::ui::Canvas& canvas, engine::ui::RectTransform& marker, glm::vec3 world) {
  const glm::vec2 now = WorldToScreenPoint(canvas, glm::vec3(marker.CanvasRect().center(), 0.0f));
  engine::Object* camObject = GameMain::MainCamera().Get();
  const engine::Camera* cam = camObject ? camObject->GetComponent<engine::Camera>() : nullptr;
  if (!cam) return now;
  const glm::vec2 local = GameFunction::WorldToLocalPointInRectangle(world, *cam, canvas, nullptr);
  // Adding the difference works wherever the marker's pivot lies: a centre at (10, 0) and a point
  // at (50, 20) give a shift of (40, 20). It relies on the marker's parents adding no scale or
  // rotation.
  marker.object().transform().localPosition += glm::vec3(local - now, 0.0f);
  return local;
}

glm::vec3 GuideBase::Center() const {
  if (!material) return glm::vec3(0.0f);
  return glm::vec3(material->GetVector("_Center"));
}

bool GuideBase::IsRaycastLocationValid(glm::vec2 sp, const engine::Camera*) const {
  const engine::ui::RectTransform* rt = Target();
  if (!rt || bRaycastEnable) return true;
  // True means the overlay keeps the click, so a point inside the target answers false and falls
  // through to the control.
  return !rt->ContainsCanvasPoint(sp);
}

void GuideBase::Guide(const engine::ui::Canvas& _canvas, engine::ui::RectTransform* _target,
                      TranslateType _translateType, float _moveTime, float, float,
                      const engine::BoxCollider* worldBoxConllider) {
  auto* image = object().GetComponent<engine::ui::Image>();
  material = image ? image->material.get() : nullptr;
  target = _target ? _target->object().handle() : engine::ObjectHandle{};
  if (!_target) {
    center = glm::vec3(0.0f);
    targetCorners = {glm::vec3(-kNoTargetHalf, -kNoTargetHalf, 0), glm::vec3(-kNoTargetHalf, kNoTargetHalf, 0),
                     glm::vec3(kNoTargetHalf, kNoTargetHalf, 0), glm::vec3(kNoTargetHalf, -kNoTargetHalf, 0)};
    return;
  }
  if (worldBoxConllider) {
    // This path leaves `targetCorners` as they were, which is why the shapes take their size from
    // the target's rect when there is a collider.
    center = glm::vec3(MoveMarkerOver(_canvas, *_target, BoundsCentre(*worldBoxConllider)), 0.0f);
  } else {
    const auto corners = _target->GetCanvasCorners();
    for (std::size_t i = 0; i < 4; ++i) targetCorners[i] = glm::vec3(WorldToScreenPoint(_canvas, glm::vec3(corners[i], 0.0f)), 0.0f);
    // The corners run bottom left, top left, top right, bottom right, so 0 and 3 span the width
    // and 0 and 1 the height.
    center.x = targetCorners[0].x + (targetCorners[3].x - targetCorners[0].x) * 0.5f;
    center.y = targetCorners[0].y + (targetCorners[1].y - targetCorners[0].y) * 0.5f;
  }
  if (_translateType == TranslateType::Slow) {
    // Starting from what the material shows now lets a new glide take over from an unfinished one
    // without a jump.
    startCenter = Center();
    isMoving = true;
    centerTimer = 0.0f;
    centerTime = _moveTime;
  } else if (_translateType == TranslateType::Direct) {
    // With start and end equal, a glide still running from an earlier call can only write this
    // same centre.
    startCenter = center;
    if (material) material->SetVector("_Center", glm::vec4(center, 0.0f));
  }
}

void GuideBase::Update() { FrameStep(engine::Time::deltaTime()); }

void GuideBase::FrameStep(float dt) {
  if (isScaling) {
    // The timer is a fraction, not seconds: 0.1 s of a 0.5 s shrink adds 0.2. It stays at 1
    // afterwards, so the shapes settle on their exact final size.
    scaleTimer = scaleTime > 0 ? std::clamp(scaleTimer + dt / scaleTime, 0.0f, 1.0f) : 1.0f;
    if (scaleTimer >= 1.0f) isScaling = false;
  }
  if (isMoving) {
    // A glide of no time is done at once rather than dividing by zero.
    centerTimer = centerTime > 0 ? centerTimer + dt / centerTime : 1.0f;
    if (material) material->SetVector("_Center", glm::vec4(Lerp(startCenter, center, std::clamp(centerTimer, 0.0f, 1.0f)), 0.0f));
    if (centerTimer >= 1.0f) {
      isMoving = false;
      centerTimer = 0.0f;
    }
  }
}

void CircleGuide::Guide(const engine::ui::Canvas& _canvas, engine::ui::RectTransform* _target,
                        TranslateType _translateType, float _moveTime, float _scale, float _scaleTime,
                        const engine::BoxCollider* worldBoxConllider) {
  GuideBase::Guide(_canvas, _target, _translateType, _moveTime, _scale, _scaleTime, worldBoxConllider);
  float w = 0, h = 0;
  if (_target && worldBoxConllider) {
    w = _target->rect().width;
    h = _target->rect().height;
  } else {
    w = targetCorners[3].x - targetCorners[0].x;
    h = targetCorners[1].y - targetCorners[0].y;
  }
  // Half the diagonal, so that the circle encloses the target's corners: a target of 60 by 80
  // gives a radius of 50.
  r = std::sqrt((w / 2) * (w / 2) + (h / 2) * (h / 2));
  if (_scale >= 1.0f && _scaleTime > 0.0f) {
    isScaling = true;
    scaleTime = _scaleTime;
    scaleTimer = 0.0f;
    // A scale of 1 starts the circle at twice its final radius.
    scaleR = (_scale + 1.0f) * r;
  } else {
    scaleR = r;
  }
  if (material) material->SetFloat("_Slider", scaleR);
}

void CircleGuide::FrameStep(float dt) {
  GuideBase::FrameStep(dt);
  if (material && scaleR != r) material->SetFloat("_Slider", Lerp(scaleR, r, scaleTimer));
}

void RectGuide::Guide(const engine::ui::Canvas& _canvas, engine::ui::RectTransform* _target,
                      TranslateType _translateType, float _moveTime, float _scale, float _scaleTime,
                      const engine::BoxCollider* worldBoxConllider) {
  GuideBase::Guide(_canvas, _target, _translateType, _moveTime, _scale, _scaleTime, worldBoxConllider);
  if (_target && worldBoxConllider) {
    width = _target->rect().width * 0.5f;
    height = _target->rect().height * 0.5f;
  } else {
    width = (targetCorners[3].x - targetCorners[0].x) * 0.5f;
    height = (targetCorners[1].y - targetCorners[0].y) * 0.5f;
  }
  if (_scaleTime > 0.0f) {
    // The start size is the final one enlarged by the scale: with 0.5, a half width of 100 shrinks
    // from 150.
    scaleWidth = (_scale + 1.0f) * width;
    scaleHeight = (_scale + 1.0f) * height;
    scaleTimer = 0.0f;
    isScaling = true;
    scaleTime = _scaleTime;
  } else {
    // Without a shrink the hole keeps its size: no start size from a stale scale.
    scaleWidth = width;
    scaleHeight = height;
  }
  if (material) {
    material->SetFloat("_SliderX", width);
    material->SetFloat("_SliderY", height);
  }
}

void RectGuide::FrameStep(float dt) {
  GuideBase::FrameStep(dt);
  if (material && (scaleWidth != width || scaleHeight != height)) {
    material->SetFloat("_SliderX", Lerp(scaleWidth, width, scaleTimer));
    material->SetFloat("_SliderY", Lerp(scaleHeight, height, scaleTimer));
  }
}

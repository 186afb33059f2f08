// A camera's full-screen image effect: which one is in force. The effect
// materials ("FX/BlackTransparent", "FX/MotionBlur") are not part of this
// renderer, so the component keeps the state the game sets and the window
// draws the camera unchanged.
#pragma once

#include "engine/scene/component.h"

enum class enEffectCameraType { None = 0, MotionBlur = 1, Black = 2 };

class EffectCamera : public engine::Component {
 public:
  void ShowEffect(enEffectCameraType effect) {
    mCurrEffect = effect;
    SetEnabled(true);
  }
  // Only the effect in force (or None) hides it.
  void Hide(enEffectCameraType effect) {
    if (effect != enEffectCameraType::None && effect != mCurrEffect) return;
    mCurrEffect = enEffectCameraType::None;
    SetEnabled(false);
  }
  enEffectCameraType CurrentEffect() const { return mCurrEffect; }

 private:
  enEffectCameraType mCurrEffect = enEffectCameraType::None;
};

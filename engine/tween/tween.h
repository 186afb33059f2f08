// engine/tween: tweens: values that move to a target value over scaled time,
// and sequences of them.
//
//   engine::Tweens::LocalMoveY(panel, 0.0f, 0.5f)
//       .SetEase(engine::Ease::InOutBack)
//       .OnComplete([] { ... });                    // runs once, at the end
//   engine::Sequence s = engine::Tweens::NewSequence();
//   s.Append(engine::Tweens::Scale(icon, 1.2f, 0.1f))
//    .Append(engine::Tweens::Scale(icon, 1.0f, 0.1f))
//    .AppendCallback([] { ... });
//   engine::Tweens::Kill(panel);                     // its tweens stop, no completion
//   engine::Tweens::LocalRotate(coin, {0, -30, 0}, 1.0f).SetYoyoForever();
//
// Rules:
// - Tweens advance in phase 4 of the frame with the scaled frame time, so
//   the global time scale speeds them up. A tween made before phase 4 takes
//   its first step in the same frame; one made during phase 4 waits for the
//   next frame. A tween starts from the value its target has when it
//   starts (after its delay); the default ease is OutQuad.
// - A tween whose target object is destroyed (or is being destroyed, with
//   itself or an ancestor marked) is killed without its completion; a
//   sequence dies with any of its tweens' targets.
// - `Kill(target)` stops every tween of the target and every sequence that
//   holds one; `KillAll` stops everything. With `complete` they first jump to
//   the end and run the completions.
// - A tween put into a sequence is driven by it alone; a Tween handle stays
//   safe to use after its tween ended (it then does nothing).
#pragma once

#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "engine/scene/handle.h"
#include "engine/tween/ease.h"

namespace engine {

namespace detail {
struct TweenCore;
}

class Tween {
 public:
  Tween() = default;

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  Tween& OnComplete(std::function<void()> callback);
  // Plays back and forth for ever (there and back count as two plays); it
  // never completes. Not for tweens in a sequence.
  Tween& SetYoyoForever();
  // What Kill(target) and the target's destruction act on.
  Tween& SetTarget(ObjectHandle target);

  // Not yet finished and not killed.
  bool IsActive() const;
  void Kill(bool complete = false);
  // Delay plus duration.
  float Duration() const;
  explicit operator bool() const { return static_cast<bool>(core_); }

 protected:
  friend class Tweens;
  friend class Sequence;
  std::shared_ptr<detail::TweenCore> core_;
};

class Sequence : public Tween {
 public:
  // After everything appended so far.
  Sequence& Append(Tween tween);
  // Together with the last appended tween.
  Sequence& Join(Tween tween);
  Sequence& Insert(float atSeconds, Tween tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
};

class Tweens {
 public:
  static Tween LocalMove(ObjectHandle target, glm::vec3 to, float duration);
  static Tween LocalMoveX(ObjectHandle target, float to, float duration);
  static Tween LocalMoveY(ObjectHandle target, float to, float duration);
  static Tween Scale(ObjectHandle target, glm::vec3 to, float duration);
  static Tween Scale(ObjectHandle target, float to, float duration);
  // Local rotation, as Euler degrees.
  static Tween LocalRotate(ObjectHandle target, glm::vec3 toDegrees, float duration);
  // The alpha of the object's canvas group, else of its graphic.
  static Tween Fade(ObjectHandle target, float toAlpha, float duration);
  // The fill amount of the object's image.
  static Tween FillAmount(ObjectHandle target, float to, float duration);
  // Any float, through a setter; bound to `target` when one is given.
  static Tween Value(float from, float to, float duration, std::function<void(float)> setter,
                     ObjectHandle target = {});
  // Calls `callback` after `delay` seconds.
  static Tween DelayedCall(float delay, std::function<void()> callback, ObjectHandle target = {});
  static Sequence NewSequence();

  // Number of tweens and sequences stopped.
  static int Kill(ObjectHandle target, bool complete = false);
  static int KillAll(bool complete = false);
  static int ActiveCount();

  // Frame loop (phase 4).
  static void Advance(float dt);
  static void Reset();

 private:
  static Tween Wrap(std::shared_ptr<detail::TweenCore> core);
};

}  // namespace engine

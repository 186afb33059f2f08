#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace engine {
namespace detail {

struct TweenCore {
  ObjectHandle target;
  bool hasTarget = false;
  float duration = 0.0f;
  float delay = 0.0f;
  float elapsed = 0.0f;
  Ease ease = Ease::OutQuad;
  std::function<void()> begin;
  std::function<void(float)> apply;
  std::function<void()> onComplete;
  bool started = false;
  bool finished = false;
  bool killed = false;
  bool inSequence = false;
  bool yoyo = false;

  struct Item {
    float at = 0.0f;
    std::shared_ptr<TweenCore> tween;
    std::function<void()> callback;
    bool fired = false;
  };
  bool isSequence = false;
  std::vector<Item> items;
  float lastStart = 0.0f;

  float End(const Item& i) const { return i.at + (i.tween ? i.tween->delay + i.tween->duration : 0.0f); }
};

}  // namespace detail

namespace {

using detail::TweenCore;
using CorePtr = std::shared_ptr<TweenCore>;

std::vector<CorePtr>& List() {
  static std::vector<CorePtr> list;
  return list;
}

bool TargetGone(const TweenCore& t) {
  if (!t.hasTarget) return false;
  const Object* o = t.target.Get();
  for (const Object* p = o; p; p = p->parentObject())
    if (p->destroyed()) return true;
  return o == nullptr;
}

bool AnyTargetGone(const TweenCore& t) {
  if (TargetGone(t)) return true;
  for (auto& i : t.items)
    if (i.tween && AnyTargetGone(*i.tween)) return true;
  return false;
}

bool HasTarget(const TweenCore& t, ObjectHandle target) {
  if (t.hasTarget && t.target == target) return true;
  for (auto& i : t.items)
    if (i.tween && HasTarget(*i.tween, target)) return true;
  return false;
}

void Begin(TweenCore& t) {
  if (t.started) return;
  t.started = true;
  if (t.begin) t.begin();
}

// Brings a tween to local time `e` (delay excluded). True when it ended.
bool PlayTo(TweenCore& t, float e);

bool PlaySequenceTo(TweenCore& s, float e) {
  for (std::size_t k = 0; k < s.items.size(); ++k) {
    if (s.killed) return true;
    auto& item = s.items[k];
    if (e < item.at) continue;
    if (item.callback) {
      if (!item.fired) {
        item.fired = true;
        auto cb = item.callback;
        cb();
      }
      continue;
    }
    TweenCore& c = *item.tween;
    if (c.finished) continue;
    const float local = e - item.at - c.delay;
    if (local < 0.0f) continue;
    PlayTo(c, std::min(local, c.duration));
  }
  return e >= s.duration;
}

bool PlayTo(TweenCore& t, float e) {
  Begin(t);
  if (t.isSequence) {
    if (!PlaySequenceTo(t, e)) return false;
  } else if (t.yoyo && t.duration > 0.0f) {
    // Odd plays run backwards; the clock stays within two plays.
    const float round = 2.0f * t.duration;
    t.elapsed -= std::floor(e / round) * round;
    const float local = t.elapsed - t.delay;
    const float p = local < t.duration ? local / t.duration : 2.0f - local / t.duration;
    if (t.apply) t.apply(EaseValue(t.ease, p));
    return false;
  } else {
    const float p = t.duration <= 0.0f ? 1.0f : std::min(1.0f, e / t.duration);
    if (t.apply) t.apply(EaseValue(t.ease, p));
    if (e < t.duration) return false;
  }
  if (t.killed) return true;
  t.finished = true;
  if (t.onComplete) {
    auto cb = t.onComplete;
    cb();
  }
  return true;
}

// One frame of a top-level tween. True when it is over.
bool Step(TweenCore& t, float dt) {
  if (t.killed || t.finished) return true;
  if (AnyTargetGone(t)) {
    t.killed = true;
    return true;
  }
  t.elapsed += dt;
  const float e = t.elapsed - t.delay;
  if (e < 0.0f) return false;
  return PlayTo(t, e);
}

void Finish(TweenCore& t) {
  if (t.killed || t.finished || AnyTargetGone(t)) return;
  t.elapsed = t.delay + t.duration;
  PlayTo(t, t.duration);
}

CorePtr Make(ObjectHandle target, float duration) {
  auto c = std::make_shared<TweenCore>();
  c->target = target;
  c->hasTarget = true;
  c->duration = std::max(0.0f, duration);
  List().push_back(c);
  return c;
}

template <class Get, class Set>
CorePtr MakeValue(ObjectHandle target, float duration, Get get, Set set, glm::vec3 to) {
  auto c = Make(target, duration);
  auto from = std::make_shared<glm::vec3>(0.0f);
  c->begin = [target, from, get] {
    if (Object* o = target.Get()) *from = get(*o);
  };
  c->apply = [target, from, set, to](float k) {
    if (Object* o = target.Get()) set(*o, *from + (to - *from) * k);
  };
  return c;
}

}  // namespace

Tween& Tween::SetEase(Ease ease) {
  if (core_) core_->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (core_) core_->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (core_) core_->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::SetYoyoForever() {
  if (core_ && !core_->isSequence) core_->yoyo = true;
  return *this;
}

Tween& Tween::SetTarget(ObjectHandle target) {
  if (core_) {
    core_->target = target;
    core_->hasTarget = true;
  }
  return *this;
}

bool Tween::IsActive() const { return core_ && !core_->killed && !core_->finished; }

void Tween::Kill(bool complete) {
  if (!core_ || core_->inSequence) return;
  if (complete) Finish(*core_);
  core_->killed = true;
}

float Tween::Duration() const { return core_ ? core_->delay + core_->duration : 0.0f; }

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
  if (!core_ || !tween.core_ || tween.core_->inSequence || tween.core_ == core_) return *this;
  tween.core_->inSequence = true;
  detail::TweenCore::Item item;
  item.at = std::max(0.0f, atSeconds);
  item.tween = tween.core_;
  core_->lastStart = item.at;
  core_->duration = std::max(core_->duration, core_->End(item));
  core_->items.push_back(std::move(item));
  return *this;
}

Sequence& Sequence::Append(Tween tween) { return Insert(core_ ? core_->duration : 0.0f, std::move(tween)); }

Sequence& Sequence::Join(Tween tween) { return Insert(core_ ? core_->lastStart : 0.0f, std::move(tween)); }

Sequence& Sequence::AppendInterval(float seconds) {
  if (core_) core_->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (!core_) return *this;
  detail::TweenCore::Item item;
  item.at = core_->duration;
  item.callback = std::move(callback);
  core_->items.push_back(std::move(item));
  return *this;
}

Tween Tweens::LocalMove(ObjectHandle target, glm::vec3 to, float duration) {
  return Wrap(MakeValue(
      target, duration, [](Object& o) { return o.transform().localPosition; },
      [](Object& o, glm::vec3 v) { o.transform().localPosition = v; }, to));
}

Tween Tweens::LocalMoveX(ObjectHandle target, float to, float duration) {
  return Wrap(MakeValue(
      target, duration, [](Object& o) { return glm::vec3(o.transform().localPosition.x, 0, 0); },
      [](Object& o, glm::vec3 v) { o.transform().localPosition.x = v.x; }, glm::vec3(to, 0, 0)));
}

Tween Tweens::LocalMoveY(ObjectHandle target, float to, float duration) {
  return Wrap(MakeValue(
      target, duration, [](Object& o) { return glm::vec3(o.transform().localPosition.y, 0, 0); },
      [](Object& o, glm::vec3 v) { o.transform().localPosition.y = v.x; }, glm::vec3(to, 0, 0)));
}

Tween Tweens::Scale(ObjectHandle target, glm::vec3 to, float duration) {
  return Wrap(MakeValue(
      target, duration, [](Object& o) { return o.transform().localScale; },
      [](Object& o, glm::vec3 v) { o.transform().localScale = v; }, to));
}

Tween Tweens::Scale(ObjectHandle target, float to, float duration) { return Scale(target, glm::vec3(to), duration); }

Tween Tweens::LocalRotate(ObjectHandle target, glm::vec3 toDegrees, float duration) {
  return Wrap(MakeValue(
      target, duration, [](Object& o) { return ToEulerDegrees(o.transform().localRotation); },
      [](Object& o, glm::vec3 v) { o.transform().localRotation = EulerDegrees(v); }, toDegrees));
}

Tween Tweens::Fade(ObjectHandle target, float toAlpha, float duration) {
  auto get = [](Object& o) {
    if (auto* g = o.GetComponent<ui::CanvasGroup>()) return glm::vec3(g->alpha, 0, 0);
    if (auto* gr = o.GetComponent<ui::Graphic>()) return glm::vec3(gr->color.a, 0, 0);
    return glm::vec3(0.0f);
  };
  auto set = [](Object& o, glm::vec3 v) {
    if (auto* g = o.GetComponent<ui::CanvasGroup>()) g->alpha = v.x;
    else if (auto* gr = o.GetComponent<ui::Graphic>()) gr->color.a = v.x;
  };
  return Wrap(MakeValue(target, duration, get, set, glm::vec3(toAlpha, 0, 0)));
}

Tween Tweens::FillAmount(ObjectHandle target, float to, float duration) {
  return Wrap(MakeValue(
      target, duration,
      [](Object& o) {
        auto* img = o.GetComponent<ui::Image>();
        return glm::vec3(img ? img->fillAmount : 0.0f, 0, 0);
      },
      [](Object& o, glm::vec3 v) {
        if (auto* img = o.GetComponent<ui::Image>()) img->SetFillAmount(v.x);
      },
      glm::vec3(to, 0, 0)));
}

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> setter, ObjectHandle target) {
  auto c = Make(target, duration);
  c->hasTarget = static_cast<bool>(target.index);
  c->apply = [from, to, setter = std::move(setter)](float k) {
    if (setter) setter(from + (to - from) * k);
  };
  return Wrap(c);
}

Tween Tweens::DelayedCall(float delay, std::function<void()> callback, ObjectHandle target) {
  Tween t = Value(0.0f, 0.0f, 0.0f, nullptr, target);
  t.SetDelay(delay).OnComplete(std::move(callback));
  return t;
}

Sequence Tweens::NewSequence() {
  auto c = Make({}, 0.0f);
  c->hasTarget = false;
  c->isSequence = true;
  c->ease = Ease::Linear;
  Sequence s;
  s.core_ = c;
  return s;
}

int Tweens::Kill(ObjectHandle target, bool complete) {
  int n = 0;
  auto copy = List();
  for (auto& c : copy) {
    if (c->inSequence || c->killed || c->finished || !HasTarget(*c, target)) continue;
    if (complete) Finish(*c);
    c->killed = true;
    ++n;
  }
  return n;
}

int Tweens::KillAll(bool complete) {
  int n = 0;
  auto copy = List();
  for (auto& c : copy) {
    if (c->inSequence || c->killed || c->finished) continue;
    if (complete) Finish(*c);
    c->killed = true;
    ++n;
  }
  return n;
}

int Tweens::ActiveCount() {
  int n = 0;
  for (auto& c : List())
    if (!c->inSequence && !c->killed && !c->finished) ++n;
  return n;
}

void Tweens::Advance(float dt) {
  // A snapshot kept between frames: a steady frame allocates nothing.
  static std::vector<CorePtr> copy;
  copy.assign(List().begin(), List().end());
  for (auto& c : copy)
    if (!c->inSequence) Step(*c, dt);
  copy.clear();
  std::erase_if(List(), [](const CorePtr& c) { return c->inSequence || c->killed || c->finished; });
}

void Tweens::Reset() { List().clear(); }

Tween Tweens::Wrap(std::shared_ptr<detail::TweenCore> core) {
  Tween t;
  t.core_ = std::move(core);
  return t;
}

}  // namespace engine

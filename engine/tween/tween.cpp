/*
 * Runs timed changes of object properties and plain floats, alone or placed on a sequence's
 * timeline. A factory takes a core from a spare pool or the heap, puts it in one shared list and
 * returns a handle whose setters edit that core. Each frame the advance steps a snapshot of the
 * list, which writes eased values and runs completions, then sweeps out ended cores and recycles
 * those nobody else holds. Killing only marks a core, so the list keeps its entry until that sweep
 * and callbacks may kill or create tweens midway. The lists are unlocked statics, so calls must
 * not overlap across threads.
 */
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

// State of one tween or one sequence. A sequence keeps Kind::None, writes no property itself and
// drives the cores in `items`.
struct TweenCore {
  // What a tween moves: a fixed kind, so making one captures nothing on the heap.
  enum class Kind { None, LocalMove, LocalMoveX, LocalMoveY, Scale, LocalRotate, Fade, FillAmount, Value };
  Kind kind = Kind::None;
  // Kinds that move a single number use x alone, LocalMoveY included. For property kinds Begin
  // overwrites `from` once the delay is over.
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  ObjectHandle target;
  // Tells a tween that never had a target from one whose target has died; only the second is
  // killed.
  bool hasTarget = false;
  float duration = 0.0f;
  float delay = 0.0f;
  // Includes the delay, so the time actually played is `elapsed - delay`.
  float elapsed = 0.0f;
  Ease ease = Ease::OutQuad;
  std::function<void(float)> setter;  // Kind::Value
  std::function<void()> onComplete;
  bool started = false;
  bool finished = false;
  bool killed = false;
  // Set by Insert. From then on the sequence drives this core, and the main list and the kill
  // calls pass over it.
  bool inSequence = false;
  bool yoyo = false;

  // Holds either a child tween or a callback; `at` counts from the end of the sequence's own
  // delay.
  struct Item {
    float at = 0.0f;
    std::shared_ptr<TweenCore> tween;
    std::function<void()> callback;
    bool fired = false;
  };
  bool isSequence = false;
  std::vector<Item> items;
  // Start of the tween inserted last, which is where Join puts the next one.
  float lastStart = 0.0f;

  // A tween at 1 with delay 0.5 and duration 2 ends at 3.5; a callback ends where it starts.
  float End(const Item& i) const { return i.at + (i.tween ? i.tween->delay + i.tween->duration : 0.0f); }
};

}  // namespace detail

namespace {

using detail::TweenCore;
using CorePtr = std::shared_ptr<TweenCore>;

// Room for the tweens a busy screen runs at once, taken with the first one:
// a frame that runs more than ever before does not grow the lists.
constexpr std::size_t kRoom = 64;

std::vector<CorePtr> Reserved() {
  std::vector<CorePtr> v;
  v.reserve(kRoom);
  return v;
}

// Shares ownership of the running tweens, so one keeps playing after its caller drops the handle.
std::vector<CorePtr>& List() {
  static std::vector<CorePtr> list = Reserved();
  return list;
}

// Ended tweens nobody holds a handle to, kept for the next ones. Those that
// were sequences keep their item lists' room, and go to sequences again.
std::vector<CorePtr>& Spares(bool sequence) {
  static std::vector<CorePtr> tweens = Reserved();
  static std::vector<CorePtr> sequences = Reserved();
  return sequence ? sequences : tweens;
}

void Recycle(CorePtr&& c) {
  if (c.use_count() != 1) return;  // a handle still reads it
  // Children are judged one by one: a child with a live handle stays out of the pool while its
  // siblings are reused.
  for (auto& item : c->items)
    if (item.tween) Recycle(std::move(item.tween));
  c->items.clear();
  // Assigning a fresh core would throw away the vector's room, so the emptied vector is set aside
  // and put back. Its capacity then decides which pool the core joins.
  std::vector<TweenCore::Item> items = std::move(c->items);
  *c = TweenCore{};
  c->items = std::move(items);
  Spares(c->items.capacity() > 0).push_back(std::move(c));
}

// Gives the start value in the same layout Write expects: single numbers sit in x, so LocalMoveY
// reads the object's y into x.
glm::vec3 Read(TweenCore::Kind kind, Object& o) {
  using K = TweenCore::Kind;
  switch (kind) {
    case K::LocalMove:
      return o.transform().localPosition;
    case K::LocalMoveX:
      return glm::vec3(o.transform().localPosition.x, 0, 0);
    case K::LocalMoveY:
      return glm::vec3(o.transform().localPosition.y, 0, 0);
    case K::Scale:
      return o.transform().localScale;
    case K::LocalRotate:
      return ToEulerDegrees(o.transform().localRotation);
    case K::Fade:
      // A canvas group wins over a graphic, in the same order as in Write; otherwise a fade would
      // start from one component's alpha and change the other's.
      if (auto* g = o.GetComponent<ui::CanvasGroup>()) return glm::vec3(g->alpha, 0, 0);
      if (auto* gr = o.GetComponent<ui::Graphic>()) return glm::vec3(gr->color.a, 0, 0);
      return glm::vec3(0.0f);
    case K::FillAmount: {
      auto* img = o.GetComponent<ui::Image>();
      return glm::vec3(img ? img->fillAmount : 0.0f, 0, 0);
    }
    case K::None:
    case K::Value:
      break;
  }
  return glm::vec3(0.0f);
}

void Write(TweenCore::Kind kind, Object& o, glm::vec3 v) {
  using K = TweenCore::Kind;
  switch (kind) {
    case K::LocalMove:
      o.transform().localPosition = v;
      break;
    case K::LocalMoveX:
      o.transform().localPosition.x = v.x;
      break;
    case K::LocalMoveY:
      o.transform().localPosition.y = v.x;
      break;
    case K::Scale:
      o.transform().localScale = v;
      break;
    case K::LocalRotate:
      // Each angle is blended on its own before the rotation is rebuilt, so going from 0 to 270
      // degrees passes through 135 rather than taking the short way round.
      o.transform().localRotation = EulerDegrees(v);
      break;
    case K::Fade:
      if (auto* g = o.GetComponent<ui::CanvasGroup>()) g->alpha = v.x;
      else if (auto* gr = o.GetComponent<ui::Graphic>()) gr->color.a = v.x;
      break;
    case K::FillAmount:
      if (auto* img = o.GetComponent<ui::Image>()) img->SetFillAmount(v.x);
      break;
    case K::None:
    case K::Value:
      break;
  }
}

// `k` is the eased progress and is not clamped, so an ease that leaves 0 to 1 carries the value
// past its ends. From 10 to 20, a `k` of 1.1 writes 21.
void Apply(TweenCore& t, float k) {
  if (t.kind == TweenCore::Kind::Value) {
    if (t.setter) t.setter(t.from.x + (t.to.x - t.from.x) * k);
    return;
  }
  if (t.kind == TweenCore::Kind::None) return;
  if (Object* o = t.target.Get()) Write(t.kind, *o, t.from + (t.to - t.from) * k);
}

// An object counts as gone as soon as it or an ancestor is marked destroyed, even while its handle
// still resolves.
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

// Reads the start value once, at the first play after the delay, so changes made to the target
// while the tween waits are respected. Value tweens keep the `from` they were given.
void Begin(TweenCore& t) {
  if (t.started) return;
  t.started = true;
  if (t.kind == TweenCore::Kind::Value || t.kind == TweenCore::Kind::None) return;
  if (Object* o = t.target.Get()) t.from = Read(t.kind, *o);
}

// Brings a tween to local time `e` (delay excluded). True when it ended.
bool PlayTo(TweenCore& t, float e);

bool PlaySequenceTo(TweenCore& s, float e) {
  // Items run in the order they were added, not by time. The index and the size check on every
  // pass let a callback append to this sequence while it plays.
  for (std::size_t k = 0; k < s.items.size(); ++k) {
    // An earlier callback or setter may have killed the sequence; the remaining items must then
    // not run.
    if (s.killed) return true;
    auto& item = s.items[k];
    if (e < item.at) continue;
    if (!item.tween) {
      if (!item.fired) {
        item.fired = true;
        // Fired once: moved out, so a callback that ends the sequence stays alive.
        auto cb = std::move(item.callback);
        if (cb) cb();
      }
      continue;
    }
    TweenCore& c = *item.tween;
    if (c.finished) continue;
    const float local = e - item.at - c.delay;
    if (local < 0.0f) continue;
    // Capping at the duration lands a child exactly on its end before the next one begins. With
    // scales to 1.2 and then 1.0, each 0.1 long, a jump to 0.15 ends the first at 1.2, and the
    // second starts from there with 0.05 played.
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
    // Drops whole there-and-back rounds so the clock never grows large. With duration 1, no delay
    // and 3.25 elapsed, one round of 2 goes, leaving 1.25, and the backward half gives a progress
    // of 0.75.
    t.elapsed -= std::floor(e / round) * round;
    const float local = t.elapsed - t.delay;
    const float p = local < t.duration ? local / t.duration : 2.0f - local / t.duration;
    Apply(t, EaseValue(t.ease, p));
    return false;
  } else {
    // A zero duration goes straight to the end, which also avoids dividing by zero.
    const float p = t.duration <= 0.0f ? 1.0f : std::min(1.0f, e / t.duration);
    Apply(t, EaseValue(t.ease, p));
    if (e < t.duration) return false;
  }
  // A setter or a sequence item may have killed this tween during the play; its completion is then
  // skipped.
  if (t.killed) return true;
  // Marked before the callback runs, so a completion that kills its own tween with `complete` does
  // not finish it a second time.
  t.finished = true;
  if (t.onComplete) {
    auto cb = std::move(t.onComplete);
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
  // The delay uses up only its share of the step: with a delay of 0.1, a first step of 0.25 plays
  // 0.15.
  t.elapsed += dt;
  const float e = t.elapsed - t.delay;
  if (e < 0.0f) return false;
  return PlayTo(t, e);
}

// Jumps to the end and runs the completion; for a sequence this also plays every item still open,
// callbacks included. A yoyo tween lands on its `to` value but runs no completion.
void Finish(TweenCore& t) {
  if (t.killed || t.finished || AnyTargetGone(t)) return;
  t.elapsed = t.delay + t.duration;
  PlayTo(t, t.duration);
}

CorePtr Make(ObjectHandle target, float duration, bool sequence = false) {
  CorePtr c;
  // Prefers the matching pool, then the other one, and allocates only when both are empty.
  std::vector<CorePtr>& spares = Spares(sequence).empty() ? Spares(!sequence) : Spares(sequence);
  if (spares.empty()) {
    c = std::make_shared<TweenCore>();
  } else {
    c = std::move(spares.back());
    spares.pop_back();
  }
  c->target = target;
  // Assumes a target; Value and NewSequence correct this afterwards for tweens that may have none.
  c->hasTarget = true;
  c->duration = std::max(0.0f, duration);
  List().push_back(c);
  return c;
}

CorePtr MakeValue(ObjectHandle target, float duration, TweenCore::Kind kind, glm::vec3 to) {
  auto c = Make(target, duration);
  c->kind = kind;
  c->to = to;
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
  // A child is stopped only through its sequence, so the call does nothing on it.
  if (!core_ || core_->inSequence) return;
  if (complete) Finish(*core_);
  core_->killed = true;
}

float Tween::Duration() const { return core_ ? core_->delay + core_->duration : 0.0f; }

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
  // A tween belongs to at most one sequence and never to itself. A refused tween is left as it
  // was.
  if (!core_ || !tween.core_ || tween.core_->inSequence || tween.core_ == core_) return *this;
  tween.core_->inSequence = true;
  detail::TweenCore::Item item;
  item.at = std::max(0.0f, atSeconds);
  item.tween = tween.core_;
  core_->lastStart = item.at;
  // The child's delay and duration are read here, once, so set its delay, or fill a nested
  // sequence, before inserting it.
  core_->duration = std::max(core_->duration, core_->End(item));
  core_->items.push_back(std::move(item));
  return *this;
}

Sequence& Sequence::Append(Tween tween) { return Insert(core_ ? core_->duration : 0.0f, std::move(tween)); }

// After appending A for 2 seconds and B for 1, a joined tween starts at 2 together with B.
// Intervals and callbacks do not move this point.
Sequence& Sequence::Join(Tween tween) { return Insert(core_ ? core_->lastStart : 0.0f, std::move(tween)); }

Sequence& Sequence::AppendInterval(float seconds) {
  if (core_) core_->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (!core_) return *this;
  detail::TweenCore::Item item;
  // Takes no time of its own. A callback at the very end still fires, because items play before
  // the sequence checks whether it is over.
  item.at = core_->duration;
  item.callback = std::move(callback);
  core_->items.push_back(std::move(item));
  return *this;
}

Tween Tweens::LocalMove(ObjectHandle target, glm::vec3 to, float duration) {
  return Wrap(MakeValue(target, duration, TweenCore::Kind::LocalMove, to));
}

Tween Tweens::LocalMoveX(ObjectHandle target, float to, float duration) {
  return Wrap(MakeValue(target, duration, TweenCore::Kind::LocalMoveX, glm::vec3(to, 0, 0)));
}

Tween Tweens::LocalMoveY(ObjectHandle target, float to, float duration) {
  return Wrap(MakeValue(target, duration, TweenCore::Kind::LocalMoveY, glm::vec3(to, 0, 0)));
}

Tween Tweens::Scale(ObjectHandle target, glm::vec3 to, float duration) {
  return Wrap(MakeValue(target, duration, TweenCore::Kind::Scale, to));
}

Tween Tweens::Scale(ObjectHandle target, float to, float duration) { return Scale(target, glm::vec3(to), duration); }

Tween Tweens::LocalRotate(ObjectHandle target, glm::vec3 toDegrees, float duration) {
  return Wrap(MakeValue(target, duration, TweenCore::Kind::LocalRotate, toDegrees));
}

Tween Tweens::Fade(ObjectHandle target, float toAlpha, float duration) {
  return Wrap(MakeValue(target, duration, TweenCore::Kind::Fade, glm::vec3(toAlpha, 0, 0)));
}

Tween Tweens::FillAmount(ObjectHandle target, float to, float duration) {
  return Wrap(MakeValue(target, duration, TweenCore::Kind::FillAmount, glm::vec3(to, 0, 0)));
}

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> setter, ObjectHandle target) {
  auto c = Make(target, duration);
  // A handle with index 0 means no target, so the tween then lives until it ends or is killed.
  c->hasTarget = static_cast<bool>(target.index);
  c->kind = TweenCore::Kind::Value;
  c->from = glm::vec3(from, 0, 0);
  c->to = glm::vec3(to, 0, 0);
  c->setter = std::move(setter);
  return Wrap(c);
}

Tween Tweens::DelayedCall(float delay, std::function<void()> callback, ObjectHandle target) {
  // An empty tween of zero length: it ends on the first step past the delay, and its completion is
  // the call. Even without a delay the callback waits for an advance.
  Tween t = Value(0.0f, 0.0f, 0.0f, nullptr, target);
  t.SetDelay(delay).OnComplete(std::move(callback));
  return t;
}

Sequence Tweens::NewSequence() {
  auto c = Make({}, 0.0f, true);
  // A sequence starts without a target of its own; its children's targets decide when it dies or
  // matches a kill.
  c->hasTarget = false;
  c->isSequence = true;
  c->ease = Ease::Linear;
  Sequence s;
  s.core_ = c;
  return s;
}

int Tweens::Kill(ObjectHandle target, bool complete) {
  int n = 0;
  // By index over those listed now: a completion may add tweens (they are not
  // this call's), and the held pointer keeps a finishing one alive.
  const std::size_t count = List().size();
  // The second bound matters when a completion calls Reset, which empties the list during the
  // loop.
  for (std::size_t i = 0; i < count && i < List().size(); ++i) {
    CorePtr c = List()[i];
    // Children are skipped because their sequence matches through HasTarget, so a sequence is
    // stopped and counted as one.
    if (c->inSequence || c->killed || c->finished || !HasTarget(*c, target)) continue;
    if (complete) Finish(*c);
    c->killed = true;
    ++n;
  }
  return n;
}

int Tweens::KillAll(bool complete) {
  int n = 0;
  const std::size_t count = List().size();
  for (std::size_t i = 0; i < count && i < List().size(); ++i) {
    CorePtr c = List()[i];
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
  static std::vector<CorePtr> copy = Reserved();
  // Callbacks add to the live list while tweens run, which could invalidate iterators over it.
  // Stepping a copy also makes new tweens wait for the next frame and keeps each stepped core
  // alive.
  copy.assign(List().begin(), List().end());
  for (auto& c : copy)
    if (!c->inSequence) Step(*c, dt);
  // Must come before the sweep: Recycle takes only cores with a single owner, and the copy would
  // count as a second one.
  copy.clear();
  auto& list = List();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    CorePtr& c = list[i];
    if (c->inSequence) {
      c.reset();  // its sequence holds it
    } else if (c->killed || c->finished) {
      Recycle(std::move(c));
    } else {
      // Closes the gaps in order, so [A, ended, B] becomes [A, B]. The test avoids moving an entry
      // onto itself.
      if (kept != i) list[kept] = std::move(c);
      ++kept;
    }
  }
  list.resize(kept);
}

// Runs no completions. Handles still held keep their cores, but nothing advances them any more.
void Tweens::Reset() {
  List().clear();
  Spares(false).clear();
  Spares(true).clear();
}

Tween Tweens::Wrap(std::shared_ptr<detail::TweenCore> core) {
  Tween t;
  t.core_ = std::move(core);
  return t;
}

}  // namespace engine

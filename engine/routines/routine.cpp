/*
 * Runs coroutines across frames. Start gives a routine an Entry and a RoutineState shared by its
 * whole chain of nested routines, then resumes it up to its first wait. A wait's await_suspend
 * records in that state what to wait for, and the two tick methods ask Ready and resume the
 * innermost frame. Ended or stopped entries are only marked; Compact destroys their frames later,
 * when no routine is being resumed. Coroutine frames and entries are both kept for reuse.
 */
#include "engine/routines/routine.h"

#include <algorithm>
#include <exception>
#include <new>

#include "engine/log/log.h"
#include "engine/routines/routine_internal.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

namespace engine {

// Ends one routine of a chain. A nested one hands control straight to its parent, which becomes
// the state's current frame again; only the root sets done. The no-op handle returns control to
// the resume() call in Resume.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  if (p.continuation) {
    if (p.state) p.state->current = p.continuation;
    return p.continuation;
  }
  if (p.state) p.state->done = true;
  return std::noop_coroutine();
}

namespace {
// Frame sizes rounded up to a class of 64 bytes, a few spares kept per class;
// larger frames, and frames beyond the spares, are made and freed as they
// come. Per thread (a frame is freed on the thread that runs it). The lists
// are plain data so that a frame freed late in the thread's exit still finds
// them; the drain empties them and closes them when the thread ends.
constexpr std::size_t kFrameClass = 64;
constexpr std::size_t kFrameClasses = 24;
constexpr std::size_t kSparesPerClass = 32;

struct SpareFrames {
  void* frames[kFrameClasses][kSparesPerClass];
  std::size_t count[kFrameClasses];
  bool closed;
};
thread_local SpareFrames spares{};

// Closes the lists before emptying them, so a frame freed later in the thread's exit goes to the
// heap and not into a list nobody drains.
struct SpareFramesDrain {
  ~SpareFramesDrain() {
    spares.closed = true;
    for (std::size_t c = 0; c < kFrameClasses; ++c)
      while (spares.count[c] > 0) ::operator delete(spares.frames[c][--spares.count[c]]);
  }
};
thread_local SpareFramesDrain drain;

// Rounds up: 200 bytes give (200 + 63) / 64 = 4, a 256-byte block. The largest kept class is 23,
// up to 1472 bytes.
std::size_t FrameClass(std::size_t size) { return (size + kFrameClass - 1) / kFrameClass; }
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t c = FrameClass(size);
  if (c >= kFrameClasses || spares.closed) return ::operator new(size);
  static_cast<void>(&drain);  // made on the thread's first frame, so it drains at its end
  // Allocates the full class size, not the requested one, since the block may later serve any
  // frame of its class.
  if (spares.count[c] == 0) return ::operator new(c * kFrameClass);
  return spares.frames[c][--spares.count[c]];
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t c = FrameClass(size);
  if (c >= kFrameClasses || spares.closed || spares.count[c] == kSparesPerClass) {
    ::operator delete(frame);
    return;
  }
  spares.frames[c][spares.count[c]++] = frame;
}

// Rethrows to learn the exception's type, then swallows it. The coroutine goes on to its final
// suspend, so a failed routine counts as ended and a parent awaiting it continues.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Exception(std::string("routine failed: ") + e.what(), "engine::Routine");
  } catch (...) {
    Log::Exception("routine failed with an unknown error", "engine::Routine");
  }
}

// Shares the parent's state with the child, so a wait set at any depth lands where the scheduler
// looks. The awaited Routine temporary lives in the parent's frame, hence destroying the root
// frame destroys the nested ones too.
std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
  auto& cp = child.promise();
  cp.state = parent.promise().state;
  cp.continuation = parent;
  if (cp.state) cp.state->current = child;
  return child;
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

namespace detail {
// Stamps the current frame over whatever the caller put in wait.frame; Ready compares against it.
void SetWait(Routine::Handle h, RoutineWait wait) {
  auto& state = h.promise().state;
  if (!state) return;  // a routine awaited outside a scheduler never resumes
  wait.frame = Time::frameCount();
  state->wait = std::move(wait);
}
}  // namespace detail

namespace {
// Tells WaitForEndOfFrame, which has no scheduler at hand, whether it is awaited inside the
// end-of-frame phase. TickEndOfFrame sets and clears it.
bool& InEndOfFrameFlag() {
  static bool flag = false;
  return flag;
}
}  // namespace

// The deadline is absolute: awaited at time 10 for 1.5 seconds, it is over at the first routines
// phase with time 11.5 or more.
void WaitForSeconds::await_suspend(Routine::Handle h) {
  detail::SetWait(h, {WaitKind::ScaledSeconds, Time::time() + seconds, 0, false, {}});
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) {
  detail::SetWait(h, {WaitKind::RealSeconds, Time::unscaledTime() + seconds, 0, false, {}});
}
void NextFrame::await_suspend(Routine::Handle h) {
  detail::SetWait(h, {WaitKind::NextFrame, 0, 0, false, {}});
}
void WaitForEndOfFrame::await_suspend(Routine::Handle h) {
  detail::SetWait(h, {WaitKind::EndOfFrame, 0, 0, InEndOfFrameFlag(), {}});
}
// Moves the condition out of the named wait into the state, so a wait object serves one await.
void ConditionWait::Awaiter::await_suspend(Routine::Handle h) {
  const WaitKind kind = wait->mode_ == ConditionMode::Until ? WaitKind::Until : WaitKind::While;
  detail::SetWait(h, {kind, 0, 0, false, std::move(wait->condition_)});
}

namespace {
const char kSchedulerKey = 0;
// More than a station runs at once (about fifteen): made with the world, so a
// routine started later in play takes a kept entry instead of the heap.
constexpr std::size_t kWarmEntries = 32;
}  // namespace

RoutineScheduler& RoutineScheduler::Get() { return World::Get().System<RoutineScheduler>(&kSchedulerKey); }

RoutineScheduler::RoutineScheduler() {
  entries_.reserve(kWarmEntries);
  endedScratch_.reserve(kWarmEntries);
  spareEntries_.reserve(kWarmEntries);
  for (std::size_t i = 0; i < kWarmEntries; ++i) {
    spareEntries_.push_back(std::make_unique<Entry>());
    spareEntries_.back()->state = std::make_shared<RoutineState>();
  }
}

// Destroys the running frames while the other members still exist; by member order alone,
// spareEntries_ would go before entries_.
RoutineScheduler::~RoutineScheduler() {
  entries_.clear();
  spareEntries_.clear();
}

void RoutineScheduler::OnPhase(FramePhase phase) {
  if (phase == FramePhase::Routines) Tick();
  else if (phase == FramePhase::EndOfFrame) TickEndOfFrame();
}

RoutineHandle RoutineScheduler::Start(Component* host, Routine routine) {
  if (!routine) return {};
  std::unique_ptr<Entry> entry;
  if (spareEntries_.empty()) {
    entry = std::make_unique<Entry>();
  } else {
    entry = std::move(spareEntries_.back());
    spareEntries_.pop_back();
  }
  // Ids are never reused, so an old handle cannot match a later routine that got the same recycled
  // entry.
  entry->id = nextId_++;
  entry->host = host;
  entry->removed = false;
  // Reuses the state only when this entry is its sole owner; otherwise resetting it would change a
  // state someone still reads.
  if (entry->state && entry->state.use_count() == 1) *entry->state = RoutineState{};
  else entry->state = std::make_shared<RoutineState>();
  entry->root = std::move(routine);
  entry->root.handle().promise().state = entry->state;
  entry->state->current = entry->root.handle();
  RoutineHandle handle{entry->id};
  Entry* raw = entry.get();
  entries_.push_back(std::move(entry));
  // The first part may itself start routines and grow entries_; raw stays valid because the vector
  // holds pointers. After Compact the entry may already be a spare, so only the copied handle is
  // used.
  Resume(*raw);
  Compact();
  return handle;
}

// Called from inside a running routine, this only marks the entry: Compact puts off the removal
// until the outermost resume has returned.
void RoutineScheduler::Stop(RoutineHandle handle) {
  for (auto& e : entries_)
    if (e->id == handle.id) e->removed = true;
  Compact();
}

void RoutineScheduler::StopAll(const Component* host) {
  for (auto& e : entries_)
    if (e->host == host) e->removed = true;
  Compact();
}

void RoutineScheduler::StopEverything() {
  for (auto& e : entries_) e->removed = true;
  Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  for (auto& e : entries_)
    if (e->id == handle.id) return !e->removed && !e->state->done;
  return false;
}

std::size_t RoutineScheduler::Count() const {
  std::size_t n = 0;
  for (auto& e : entries_)
    if (!e->removed && !e->state->done) ++n;
  return n;
}

bool RoutineScheduler::Ready(const Entry& e, bool endOfFrame) const {
  const auto& w = e.state->wait;
  const auto frame = Time::frameCount();
  // A wait set during frame 10's routines phase ends in frame 10's end phase; one set in that end
  // phase waits for frame 11's, or a loop of such waits would not advance by frame.
  if (endOfFrame) {
    return w.kind == WaitKind::EndOfFrame && !(w.frame == frame && w.setAtEndOfFrame);
  }
  if (w.kind == WaitKind::EndOfFrame) return false;
  // Holds back every other wait until a later frame, even one of zero seconds or a condition that
  // is already true.
  if (frame <= w.frame) return false;
  switch (w.kind) {
    case WaitKind::None:
    case WaitKind::NextFrame:
      return true;
    case WaitKind::ScaledSeconds:
      return Time::time() >= w.until;
    case WaitKind::RealSeconds:
      return Time::unscaledTime() >= w.until;
    case WaitKind::Until:
      return !w.condition || w.condition();
    case WaitKind::While:
      return !w.condition || !w.condition();
    case WaitKind::EndOfFrame:
      return false;
  }
  return false;
}

void RoutineScheduler::Resume(Entry& e) {
  auto state = e.state;  // keeps the state alive through the resume
  // Cleared before resuming, because the routine writes its next wait during the resume.
  state->wait = {};
  // A counter, not a flag: a resumed routine can start another, which resumes inside this call.
  ++depth_;
  if (state->current && !state->current.done()) state->current.resume();
  --depth_;
  if (state->done) e.removed = true;
}

void RoutineScheduler::Tick() {
  // The count is taken up front, so routines started during the loop, which have already run their
  // first part, are not visited in this pass. The second bound covers a list that shrinks.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (e.removed || e.state->done) continue;
    if (e.host && !e.host->object().activeInHierarchy()) {
      e.removed = true;  // an inactive host's routines stop
      continue;
    }
    if (Ready(e, false)) Resume(e);
  }
  Compact();
}

void RoutineScheduler::TickEndOfFrame() {
  InEndOfFrameFlag() = true;
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (e.removed || e.state->done) continue;
    if (Ready(e, true)) Resume(e);
  }
  InEndOfFrameFlag() = false;
  Compact();
}

void RoutineScheduler::Compact() {
  if (depth_ > 0) return;  // never destroy a frame that is running
  if (std::none_of(entries_.begin(), entries_.end(), [](const std::unique_ptr<Entry>& e) { return e->removed; })) return;
  // Out of the list before their frames go: a frame's locals may start or stop routines.
  std::vector<std::unique_ptr<Entry>> ended;
  // Works on a local vector, so a Compact called from a dying frame's locals cannot disturb the
  // loop below.
  ended.swap(endedScratch_);
  ended.clear();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i]->removed) ended.push_back(std::move(entries_[i]));
    else if (kept++ != i) entries_[kept - 1] = std::move(entries_[i]);
  }
  entries_.resize(kept);
  for (auto& e : ended) {
    // Destroying the frame also drops its reference to the state. The entry joins the spares only
    // afterwards, so a start made by the frame's locals cannot take it half cleared.
    e->root = Routine{};
    e->host = nullptr;
    spareEntries_.push_back(std::move(e));
  }
  ended.clear();
  endedScratch_.swap(ended);
}

}  // namespace engine

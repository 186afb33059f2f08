// engine/routines: routines that wait across frames, on C++20 coroutines.
//
// A routine is a coroutine returning `engine::Routine`. It is hosted on a
// component (a RoutineHost, routine_host.h, starts it); the first part runs
// at once, up to its first wait. Waits:
//   co_await engine::WaitForSeconds(1.5f);          // scaled game time
//   co_await engine::WaitForSecondsRealtime(1.0f);  // unscaled time
//   co_await engine::NextFrame();
//   co_await engine::WaitForEndOfFrame();           // end of this frame
//   auto until = engine::WaitUntil([&] { return done; });  // polled once a frame
//   co_await until;                                        // (by name: see below)
//   co_await OtherRoutine(args);                    // runs the nested one to its end
//
// Rules: every wait but the end of frame resumes on a later frame, never in
// the call that started it. Waits resume in the routines phase of the frame
// (after component updates), end-of-frame waits in the end-of-frame phase.
// Stopping a routine destroys its frame (and any nested one); a routine that
// stops itself runs on to its next wait, then is gone. Routine parameters
// are copied into the frame: write routines as free functions or member
// functions taking arguments by value, never as capturing lambdas.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/world_system.h"

namespace engine {

class Component;
// What a started routine waits for (routine_internal.h).
struct RoutineState;

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    std::shared_ptr<RoutineState> state;
    std::coroutine_handle<> continuation;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    // Frames come from spare lists by size: a routine awaited again and
    // again (a character's walk, a visit) allocates nothing once warm.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };

  struct NestedAwaiter {
    Handle child;
    bool await_ready() noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() noexcept {}
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{handle_}; }

  Handle handle() const { return handle_; }
  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  Handle handle_;
};

// A started routine; zero is "none".
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
  bool await_ready() noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() noexcept {}
};

struct WaitForSecondsRealtime {
  float seconds;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  bool await_ready() noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() noexcept {}
};

struct NextFrame {
  bool await_ready() noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() noexcept {}
};

struct WaitForEndOfFrame {
  bool await_ready() noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() noexcept {}
};

// Condition waits are awaited by name only:
//   auto ready = engine::WaitUntil([op] { return op->isDone(); });
//   co_await ready;
// g++ 12 destroys a capturing lambda that stands inside a co_await
// expression twice, so `co_await WaitUntil([x] {...})` does not compile.
// For the same reason, never pass a capturing lambda straight into a nested
// routine inside a co_await: name it first.
enum class ConditionMode { Until, While };

class ConditionWait {
 public:
  struct Awaiter {
    ConditionWait* wait;
    bool await_ready() noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() noexcept {}
  };
  Awaiter operator co_await() & noexcept { return Awaiter{this}; }
  Awaiter operator co_await() && = delete;

 protected:
  ConditionWait(ConditionMode mode, std::function<bool()> condition)
      : mode_(mode), condition_(std::move(condition)) {}

 private:
  ConditionMode mode_;
  std::function<bool()> condition_;
};

struct WaitUntil : ConditionWait {
  template <class F>
  explicit WaitUntil(F&& condition) : ConditionWait(ConditionMode::Until, std::forward<F>(condition)) {}
};

struct WaitWhile : ConditionWait {
  template <class F>
  explicit WaitWhile(F&& condition) : ConditionWait(ConditionMode::While, std::forward<F>(condition)) {}
};

// Runs every started routine: a system of the world (one per world), driven
// by its frame loop. A host's routines stop when it leaves the world or its
// object is inactive at a routines phase.
class RoutineScheduler : public WorldSystem {
 public:
  // The current world's.
  static RoutineScheduler& Get();

  RoutineScheduler();
  ~RoutineScheduler() override;

  RoutineHandle Start(Component* host, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Component* host);
  void StopEverything();
  bool IsRunning(RoutineHandle handle) const;
  std::size_t Count() const;

  // The frame runs them: waits that are over in the routines phase, the
  // end-of-frame ones in the end-of-frame phase.
  void OnPhase(FramePhase phase) override;
  void OnComponentGone(const Component& component) override { StopAll(&component); }
  void OnShutdown() override { StopEverything(); }

 private:
  void Tick();
  void TickEndOfFrame();
  struct Entry {
    std::uint64_t id = 0;
    Component* host = nullptr;
    Routine root;
    std::shared_ptr<RoutineState> state;
    bool removed = false;
  };
  bool Ready(const Entry& e, bool endOfFrame) const;
  void Resume(Entry& e);
  void Compact();

  std::vector<std::unique_ptr<Entry>> entries_;
  // Ended entries kept for the next starts (their state too when nothing else holds it).
  std::vector<std::unique_ptr<Entry>> spareEntries_;
  std::vector<std::unique_ptr<Entry>> endedScratch_;
  std::uint64_t nextId_ = 1;
  int depth_ = 0;  // > 0 while resuming: removal is deferred
  bool inEndOfFrame_ = false;
};

}  // namespace engine

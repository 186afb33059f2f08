// The one listener primitive: a set of listeners that a higher layer adds
// and a lower one calls with a value. This is how a layer tells the ones
// above it about a change without including them.
//
//   CListenerSet<std::int64_t> coins;
//   ListenerToken t = coins.Add([](std::int64_t v) { label.SetText(v); });
//   coins.Invoke(5000);          // every listener, in the order added
//   t.Reset();                   // or let `t` go: the listener leaves the set
//
// Rules: a listener removed or cleared while the set is being called is not
// called again, not even later in that pass; one added during a call waits for the next.
// A token outliving its set does nothing. `Share()` hands out a weak
// reference for callers that may outlive the set (routines, timers).
//
// Where one listener at a time is the rule (whoever sets it last wins),
// `CListenerSlot` is the same set holding at most one:
//
//   CListenerSlot<bool> state;
//   state.Set([](bool on) { ... });   // replaces the one before
//   state.Invoke(true);               // nothing when empty
//   state.Clear();
//
// The same rules hold: a listener replaced or cleared during its call is
// not called again. Main thread only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Removes its listener when destroyed or reset.
class ListenerToken {
 public:
  ListenerToken() = default;
  explicit ListenerToken(std::function<void()> remove) : remove_(std::move(remove)) {}
  ListenerToken(ListenerToken&& o) noexcept : remove_(std::exchange(o.remove_, nullptr)) {}
  ListenerToken& operator=(ListenerToken&& o) noexcept {
    if (this != &o) {
      Reset();
      remove_ = std::exchange(o.remove_, nullptr);
    }
    return *this;
  }
  ListenerToken(const ListenerToken&) = delete;
  ListenerToken& operator=(const ListenerToken&) = delete;
  ~ListenerToken() { Reset(); }

  void Reset() {
    if (auto remove = std::exchange(remove_, nullptr)) remove();
  }
  explicit operator bool() const { return static_cast<bool>(remove_); }

 private:
  std::function<void()> remove_;
};

template <class... Args>
class CListenerSet {
  struct Entry {
    std::uint64_t id = 0;
    std::function<void(Args...)> fn;
    bool live = true;
  };
  struct State {
    std::vector<std::shared_ptr<Entry>> entries;
    std::uint64_t nextId = 1;

    // Walks the entries by id, so nothing is copied: the entries stay in
    // the order of their ids, one removed during a call is no longer found,
    // and one added during it has an id past `end`.
    void Invoke(Args... args) const {
      const std::uint64_t end = nextId;
      std::uint64_t after = 0;
      while (true) {
        auto it = std::upper_bound(entries.begin(), entries.end(), after,
                                   [](std::uint64_t id, const std::shared_ptr<Entry>& e) { return id < e->id; });
        if (it == entries.end() || (*it)->id >= end) return;
        const std::shared_ptr<Entry> e = *it;  // kept alive through its own call
        after = e->id;
        if (e->live && e->fn) e->fn(args...);
      }
    }
  };

 public:
  using Listener = std::function<void(Args...)>;

  CListenerSet() = default;
  // One set, one owner: a copy would share the listeners behind its back.
  CListenerSet(const CListenerSet&) = delete;
  CListenerSet& operator=(const CListenerSet&) = delete;

  // A reference that does nothing once the set is gone.
  class Ref {
   public:
    Ref() = default;
    void Invoke(Args... args) const {
      if (auto s = state_.lock()) s->Invoke(args...);
    }
    bool empty() const {
      auto s = state_.lock();
      return !s || s->entries.empty();
    }

   private:
    friend class CListenerSet;
    explicit Ref(std::weak_ptr<State> s) : state_(std::move(s)) {}
    std::weak_ptr<State> state_;
  };

  [[nodiscard]] ListenerToken Add(Listener listener) {
    auto entry = std::make_shared<Entry>();
    entry->id = state_->nextId++;
    entry->fn = std::move(listener);
    state_->entries.push_back(entry);
    std::weak_ptr<State> weak = state_;
    const std::uint64_t id = entry->id;
    return ListenerToken([weak, id] {
      auto s = weak.lock();
      if (!s) return;
      for (auto it = s->entries.begin(); it != s->entries.end(); ++it) {
        if ((*it)->id != id) continue;
        (*it)->live = false;
        s->entries.erase(it);
        return;
      }
    });
  }

  void Invoke(Args... args) const {
    const std::shared_ptr<State> keep = state_;  // a listener may destroy the set
    keep->Invoke(args...);
  }

  void Clear() {
    for (auto& e : state_->entries) e->live = false;
    state_->entries.clear();
  }

  bool empty() const { return state_->entries.empty(); }
  std::size_t size() const { return state_->entries.size(); }
  Ref Share() const { return Ref(state_); }

 private:
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

// One listener at most; setting a new one drops the one before.
template <class... Args>
class CListenerSlot {
 public:
  using Listener = typename CListenerSet<Args...>::Listener;

  void Set(Listener listener) {
    token_.Reset();
    if (listener) token_ = set_.Add(std::move(listener));
  }
  void Clear() { token_.Reset(); }
  void Invoke(Args... args) const { set_.Invoke(args...); }
  explicit operator bool() const { return !set_.empty(); }

 private:
  CListenerSet<Args...> set_;
  ListenerToken token_;
};

}  // namespace engine

// The game names them without the namespace.
using engine::CListenerSet;
using engine::CListenerSlot;
using engine::ListenerToken;

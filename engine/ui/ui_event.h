// engine/ui: listener lists of the UI controls (a button's click, a toggle's
// change, a scroll view's move), on the one listener set
// (engine/listeners/listener_set.h) and with its rules.
//
//   ListenerToken t = button->onClick.AddListener([] { ... });
//   // the listener is removed when `t` is destroyed or reset
//   button->onClick.AddPersistentListener([] { ... });   // lives with the control
//
// Rules: listeners run in the order they were added, on the main thread. One
// removed while the event runs is not called again, not even later in that
// pass; one added then waits for the next Invoke. A token that outlives its
// control is harmless.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/listeners/listener_set.h"

namespace engine::ui {

template <class... Args>
class UIEvent {
 public:
  using Listener = typename CListenerSet<Args...>::Listener;

  [[nodiscard]] ListenerToken AddListener(Listener listener) { return set_.Add(std::move(listener)); }
  // For listeners that live as long as the control.
  void AddPersistentListener(Listener listener) { persistent_.push_back(set_.Add(std::move(listener))); }
  void RemoveAllListeners() {
    set_.Clear();
    persistent_.clear();
  }
  std::size_t listenerCount() const { return set_.size(); }

  void Invoke(Args... args) const { set_.Invoke(args...); }

 private:
  CListenerSet<Args...> set_;
  std::vector<ListenerToken> persistent_;
};

}  // namespace engine::ui

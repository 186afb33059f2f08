// engine/ui: listener lists of the UI controls (a button's click, a toggle's
// change, a scroll view's move).
//
//   engine::ui::ListenerToken t = button->onClick.AddListener([] { ... });
//   // the listener is removed when `t` is destroyed or reset
//   button->onClick.AddPersistentListener([] { ... });   // lives with the control
//
// Rules: listeners run in the order they were added, on the main thread. A
// listener added or removed while the event runs takes effect from the next
// Invoke. A token that outlives its control is harmless.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine::ui {

// Removes its listener on destruction. Move-only; empty when default-made.
class ListenerToken {
 public:
  ListenerToken() = default;
  explicit ListenerToken(std::function<void()> remove) : remove_(std::move(remove)) {}
  ListenerToken(ListenerToken&& o) noexcept : remove_(std::move(o.remove_)) { o.remove_ = nullptr; }
  ListenerToken& operator=(ListenerToken&& o) noexcept {
    if (this != &o) {
      Reset();
      remove_ = std::move(o.remove_);
      o.remove_ = nullptr;
    }
    return *this;
  }
  ListenerToken(const ListenerToken&) = delete;
  ListenerToken& operator=(const ListenerToken&) = delete;
  ~ListenerToken() { Reset(); }
  void Reset() {
    if (remove_) {
      auto r = std::move(remove_);
      remove_ = nullptr;
      r();
    }
  }
  explicit operator bool() const { return static_cast<bool>(remove_); }

 private:
  std::function<void()> remove_;
};

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  [[nodiscard]] ListenerToken AddListener(Listener listener) {
    const std::uint64_t id = Add(std::move(listener));
    std::weak_ptr<List> weak = list_;
    return ListenerToken([weak, id] {
      if (auto l = weak.lock()) std::erase_if(l->entries, [id](const Entry& e) { return e.id == id; });
    });
  }
  // For listeners that live as long as the control.
  void AddPersistentListener(Listener listener) { Add(std::move(listener)); }
  void RemoveAllListeners() { list_->entries.clear(); }
  std::size_t listenerCount() const { return list_->entries.size(); }

  void Invoke(Args... args) const {
    auto copy = list_->entries;  // listeners may add or remove listeners
    for (auto& e : copy) e.fn(args...);
  }

 private:
  struct Entry {
    std::uint64_t id;
    Listener fn;
  };
  struct List {
    std::vector<Entry> entries;
    std::uint64_t nextId = 1;
  };
  std::uint64_t Add(Listener listener) {
    const std::uint64_t id = list_->nextId++;
    list_->entries.push_back({id, std::move(listener)});
    return id;
  }
  std::shared_ptr<List> list_ = std::make_shared<List>();
};

}  // namespace engine::ui

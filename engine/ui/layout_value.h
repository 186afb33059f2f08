// engine/ui: a field the layout pass reads (a size, an anchor, a text).
//
//   rt->sizeDelta = {200, 80};          // marks the canvas for the next pass
//   glm::vec2 s = rt->sizeDelta;        // reads as the value
//   float w = rt->sizeDelta->x;         // members through -> (or get())
//
// Rules: assigning a different value marks the layout of the owner's UI tree
// (its object's layout mark), so the frame's layout pass runs only
// where something changed; assigning the same value marks nothing. The value
// is read-only in place: `rt->sizeDelta->x = 5` does not compile, assign the
// whole value. A component not yet on an object (a template configuring it)
// marks nothing: adding it marks its tree.
#pragma once

#include <ostream>
#include <utility>

#include "engine/scene/component.h"

namespace engine::ui {

// Marks the tree of the component's object, if it is on one.
void MarkLayoutOf(const Component& owner);
// Marks only where a parent's layout group places the object: what the
// group overwrites (a child's position) matters nowhere else.
void MarkPlacementOf(const Component& owner);

template <class T, void (*Mark)(const Component&) = &MarkLayoutOf>
class LayoutValue {
 public:
  LayoutValue(const Component& owner, T value) : owner_(owner), value_(std::move(value)) {}
  LayoutValue(const LayoutValue&) = delete;

  LayoutValue& operator=(const T& value) {
    if (!(value_ == value)) {
      value_ = value;
      Mark(owner_);
    }
    return *this;
  }
  LayoutValue& operator=(const LayoutValue& other) { return *this = other.value_; }

  operator const T&() const { return value_; }
  const T& get() const { return value_; }
  const T* operator->() const { return &value_; }

  friend bool operator==(const LayoutValue& a, const T& b) { return a.value_ == b; }
  friend void PrintTo(const LayoutValue& v, std::ostream* os) {
    if constexpr (requires { *os << v.value_; }) *os << v.value_;
    else *os << "(value)";
  }

 private:
  const Component& owner_;
  T value_;
};

}  // namespace engine::ui

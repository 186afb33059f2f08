// engine/scene: opaque, generation-checked handles to scene objects.
//
// A handle is a slot index and the generation the slot had when the object
// was made. A destroyed object's slot gets a new generation, so every old
// handle to it reads as missing instead of dangling. Zero-initialised handles
// are null. Pass handles by value; never keep an Object* across frames.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class Object;

struct ObjectHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;

  // The object, or nullptr when null or destroyed.
  Object* Get() const;
  bool IsValid() const { return Get() != nullptr; }
  explicit operator bool() const { return IsValid(); }
  Object* operator->() const { return Get(); }
  bool operator==(const ObjectHandle&) const = default;
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectHandle> {
  std::size_t operator()(const engine::ObjectHandle& h) const noexcept {
    return (static_cast<std::size_t>(h.generation) << 32) ^ h.index;
  }
};

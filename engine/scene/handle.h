// engine/scene: opaque, generation-checked handles to scene objects.
//
// A handle is a slot index and the generation the slot had when the object
// was made. A destroyed object's slot gets a new generation, so every old
// handle to it reads as missing instead of dangling. Zero-initialised handles
// are null. Pass handles by value; never keep an Object* across frames.
//
// A handle is checked where it is used: `Get()` answers null for a stale
// handle, and the calls on the handle itself answer null or do nothing:
//
//   if (auto* o = panel.Get()) o->SetAsLastSibling();
//   panel.Find("Bg/Close").SetActive(false);   // safe when panel is gone
//   auto* text = panel.Find("Title").GetComponent<engine::ui::Text>();
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace engine {

class Object;

struct ObjectHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;

  // The object, or nullptr when null or destroyed.
  Object* Get() const;
  bool IsValid() const { return Get() != nullptr; }
  explicit operator bool() const { return IsValid(); }
  // A child by "/"-separated path (as Object::Find); null when this
  // handle is null or stale.
  ObjectHandle Find(std::string_view path) const;
  // These do nothing for a null or stale handle.
  void SetActive(bool active) const;
  void SetAsLastSibling() const;
  // The object's component (as Object::GetComponent), or nullptr when the
  // handle is null or stale. Defined in object.h.
  template <class T>
  T* GetComponent() const;
  bool operator==(const ObjectHandle&) const = default;
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectHandle> {
  std::size_t operator()(const engine::ObjectHandle& h) const noexcept {
    return (static_cast<std::size_t>(h.generation) << 32) ^ h.index;
  }
};

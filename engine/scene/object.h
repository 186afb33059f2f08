// engine/scene: scene objects.
//
// An object has a name, a tag, a layer, an active flag, a parent, ordered
// children (sibling index = draw order), a local transform and components.
// The World owns every object; code holds ObjectHandles.
//
//   auto h = engine::World::Get().CreateObject("Root");
//   auto child = h.Find("Canvas/PromptUI");      // inactive children too
//   if (auto* o = child.Get()) o->AddComponent<engine::ui::Image>();
//
// Rules: `Find` walks a "/"-separated child path from this object, matching
// names exactly, the first child of that name at each step. Destroying goes
// through World::Destroy (deferred to frame end).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/transform.h"

namespace engine {

class World;
namespace detail {
class ObjectInternals;  // object_internal.h
}

// A class that names its own slot (kCacheSlot, CachedAs = itself).
template <class T>
concept KeptInSlot = requires { typename T::CachedAs; } && std::is_same_v<typename T::CachedAs, T>;

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  ObjectHandle handle() const { return handle_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return active_; }
  // Cached: kept up to date when this object or a parent is (de)activated
  // or moved, so the frame loop's tests walk no parent chain.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Kept when the scene is replaced (only meaningful on root objects).
  bool keptAcrossLoads() const { return keepAcrossLoads_; }
  void KeepAcrossLoads() { keepAcrossLoads_ = true; }
  bool destroyed() const { return destroyPending_; }

  // Hierarchy.
  ObjectHandle parent() const { return parent_; }
  Object* parentObject() const { return parent_.Get(); }
  // Re-parents at the end of the new parent's children. With
  // worldPositionStays the world placement is kept, else the local one.
  void SetParent(ObjectHandle parent, bool worldPositionStays = true);
  const std::vector<ObjectHandle>& children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }
  Object* child(std::size_t i) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  ObjectHandle Find(std::string_view path) const;
  // The root of this object's hierarchy.
  Object& root();
  // "Parent/Child" path from the root, for log lines.
  std::string path() const;

  // Transform.
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  // Kept from the last call and made again only when this object's local
  // placement, its parent or the parent's world matrix changed since.
  glm::mat4 WorldMatrix() const { return Placement().world; }
  // Moves whenever the world matrix changes: lets a reader keep what it
  // derives from it (a camera its view).
  std::uint64_t worldVersion() const { return Placement().version; }
  glm::vec3 position() const;
  void SetPosition(const glm::vec3& world);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& world);
  glm::vec3 lossyScale() const;

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }
  // The kinds the per-frame passes ask for most (RectTransform, Canvas, the
  // layout components, Text) are kept in slots as they are added; for any
  // other type the answer is kept until a component is added or removed: a
  // failed dynamic_cast walks the whole class tree.
  template <class T>
  T* GetComponent() const {
    if constexpr (KeptInSlot<T>) {
      return static_cast<T*>(slots_[static_cast<std::size_t>(T::kCacheSlot)]);
    } else {
      const std::type_info* type = &typeid(T);
      for (const auto& e : lookups_)
        if (e.type == type) return static_cast<T*>(e.found);
      T* found = nullptr;
      for (auto& c : components_)
        if ((found = dynamic_cast<T*>(c.get()))) break;
      lookups_.push_back({type, found});
      return found;
    }
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // This object first, then its children depth first, inactive ones included.
  template <class T>
  T* GetComponentInChildren() const {
    if (auto* t = GetComponent<T>()) return t;
    for (auto& h : children_)
      if (auto* o = h.Get())
        if (auto* t = o->GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& h : children_)
      if (auto* o = h.Get()) o->GetComponentsInChildren(out);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Removes and destroys one component now (its OnDestroy runs).
  void RemoveComponent(Component* component);

 private:
  friend class World;
  friend class Component;
  friend class detail::ObjectInternals;
  // UI layout: a change that can move or resize something in this object's
  // UI tree marks the outermost object carrying a canvas above it (itself
  // included); the layout pass lays out only marked trees. Outside any
  // canvas nothing is marked.
  void MarkLayoutDirty();
  Object(World& world, ObjectHandle handle, std::string name);
  void AttachComponent(std::unique_ptr<Component> c);
  void PropagateActive(bool wasActive);
  void RefreshActiveInHierarchy();
  // The world matrix and what it was made from; `version` moves whenever
  // `world` is made again, which is how children know theirs is stale.
  struct WorldPlacement {
    Transform local;
    ObjectHandle parent;
    std::uint64_t parentVersion = 0;
    std::uint64_t version = 0;  // 0: never made
    glm::mat4 world{1.0f};
    glm::mat4 inverse{1.0f};
    bool inverseMade = false;
  };
  const WorldPlacement& Placement() const;
  const glm::mat4& InverseWorldMatrix() const;

  World& world_;
  ObjectHandle handle_;
  // What a world placement reads at each level up, side by side.
  ObjectHandle parent_;
  Transform transform_;
  mutable WorldPlacement placement_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_ = true;
  bool activeInHierarchy_ = true;
  bool keepAcrossLoads_ = false;
  bool destroyPending_ = false;
  bool layoutDirty_ = false;
  std::vector<ObjectHandle> children_;
  std::vector<std::unique_ptr<Component>> components_;
  struct Lookup {
    const std::type_info* type;
    void* found;
  };
  mutable std::vector<Lookup> lookups_;
  std::array<Component*, static_cast<std::size_t>(ComponentSlot::Count)> slots_{};
};

template <class T>
T* ObjectHandle::GetComponent() const {
  const Object* o = Get();
  return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace engine
